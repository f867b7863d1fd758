// SPDX-License-Identifier: MIT
// Linked with the allocation seam into a test build of the driver, for the
// sweep that fails each allocation of a run in turn. It reads two settings:
//   CONJUNTO_FALHA_EM=N   the N-th allocation of the run fails (0: none);
//   CONJUNTO_RELATORIO=F  at exit F receives two lines. The first is
//                         "chamadas vivos posicao": the allocations, the
//                         blocks still live, and the offset of standard output
//                         when the failure fell (-1: none). The second lists
//                         the numbers of the allocations whose blocks were
//                         still live when the last byte of output was written:
//                         in a sound run, the sets that the driver holds to
//                         the end.
// The same build also fixes the clock (relogio_fixo.cpp).
#include "falha_malloc.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {

long posicao = -1;

long deslocamento_da_saida()
{
    std::fflush(stdout);
    return static_cast<long>(lseek(STDOUT_FILENO, 0, SEEK_CUR));
}

void marca_posicao() { posicao = deslocamento_da_saida(); }

// Each block of the run: the allocation that made it, and the output offset
// when it was freed (-1 while live).
struct bloco {
    long chamada;
    void *p;
    long liberado_em;
};
std::vector<bloco> *blocos = nullptr;

void alocou(long chamada, void *p) { blocos->push_back({chamada, p, -1}); }

void liberou(void *p)
{
    auto vivo = std::find_if(blocos->begin(), blocos->end(),
                             [p](const bloco &b) { return b.p == p && b.liberado_em == -1; });
    if (vivo != blocos->end())
        vivo->liberado_em = deslocamento_da_saida();
}

void relata()
{
    falha_malloc::desarma();
    const char *caminho = std::getenv("CONJUNTO_RELATORIO");
    if (caminho == nullptr)
        return;
    const long fim = deslocamento_da_saida();
    if (FILE *f = std::fopen(caminho, "w")) {
        std::fprintf(f, "%ld %ld %ld\n", falha_malloc::chamadas(), falha_malloc::vivos(), posicao);
        for (const bloco &b : *blocos)
            if (b.liberado_em == -1 || b.liberado_em == fim)
                std::fprintf(f, "%ld ", b.chamada);
        std::fprintf(f, "\n");
        std::fclose(f);
    }
}

const bool armado = [] {
    // Made before arming and never freed, so that its own growth is not counted.
    blocos = new std::vector<bloco>();
    blocos->reserve(4096);
    const char *n = std::getenv("CONJUNTO_FALHA_EM");
    falha_malloc::observa({alocou, liberou});
    falha_malloc::arma(n != nullptr ? std::strtol(n, nullptr, 10) : 0, marca_posicao);
    std::atexit(relata);
    return true;
}();

} // namespace
