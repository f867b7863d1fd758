// SPDX-License-Identifier: MIT
// The library's scan alone, for bench/alinhamento.py: pertence_acertos and
// pertence_erros of bench_conjunto (n lookups in a set of n, of its own values
// in another order or of n values not in it, on the same inputs), at 1,024
// and 16,384, taken in turn sample by sample. Beside each sample it times a
// reference loop of one dependent step per iteration before and after, so
// that a sample taken while the core ran slower (its clock, or another
// thread on the same core) can be told apart:
//   bench_alinhamento [samples]
// prints "<benchmark> <ns per lookup> <reference ns per step>" per sample.
// It is linked after desvio.cpp, which puts CONJUNTO_DESVIO bytes of code
// ahead of the library's.
#include "lib_conjunto.h"
#include "valores.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

double agora_ns()
{
    return std::chrono::duration<double, std::nano>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// ns per step of a loop whose steps each wait for the one before.
double referencia()
{
    constexpr unsigned passos = 1U << 20;
    unsigned k = passos;
    const double inicio = agora_ns();
    for (; k != 0; k--)
        asm volatile("" : "+r"(k));
    return (agora_ns() - inicio) / passos;
}

struct medida {
    const char *nome;
    int n;
    int parte; // the input's list looked up: 1, its own values; 2, none of them
    std::shared_ptr<const lote> l;
    std::vector<conjunto_t *> cs;
    std::size_t vez = 0;
};

// The sets of an input's list 0, written as insere_cjt leaves them.
void monta(medida &m)
{
    m.l = std::make_shared<const lote>(forma::busca, faixa::espalhados, m.n, 0);
    for (std::size_t i = 0; i < m.l->quantos(); i++) {
        conjunto_t *c = cria_cjt(m.n + 1);
        if (c == nullptr) {
            std::fputs("bench_alinhamento: out of memory\n", stderr);
            std::exit(1);
        }
        std::memcpy(c->v, m.l->parte(i, 0), static_cast<std::size_t>(m.n) * sizeof(int));
        c->card = m.n;
        m.cs.push_back(c);
    }
}

// ns per lookup over the next inputs in turn, for at least 2 ms.
double amostra(medida &m)
{
    long buscas = 0;
    int achados = 0;
    const double inicio = agora_ns();
    double passou = 0;
    do {
        const int *busca = m.l->parte(m.vez, m.parte);
        conjunto_t *c = m.cs[m.vez];
        for (int k = 0; k < m.n; k++)
            achados += pertence_cjt(c, busca[k]);
        buscas += m.n;
        if (++m.vez == m.cs.size())
            m.vez = 0;
        passou = agora_ns() - inicio;
    } while (passou < 2e6);
    if (achados != (m.parte == 1 ? buscas : 0)) {
        std::fputs("bench_alinhamento: wrong answers\n", stderr);
        std::exit(1);
    }
    return passou / static_cast<double>(buscas);
}

} // namespace

int main(int argc, char **argv)
{
    char *fim = nullptr;
    const long amostras = argc > 1 ? std::strtol(argv[1], &fim, 10) : 20;
    if (argc > 2 || (argc > 1 && *fim != '\0') || amostras <= 0 || amostras > 100000) {
        std::fprintf(stderr, "usage: %s [samples]\n", argv[0]);
        return 1;
    }
    std::vector<medida> ms = {{"pertence_erros/conjunto/16384", 16384, 2, nullptr, {}},
                              {"pertence_acertos/conjunto/16384", 16384, 1, nullptr, {}},
                              {"pertence_erros/conjunto/1024", 1024, 2, nullptr, {}},
                              {"pertence_acertos/conjunto/1024", 1024, 1, nullptr, {}}};
    for (medida &m : ms) {
        monta(m);
        amostra(m);
    }
    for (long a = 0; a < amostras; a++)
        for (medida &m : ms) {
            const double antes = referencia();
            const double ns = amostra(m);
            const double depois = referencia();
            std::printf("%s %.2f %.4f\n", m.nome, ns, (antes + depois) / 2);
        }
    for (const medida &m : ms)
        for (conjunto_t *c : m.cs)
            destroi_cjt(c);
    return 0;
}
