// Linked into a test build of the driver with the allocation seam and
// -Wl,--wrap=time. It reads its settings from the environment:
//   CONJUNTO_FALHA_EM=N    the N-th allocation of the run fails (0: none);
//   CONJUNTO_RELATORIO=F   at exit F receives "chamadas vivos posicao": the
//                          allocations, the blocks still live, and the offset
//                          of standard output when the failure fell (-1: none);
//   CONJUNTO_TEMPO=T       time() returns T, so that every run draws alike.
#include "falha_malloc.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

extern "C" std::time_t __real_time(std::time_t *t);

namespace {

long posicao = -1;

void marca_posicao()
{
    std::fflush(stdout);
    posicao = static_cast<long>(lseek(STDOUT_FILENO, 0, SEEK_CUR));
}

void relata()
{
    const char *caminho = std::getenv("CONJUNTO_RELATORIO");
    falha_malloc::desarma();
    if (caminho == nullptr)
        return;
    if (FILE *f = std::fopen(caminho, "w")) {
        std::fprintf(f, "%ld %ld %ld\n", falha_malloc::chamadas(), falha_malloc::vivos(), posicao);
        std::fclose(f);
    }
}

const bool armado = [] {
    const char *n = std::getenv("CONJUNTO_FALHA_EM");
    falha_malloc::arma(n != nullptr ? std::strtol(n, nullptr, 10) : 0, marca_posicao);
    std::atexit(relata);
    return true;
}();

} // namespace

extern "C" std::time_t __wrap_time(std::time_t *t)
{
    const char *fixo = std::getenv("CONJUNTO_TEMPO");
    if (fixo == nullptr)
        return __real_time(t);
    auto agora = static_cast<std::time_t>(std::strtoll(fixo, nullptr, 10));
    if (t != nullptr)
        *t = agora;
    return agora;
}
