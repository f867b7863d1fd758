// SPDX-License-Identifier: MIT
// Linked into a test build of the driver with --wrap for the library calls
// below, it makes one of them answer wrongly, chosen by the environment:
//   CONJUNTO_DEFEITO=insere:V   insere_cjt refuses the value V;
//   CONJUNTO_DEFEITO=retira:V   retira_cjt refuses to remove the value V;
//   CONJUNTO_DEFEITO=vazio:N    the N-th call of vazio_cjt answers wrongly;
//   CONJUNTO_DEFEITO=contido:N  the same for contido_cjt;
//   CONJUNTO_DEFEITO=iguais:N   the same for sao_iguais_cjt;
//   CONJUNTO_DEFEITO=versao:T   versao_cjt answers T, as a library of another
//                               release would.
// With CONJUNTO_CHAMADAS=F it writes to F at exit how many calls of vazio_cjt,
// contido_cjt and sao_iguais_cjt it saw.
//
// "The N-th call" counts the driver's own calls only. That holds because GNU
// ld's --wrap redirects only the references that an object leaves undefined:
// the calls that lib_conjunto.o makes to its own functions (imprime_cjt to
// vazio_cjt, sao_iguais_cjt to contido_cjt, the copies to insere_cjt) are not
// wrapped. A linker that wraps those too (lld does) would shift the counts,
// and vazio:2 would fall inside a print instead of Test 3; the test
// Driver.DefeitosVeemSoAsChamadasDoRoteiro compares the counts with the
// script's calls and fails first.
#include "lib_conjunto.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
int __real_insere_cjt(conjunto_t *c, int elemento);
int __real_retira_cjt(conjunto_t *c, int elemento);
int __real_vazio_cjt(conjunto_t *c);
int __real_contido_cjt(conjunto_t *c1, conjunto_t *c2);
int __real_sao_iguais_cjt(conjunto_t *c1, conjunto_t *c2);
const char *__real_versao_cjt();
}

namespace {

// True when the defect names this operation, with its number in *valor.
bool defeito(const char *operacao, long *valor)
{
    const char *d = std::getenv("CONJUNTO_DEFEITO");
    std::size_t n = std::strlen(operacao);
    if (d == nullptr || std::strncmp(d, operacao, n) != 0 || d[n] != ':')
        return false;
    *valor = std::strtol(d + n + 1, nullptr, 10);
    return true;
}

// True when this is the call whose answer must be wrong.
bool chamada_errada(const char *operacao, long *chamadas)
{
    long n = 0;
    ++*chamadas;
    return defeito(operacao, &n) && n == *chamadas;
}

long chamadas_vazio = 0, chamadas_contido = 0, chamadas_iguais = 0;

void relata_chamadas()
{
    const char *caminho = std::getenv("CONJUNTO_CHAMADAS");
    if (caminho == nullptr)
        return;
    if (FILE *f = std::fopen(caminho, "w")) {
        std::fprintf(f, "%ld %ld %ld\n", chamadas_vazio, chamadas_contido, chamadas_iguais);
        std::fclose(f);
    }
}

const bool relatorio_registrado = std::atexit(relata_chamadas) == 0;

} // namespace

extern "C" int __wrap_insere_cjt(conjunto_t *c, int elemento)
{
    long v = 0;
    if (defeito("insere", &v) && v == elemento)
        return 0;
    return __real_insere_cjt(c, elemento);
}

extern "C" int __wrap_retira_cjt(conjunto_t *c, int elemento)
{
    long v = 0;
    if (defeito("retira", &v) && v == elemento)
        return 0;
    return __real_retira_cjt(c, elemento);
}

extern "C" int __wrap_vazio_cjt(conjunto_t *c)
{
    int r = __real_vazio_cjt(c);
    return chamada_errada("vazio", &chamadas_vazio) ? !r : r;
}

extern "C" int __wrap_contido_cjt(conjunto_t *c1, conjunto_t *c2)
{
    int r = __real_contido_cjt(c1, c2);
    return chamada_errada("contido", &chamadas_contido) ? !r : r;
}

extern "C" int __wrap_sao_iguais_cjt(conjunto_t *c1, conjunto_t *c2)
{
    int r = __real_sao_iguais_cjt(c1, c2);
    return chamada_errada("iguais", &chamadas_iguais) ? !r : r;
}

extern "C" const char *__wrap_versao_cjt()
{
    const char *d = std::getenv("CONJUNTO_DEFEITO");
    const char *nome = "versao:";
    if (d != nullptr && std::strncmp(d, nome, std::strlen(nome)) == 0)
        return d + std::strlen(nome);
    return __real_versao_cjt();
}
