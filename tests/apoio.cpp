// SPDX-License-Identifier: MIT
#include "apoio.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <unistd.h>

// Builds sets for the tests and turns what the library does with them, its output and its record
// fields, into values that a test can compare. Output is caught in a temporary file, rewound and
// read back byte by byte; the file either takes the place of standard output while a function runs
// or is handed straight to escreve_cjt. The comparisons stop at the first difference, so that a
// failure on a large set or text stays short.
cjt cria_com(int max, const std::vector<int> &valores)
{
    cjt c(cria_cjt(max));
    if (c)
        for (int x : valores)
            insere_cjt(c.get(), x);
    return c;
}

std::vector<int> elementos(const conjunto_t *c) { return {c->v, c->v + c->card}; }

std::string saida_de(const std::function<void()> &f)
{
    // Text still buffered from before must go out first, or it would land in the temporary file
    // and be taken for f's output.
    std::fflush(stdout);
    FILE *tmp = std::tmpfile();
    int salvo = dup(STDOUT_FILENO);
    dup2(fileno(tmp), STDOUT_FILENO);
    f();
    // Flushed while the descriptor still leads to the temporary file; what f left in the buffer
    // would otherwise reach the restored output and be absent from the result.
    std::fflush(stdout);
    dup2(salvo, STDOUT_FILENO);
    close(salvo);
    std::string texto;
    std::rewind(tmp);
    for (int ch; (ch = std::fgetc(tmp)) != EOF;)
        texto += static_cast<char>(ch);
    std::fclose(tmp);
    return texto;
}

escrita escrita_de(conjunto_t *c)
{
    FILE *tmp = std::tmpfile();
    if (tmp == nullptr)
        return {-1, "tmpfile failed"};
    const int retorno = escreve_cjt(tmp, c);
    std::fflush(tmp);
    std::string texto;
    std::rewind(tmp);
    for (int ch; (ch = std::fgetc(tmp)) != EOF;)
        texto += static_cast<char>(ch);
    std::fclose(tmp);
    return {retorno, texto};
}

testing::AssertionResult mesmo_texto(const std::string &obtido, const std::string &esperado)
{
    if (obtido == esperado)
        return testing::AssertionSuccess();
    const std::size_t n = std::min(obtido.size(), esperado.size());
    // The search covers only the common length n, so i never passes the end of either text: "abc"
    // against "abd" gives 2, and so does "ab" against "abcd", where the shorter one ends.
    const std::size_t i = static_cast<std::size_t>(
        std::mismatch(obtido.begin(), obtido.begin() + static_cast<long>(n), esperado.begin())
            .first -
        obtido.begin());
    constexpr std::size_t trecho = 40;
    return testing::AssertionFailure()
           << "the texts differ from byte " << i << " (" << obtido.size() << " bytes, expected "
           << esperado.size() << "): from there, "
           << testing::PrintToString(obtido.substr(i, trecho)) << ", expected "
           << testing::PrintToString(esperado.substr(i, trecho));
}

retrato retrata(const conjunto_t *c) { return {c->max, c->card, c->ptr, elementos(c)}; }

void PrintTo(const retrato &r, std::ostream *os)
{
    constexpr std::size_t mostrados = 24;
    *os << "{max " << r.max << ", card " << r.card << ", ptr " << r.ptr << ", v [";
    for (std::size_t i = 0; i < r.v.size() && i < mostrados; i++)
        *os << ' ' << r.v[i];
    if (r.v.size() > mostrados)
        *os << " ... (" << r.v.size() - mostrados << " more)";
    *os << " ]}";
}

testing::AssertionResult mesmo_retrato(const retrato &obtido, const retrato &esperado)
{
    if (obtido.max != esperado.max)
        return testing::AssertionFailure() << "max " << obtido.max << ", expected " << esperado.max;
    if (obtido.ptr != esperado.ptr)
        return testing::AssertionFailure() << "ptr " << obtido.ptr << ", expected " << esperado.ptr;
    const std::size_t n = std::min(obtido.v.size(), esperado.v.size());
    const auto par = std::mismatch(obtido.v.begin(), obtido.v.begin() + static_cast<long>(n),
                                   esperado.v.begin());
    const auto i = static_cast<std::size_t>(par.first - obtido.v.begin());
    auto falha = testing::AssertionFailure();
    // When i reaches n the common elements are equal and only the lengths can differ: {1, 2}
    // against {1, 2, 3} reports v[2] as past the end, expected 3.
    if (i < n)
        falha << "v[" << i << "] = " << obtido.v[i] << ", expected " << esperado.v[i];
    else if (obtido.card != esperado.card)
        falha << "v[" << n
              << "] = " << (n < obtido.v.size() ? std::to_string(obtido.v[n]) : "past the end")
              << ", expected "
              << (n < esperado.v.size() ? std::to_string(esperado.v[n]) : "past the end");
    else
        return testing::AssertionSuccess();
    return falha << " (card " << obtido.card << ", expected " << esperado.card << ")";
}
