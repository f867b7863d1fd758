// SPDX-License-Identifier: MIT
// The library's cases at any sizes, for bench/mecanismos.py, which times a
// mechanism or a threshold at the sizes around where its code runs:
//   mecanismos_casos [--tamanhos=N,N,...] [Google Benchmark's options]
// Each benchmark is op[_shape]/conjunto/n, each call on the next of a pool of
// inputs so that no branch predictor learns one. Shapes: random values over
// int, and distinct values drawn from 0 .. k n - 1 for k = 3 (dense), 16, 48
// and 96, on either side of the ranges that take a bit each.
#include "lib_conjunto.h"
#include "valores.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

// Weak, so that the cases link against an earlier library without the printer
// too (bench/compara.py); its case is then left out.
#pragma weak escreve_cjt

namespace {

// The shapes of the values: over int, or distinct values drawn from a range of
// k n, k the shape's own; each a suffix of the benchmarks' names.
struct forma_dos_valores {
    const char *sufixo;
    int k; // 0: over int
};
constexpr forma_dos_valores formas[] = {
    {"", 0}, {"_densos", 3}, {"_faixa16", 16}, {"_faixa48", 48}, {"_faixa96", 96}};

// m distinct values in random order, of shape f for a benchmark of n.
std::vector<int> sorteados(int m, forma_dos_valores f, int n, std::mt19937 &g)
{
    if (f.k == 0)
        return distintos(m, faixa::espalhados, 0, g);
    const long long d = static_cast<long long>(f.k) * (n > 0 ? n : 1);
    return distintos(m, faixa::densos, static_cast<int>(d < m ? m : d), g);
}

// How many inputs a benchmark of n takes in turn: enough that no predictor
// learns one, few enough that building them stays short.
std::size_t quantas_entradas(int n)
{
    const int q = (1 << 18) / (n > 0 ? n : 1);
    return static_cast<std::size_t>(q < 16 ? 16 : q > 1024 ? 1024 : q);
}

conjunto_t *de(const std::vector<int> &v, int max)
{
    return cria_de_vetor_cjt(max, v.data(), static_cast<int>(v.size()));
}

// A pool of pairs of sets; faz(g) makes one pair's values.
struct pares {
    std::vector<conjunto_t *> a, b;
    ~pares()
    {
        for (conjunto_t *c : a)
            destroi_cjt(c);
        for (conjunto_t *c : b)
            destroi_cjt(c);
    }
};

using faz_par = std::function<void(std::mt19937 &, std::vector<int> &, std::vector<int> &)>;

void monta(pares &p, int n, const faz_par &faz)
{
    std::mt19937 g(12345U + static_cast<unsigned>(n));
    for (std::size_t k = 0; k < quantas_entradas(n); k++) {
        std::vector<int> x;
        std::vector<int> y;
        faz(g, x, y);
        const int max = static_cast<int>(x.size() + y.size()) + 1;
        p.a.push_back(de(x, max));
        p.b.push_back(de(y, max));
    }
}

// Two sets of n sharing n/2, each in its own order.
faz_par metade_em_comum(int n, forma_dos_valores f)
{
    return [n, f](std::mt19937 &g, std::vector<int> &x, std::vector<int> &y) {
        std::vector<int> v = sorteados(n + n - n / 2, f, n, g);
        x.assign(v.begin(), v.begin() + n);
        y.assign(v.begin() + (n - n / 2), v.end());
        std::shuffle(y.begin(), y.end(), g);
    };
}

// The same n values twice, each in its own order: a relation walks them all.
faz_par iguais(int n, forma_dos_valores f)
{
    return [n, f](std::mt19937 &g, std::vector<int> &x, std::vector<int> &y) {
        x = sorteados(n, f, n, g);
        y = x;
        std::shuffle(y.begin(), y.end(), g);
    };
}

enum class op { uniao, interseccao, diferenca, inclusao, igualdade };

void duas(benchmark::State &estado, op o, forma_dos_valores f)
{
    const int n = static_cast<int>(estado.range(0));
    pares p;
    monta(p, n, o == op::inclusao || o == op::igualdade ? iguais(n, f) : metade_em_comum(n, f));
    std::size_t k = 0;
    while (estado.KeepRunning()) {
        conjunto_t *c1 = p.a[k];
        conjunto_t *c2 = p.b[k];
        k = k + 1 == p.a.size() ? 0 : k + 1;
        switch (o) {
        case op::uniao:
            destroi_cjt(uniao_cjt(c1, c2));
            break;
        case op::interseccao:
            destroi_cjt(interseccao_cjt(c1, c2));
            break;
        case op::diferenca:
            destroi_cjt(diferenca_cjt(c1, c2));
            break;
        case op::inclusao:
            benchmark::DoNotOptimize(contido_cjt(c1, c2));
            break;
        case op::igualdade:
            benchmark::DoNotOptimize(sao_iguais_cjt(c1, c2));
            break;
        }
    }
}

// The union of a set of m = n/4 and one of n, sharing m/2.
void uniao_quarto(benchmark::State &estado, forma_dos_valores f)
{
    const int n = static_cast<int>(estado.range(0));
    const int m = n / 4 > 0 ? n / 4 : 1;
    pares p;
    monta(p, n, [n, m, f](std::mt19937 &g, std::vector<int> &x, std::vector<int> &y) {
        std::vector<int> v = sorteados(n + m - m / 2, f, n, g);
        x.assign(v.begin(), v.begin() + m);
        y.assign(v.begin() + (m - m / 2), v.end());
        std::shuffle(y.begin(), y.end(), g);
    });
    std::size_t k = 0;
    while (estado.KeepRunning()) {
        destroi_cjt(uniao_cjt(p.a[k], p.b[k]));
        k = k + 1 == p.a.size() ? 0 : k + 1;
    }
}

// One set of n each input, for the operations on one set.
void um(benchmark::State &estado, forma_dos_valores f, const std::function<void(conjunto_t *)> &faz)
{
    const int n = static_cast<int>(estado.range(0));
    pares p;
    monta(p, n, [n, f](std::mt19937 &g, std::vector<int> &x, std::vector<int> & /*y*/) {
        x = sorteados(n, f, n, g);
    });
    std::size_t k = 0;
    while (estado.KeepRunning()) {
        faz(p.a[k]);
        k = k + 1 == p.a.size() ? 0 : k + 1;
    }
}

// The set from an array of n values, each twice when repetidos (capacity n).
void de_vetor(benchmark::State &estado, forma_dos_valores f, bool repetidos)
{
    const int n = static_cast<int>(estado.range(0));
    std::mt19937 g(12345U + static_cast<unsigned>(n));
    std::vector<std::vector<int>> vetores;
    for (std::size_t k = 0; k < quantas_entradas(n); k++) {
        std::vector<int> v = sorteados(n, f, n, g);
        if (repetidos) {
            const std::vector<int> copia = v;
            v.insert(v.end(), copia.begin(), copia.end());
            std::shuffle(v.begin(), v.end(), g);
        }
        vetores.push_back(v);
    }
    std::size_t k = 0;
    while (estado.KeepRunning()) {
        const std::vector<int> &v = vetores[k];
        k = k + 1 == vetores.size() ? 0 : k + 1;
        destroi_cjt(cria_de_vetor_cjt(n, v.data(), static_cast<int>(v.size())));
    }
}

std::vector<int> tamanhos_de(int &argc, char **argv)
{
    std::vector<int> t = {4,   8,   16,  20,  24,  32,   48,   64,   96,  128,
                          192, 256, 320, 512, 640, 1024, 2048, 4096, 8192};
    const char *opcao = "--tamanhos=";
    int ficam = 1;
    for (int i = 1; i < argc; i++) {
        if (std::strncmp(argv[i], opcao, std::strlen(opcao)) != 0) {
            argv[ficam++] = argv[i];
            continue;
        }
        t.clear();
        for (char *p = argv[i] + std::strlen(opcao); *p != '\0';) {
            char *fim = nullptr;
            const long n = std::strtol(p, &fim, 10);
            if (fim == p || n <= 0 || n > (1 << 22)) {
                std::fprintf(stderr, "%s: --tamanhos takes sizes from 1 to %d, by commas\n",
                             argv[0], 1 << 22);
                std::exit(1);
            }
            t.push_back(static_cast<int>(n));
            p = *fim == ',' ? fim + 1 : fim;
        }
    }
    argc = ficam;
    return t;
}

void registra(const std::string &nome, const std::vector<int> &tamanhos,
              const std::function<void(benchmark::State &)> &f)
{
    benchmark::internal::Benchmark *b =
        benchmark::RegisterBenchmark(nome.c_str(), [f](benchmark::State &e) { f(e); });
    for (int n : tamanhos)
        b->Arg(n);
}

} // namespace

int main(int argc, char **argv)
{
    heap_assentado();
    const std::vector<int> t = tamanhos_de(argc, argv);
    std::FILE *nada = std::fopen("/dev/null", "w");
    if (nada == nullptr)
        return 1;
    const std::pair<const char *, op> duas_ops[] = {{"uniao", op::uniao},
                                                    {"interseccao", op::interseccao},
                                                    {"diferenca", op::diferenca},
                                                    {"inclusao", op::inclusao},
                                                    {"igualdade", op::igualdade}};
    for (forma_dos_valores f : formas) {
        const std::string s = f.sufixo;
        for (const auto &[nome, o] : duas_ops) {
            const op oo = o;
            registra(nome + s + "/conjunto", t, [oo, f](benchmark::State &e) { duas(e, oo, f); });
        }
        registra("uniao_quarto" + s + "/conjunto", t,
                 [f](benchmark::State &e) { uniao_quarto(e, f); });
        registra("copia_ordenada" + s + "/conjunto", t, [f](benchmark::State &e) {
            um(e, f, [](conjunto_t *c) { destroi_cjt(ordena_cjt(c)); });
        });
        if (&escreve_cjt != nullptr)
            registra("escreve" + s + "/conjunto", t, [f, nada](benchmark::State &e) {
                um(e, f, [nada](conjunto_t *c) { benchmark::DoNotOptimize(escreve_cjt(nada, c)); });
            });
        registra("subconjunto_metade" + s + "/conjunto", t, [f](benchmark::State &e) {
            um(e, f, [](conjunto_t *c) { destroi_cjt(cria_subcjt_cjt(c, c->card / 2)); });
        });
        registra("de_vetor" + s + "/conjunto", t,
                 [f](benchmark::State &e) { de_vetor(e, f, false); });
        registra("de_vetor_repetidos" + s + "/conjunto", t,
                 [f](benchmark::State &e) { de_vetor(e, f, true); });
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fclose(nada);
    return 0;
}
