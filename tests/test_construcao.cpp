// SPDX-License-Identifier: MIT
// What this build is: the scan that the library compiled, the compiler, the
// word size, whether the library was linked from its archive or loaded as a
// shared library, and whether AddressSanitizer is in. The test prints them on
// one line; where CONJUNTO_CONSTRUCAO_ESPERADA is set, to the same words
// ("codigo=sse2 compilador=gcc ..."), it fails for each one that differs.
#include "lib_conjunto.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#if defined(__has_feature)
#define CONJUNTO_TEM_RECURSO(x) __has_feature(x)
#else
#define CONJUNTO_TEM_RECURSO(x) 0
#endif

namespace {

using propriedades = std::vector<std::pair<std::string, std::string>>;

// lib_conjunto.cpp's own condition for its SSE2 code. CMake defines
// CONJUNTO_SEM_SSE2 here when the library's objects have it, and the
// flags that give __SSE2__ (or not, as -m32 does not) are the same for both.
std::string codigo()
{
#if defined(__SSE2__) && !defined(CONJUNTO_SEM_SSE2)
    return "sse2";
#else
    return "simples";
#endif
}

// clang defines __GNUC__ too.
std::string compilador()
{
#if defined(__clang__)
    return "clang";
#elif defined(__GNUC__)
    return "gcc";
#else
    return "outro";
#endif
}

std::string sanitizadores()
{
#if defined(__SANITIZE_ADDRESS__) || CONJUNTO_TEM_RECURSO(address_sanitizer)
    return "sim";
#else
    return "nao";
#endif
}

// Where the code of cria_cjt is loaded from.
struct origem {
    bool no_executavel; // the test's own executable, linked from the archive
    std::string arquivo;
};

// dladdr names the loaded file that holds an address. The address of
// cria_cjt taken here is not enough: a non-PIE executable takes an imported
// function's address from a PLT entry of its own, which dladdr places in the
// executable. So the definition is looked up in the objects loaded after the
// executable first, where only a shared libconjunto has it.
origem origem_de_cria_cjt()
{
    void *definicao = dlsym(RTLD_NEXT, "cria_cjt");
    if (definicao == nullptr)
        definicao = reinterpret_cast<void *>(&cria_cjt);
    Dl_info dela{};
    Dl_info deste{};
    if (dladdr(definicao, &dela) == 0 ||
        dladdr(reinterpret_cast<void *>(&origem_de_cria_cjt), &deste) == 0) {
        ADD_FAILURE() << "dladdr does not know cria_cjt or this test";
        return {false, ""};
    }
    return {dela.dli_fbase == deste.dli_fbase, dela.dli_fname != nullptr ? dela.dli_fname : ""};
}

std::string canonico(const std::string &caminho)
{
    std::error_code erro;
    const std::filesystem::path p = std::filesystem::canonical(caminho, erro);
    return erro ? caminho : p.string();
}

propriedades desta_construcao(const origem &o)
{
    return {{"codigo", codigo()},
            {"compilador", compilador()},
            {"bits", std::to_string(sizeof(void *) * CHAR_BIT)},
            {"biblioteca", o.no_executavel ? "estatica" : "compartilhada"},
            {"sanitizadores", sanitizadores()}};
}

std::string linha(const propriedades &p)
{
    std::string r;
    for (const auto &[nome, valor] : p) {
        if (!r.empty())
            r += ' ';
        r.append(nome).append("=").append(valor);
    }
    return r;
}

TEST(Construcao, ComoAEtapaEspera)
{
    const origem o = origem_de_cria_cjt();
    const propriedades desta = desta_construcao(o);
    std::cout << linha(desta) << '\n';

    // A shared build's tests load the library that this build made, not an
    // installed one that the loader might find first.
    if (!o.no_executavel) {
        EXPECT_EQ(canonico(o.arquivo), canonico(CONJUNTO_BIBLIOTECA))
            << "cria_cjt is loaded from another file than this build's library";
    }

    const char *esperada = std::getenv("CONJUNTO_CONSTRUCAO_ESPERADA");
    if (esperada == nullptr)
        return;
    std::map<std::string, std::string> pedidas;
    std::istringstream in(esperada);
    for (std::string palavra; in >> palavra;) {
        const std::size_t igual = palavra.find('=');
        const std::string nome = palavra.substr(0, igual);
        const std::string valor = igual == std::string::npos ? "" : palavra.substr(igual + 1);
        if (!pedidas.emplace(nome, valor).second)
            ADD_FAILURE() << "CONJUNTO_CONSTRUCAO_ESPERADA gives " << nome << " twice";
    }
    for (const auto &[nome, valor] : desta) {
        const auto p = pedidas.find(nome);
        if (p == pedidas.end())
            ADD_FAILURE() << "CONJUNTO_CONSTRUCAO_ESPERADA gives no " << nome;
        else if (p->second != valor)
            ADD_FAILURE() << nome << ": expected " << p->second << ", this build has " << valor;
    }
    for (const auto &pedida : pedidas) {
        const bool conhecida = std::any_of(desta.begin(), desta.end(),
                                           [&](const auto &d) { return d.first == pedida.first; });
        if (!conhecida)
            ADD_FAILURE() << "CONJUNTO_CONSTRUCAO_ESPERADA gives " << pedida.first
                          << ", which is no property of a build";
    }
}

// The library that this build links, from its archive or as a shared
// library, gives the release of the header it was built with, and the
// header's string is its three numbers.
TEST(Construcao, VersaoDaBibliotecaEDoCabecalho)
{
    const std::string numeros = std::to_string(CONJUNTO_VERSION_MAJOR) + "." +
                                std::to_string(CONJUNTO_VERSION_MINOR) + "." +
                                std::to_string(CONJUNTO_VERSION_PATCH);
    EXPECT_EQ(CONJUNTO_VERSION_STRING, numeros);
    const char *versao = versao_cjt();
    ASSERT_NE(versao, nullptr);
    EXPECT_EQ(versao, numeros);
}

} // namespace
