// SPDX-License-Identifier: MIT
// What each operation costs as the set grows, beside the same work done with
// std::set, std::unordered_set and a sorted std::vector, and, for the scan,
// the copy and the sorted copy, beside the simplest way to compute the same
// results; in one binary so that the ratios come from one run. Every
// benchmark is named operation/container/n, with n elements in a set of
// capacity n + 1.
#include "lib_conjunto.h"
#include "sorteio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// The values desde .. desde + n-1 in a fixed shuffled order.
std::vector<int> valores(int n, int desde = 0)
{
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), desde);
    std::shuffle(v.begin(), v.end(), std::mt19937(12345));
    return v;
}

// The library behind the same small interface as the containers below.
struct biblioteca {
    conjunto_t *c;
    explicit biblioteca(int max) : c(cria_cjt(max)) {}
    explicit biblioteca(conjunto_t *feito) : c(feito) {}
    biblioteca(const biblioteca &o) : c(copia_cjt(o.c)) {}
    biblioteca(biblioteca &&o) noexcept : c(o.c) { o.c = nullptr; }
    biblioteca &operator=(const biblioteca &) = delete;
    biblioteca &operator=(biblioteca &&) = delete;
    ~biblioteca()
    {
        if (c != nullptr)
            destroi_cjt(c);
    }
    void insere(int x) { insere_cjt(c, x); }
    [[nodiscard]] bool tem(int x) const { return pertence_cjt(c, x) != 0; }
    void retira(int x) { retira_cjt(c, x); }
    int retira_um() { return retira_um_elemento_cjt(c); }
    [[nodiscard]] bool vazio() const { return vazio_cjt(c) != 0; }
};

// The baseline: the same record and results, computed the simplest way, with
// an early-exit scan, a copy that inserts every element again, and a bubble
// sort.
int busca_simples(const conjunto_t *c, int x)
{
    int i = 0;
    while (i < c->card && c->v[i] != x)
        i++;
    return i < c->card ? i : -1;
}

conjunto_t *copia_reinserindo(const conjunto_t *c)
{
    conjunto_t *r = cria_cjt(c->max);
    if (r != nullptr)
        for (int i = 0; i < c->card; i++)
            if (r->card < r->max && busca_simples(r, c->v[i]) == -1)
                r->v[r->card++] = c->v[i];
    return r;
}

void ordena_bolha(conjunto_t *c)
{
    for (int tam = c->card, trocou = 1; trocou; tam--) {
        trocou = 0;
        for (int i = 0; i < tam - 1; i++)
            if (c->v[i] > c->v[i + 1]) {
                troca(&c->v[i], &c->v[i + 1]);
                trocou = 1;
            }
    }
}

struct linha_de_base : biblioteca {
    explicit linha_de_base(int max) : biblioteca(max) {}
    explicit linha_de_base(conjunto_t *feito) : biblioteca(feito) {}
    linha_de_base(const linha_de_base &o) : biblioteca(copia_reinserindo(o.c)) {}
    linha_de_base(linha_de_base &&o) noexcept : biblioteca(std::move(o)) {}
    linha_de_base &operator=(const linha_de_base &) = delete;
    linha_de_base &operator=(linha_de_base &&) = delete;
    ~linha_de_base() = default;
    [[nodiscard]] bool tem(int x) const { return busca_simples(c, x) != -1; }
};

template <class C> C monta(const std::vector<int> &v, int max)
{
    C c(max);
    for (int x : v)
        c.insere(x);
    return c;
}

// Removes the element at a random position of a node-based container, which
// is reached by walking to it.
template <class C> int retira_ao_acaso(C &s)
{
    auto it = std::next(s.begin(), std::rand() % static_cast<int>(s.size()));
    int x = *it;
    s.erase(it);
    return x;
}

struct arvore {
    std::set<int> s;
    explicit arvore(int /*max*/) {}
    void insere(int x) { s.insert(x); }
    [[nodiscard]] bool tem(int x) const { return s.count(x) != 0; }
    void retira(int x) { s.erase(x); }
    int retira_um() { return retira_ao_acaso(s); }
    [[nodiscard]] bool vazio() const { return s.empty(); }
};

struct espalhado {
    std::unordered_set<int> s;
    explicit espalhado(int max) { s.reserve(static_cast<std::size_t>(max)); }
    void insere(int x) { s.insert(x); }
    [[nodiscard]] bool tem(int x) const { return s.count(x) != 0; }
    void retira(int x) { s.erase(x); }
    int retira_um() { return retira_ao_acaso(s); }
    [[nodiscard]] bool vazio() const { return s.empty(); }
};

struct ordenado {
    std::vector<int> v;
    explicit ordenado(int max) { v.reserve(static_cast<std::size_t>(max)); }
    void insere(int x)
    {
        auto it = std::lower_bound(v.begin(), v.end(), x);
        if (it == v.end() || *it != x)
            v.insert(it, x);
    }
    [[nodiscard]] bool tem(int x) const { return std::binary_search(v.begin(), v.end(), x); }
    void retira(int x)
    {
        auto it = std::lower_bound(v.begin(), v.end(), x);
        if (it != v.end() && *it == x)
            v.erase(it);
    }
    int retira_um()
    {
        auto it = v.begin() + std::rand() % static_cast<int>(v.size());
        int x = *it;
        v.erase(it);
        return x;
    }
    [[nodiscard]] bool vazio() const { return v.empty(); }
};

// ---- The algebra, the sorted copy, the walk and the subset, per container.

biblioteca uniao(const biblioteca &a, const biblioteca &b)
{
    return biblioteca(uniao_cjt(a.c, b.c));
}
biblioteca interseccao(const biblioteca &a, const biblioteca &b)
{
    return biblioteca(interseccao_cjt(a.c, b.c));
}
biblioteca diferenca(const biblioteca &a, const biblioteca &b)
{
    return biblioteca(diferenca_cjt(a.c, b.c));
}
bool contido(const biblioteca &a, const biblioteca &b) { return contido_cjt(a.c, b.c) != 0; }
bool iguais(const biblioteca &a, const biblioteca &b) { return sao_iguais_cjt(a.c, b.c) != 0; }
biblioteca ordenada(const biblioteca &a) { return biblioteca(ordena_cjt(a.c)); }
linha_de_base ordenada(const linha_de_base &a)
{
    conjunto_t *r = copia_reinserindo(a.c);
    if (r != nullptr)
        ordena_bolha(r);
    return linha_de_base(r);
}
long caminha(biblioteca &a)
{
    long soma = 0;
    inicia_iterador_cjt(a.c);
    for (int x = 0; incrementa_iterador_cjt(a.c, &x);)
        soma += x;
    return soma;
}
biblioteca subconjunto(const biblioteca &a, int n) { return biblioteca(cria_subcjt_cjt(a.c, n)); }

// The union, intersection or difference (qual 0, 1, 2) of two sorted ranges.
template <class C, class Saida>
void combina_ordenados(const C &a, const C &b, Saida saida, int qual)
{
    if (qual == 0)
        std::set_union(a.begin(), a.end(), b.begin(), b.end(), saida);
    else if (qual == 1)
        std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), saida);
    else
        std::set_difference(a.begin(), a.end(), b.begin(), b.end(), saida);
}

arvore combina(const arvore &a, const arvore &b, int qual)
{
    arvore r(0);
    combina_ordenados(a.s, b.s, std::inserter(r.s, r.s.end()), qual);
    return r;
}
arvore uniao(const arvore &a, const arvore &b) { return combina(a, b, 0); }
arvore interseccao(const arvore &a, const arvore &b) { return combina(a, b, 1); }
arvore diferenca(const arvore &a, const arvore &b) { return combina(a, b, 2); }
bool contido(const arvore &a, const arvore &b)
{
    return std::includes(b.s.begin(), b.s.end(), a.s.begin(), a.s.end());
}
bool iguais(const arvore &a, const arvore &b) { return a.s == b.s; }
std::vector<int> ordenada(const arvore &a) { return {a.s.begin(), a.s.end()}; }

espalhado uniao(const espalhado &a, const espalhado &b)
{
    espalhado r = a;
    r.s.insert(b.s.begin(), b.s.end());
    return r;
}
espalhado filtra(const espalhado &a, const espalhado &b, bool em_b)
{
    espalhado r(static_cast<int>(a.s.size()));
    for (int x : a.s)
        if (b.tem(x) == em_b)
            r.s.insert(x);
    return r;
}
espalhado interseccao(const espalhado &a, const espalhado &b) { return filtra(a, b, true); }
espalhado diferenca(const espalhado &a, const espalhado &b) { return filtra(a, b, false); }
bool contido(const espalhado &a, const espalhado &b)
{
    return std::all_of(a.s.begin(), a.s.end(), [&](int x) { return b.tem(x); });
}
bool iguais(const espalhado &a, const espalhado &b) { return a.s == b.s; }
std::vector<int> ordenada(const espalhado &a)
{
    std::vector<int> v(a.s.begin(), a.s.end());
    std::sort(v.begin(), v.end());
    return v;
}

ordenado combina(const ordenado &a, const ordenado &b, int qual)
{
    ordenado r(static_cast<int>(a.v.size() + b.v.size()));
    combina_ordenados(a.v, b.v, std::back_inserter(r.v), qual);
    return r;
}
ordenado uniao(const ordenado &a, const ordenado &b) { return combina(a, b, 0); }
ordenado interseccao(const ordenado &a, const ordenado &b) { return combina(a, b, 1); }
ordenado diferenca(const ordenado &a, const ordenado &b) { return combina(a, b, 2); }
bool contido(const ordenado &a, const ordenado &b)
{
    return std::includes(b.v.begin(), b.v.end(), a.v.begin(), a.v.end());
}
bool iguais(const ordenado &a, const ordenado &b) { return a.v == b.v; }
ordenado ordenada(const ordenado &a) { return a; }

template <class S> long caminha(S &a)
{
    if constexpr (std::is_same_v<S, ordenado>)
        return std::accumulate(a.v.begin(), a.v.end(), 0L);
    else
        return std::accumulate(a.s.begin(), a.s.end(), 0L);
}

// n random picks without repetition, as cria_subcjt_cjt makes them.
template <class S> S subconjunto(const S &a, int n)
{
    std::vector<int> disponiveis;
    if constexpr (std::is_same_v<S, ordenado>)
        disponiveis = a.v;
    else
        disponiveis.assign(a.s.begin(), a.s.end());
    S r(static_cast<int>(disponiveis.size()));
    for (int x : sorteia(disponiveis, n))
        r.insere(x);
    return r;
}

// ---- The benchmarks, each over every container.

int tamanho(const benchmark::State &estado) { return static_cast<int>(estado.range(0)); }

template <class S> void insercao(benchmark::State &estado)
{
    const int n = tamanho(estado);
    const std::vector<int> v = valores(n);
    for (auto _ : estado)
        benchmark::DoNotOptimize(monta<S>(v, n + 1));
}

template <class S> void pertence_acertos(benchmark::State &estado)
{
    const int n = tamanho(estado);
    const S c = monta<S>(valores(n), n + 1);
    const std::vector<int> busca = valores(n);
    for (auto _ : estado)
        for (int x : busca)
            benchmark::DoNotOptimize(c.tem(x));
}

template <class S> void pertence_erros(benchmark::State &estado)
{
    const int n = tamanho(estado);
    const S c = monta<S>(valores(n), n + 1);
    const std::vector<int> busca = valores(n, n); // none is there
    for (auto _ : estado)
        for (int x : busca)
            benchmark::DoNotOptimize(c.tem(x));
}

// Times only what f does to a fresh copy of c, which f may consume.
template <class S, class F> void sobre_copias(benchmark::State &estado, const S &c, F f)
{
    for (auto _ : estado) {
        S fresca = c;
        auto inicio = std::chrono::steady_clock::now();
        f(fresca);
        auto fim = std::chrono::steady_clock::now();
        estado.SetIterationTime(std::chrono::duration<double>(fim - inicio).count());
    }
}

template <class S> void retirada(benchmark::State &estado)
{
    const int n = tamanho(estado);
    const std::vector<int> v = valores(n);
    sobre_copias(estado, monta<S>(v, n + 1), [&](S &c) {
        for (int x : v)
            c.retira(x);
    });
}

template <class S> void retira_um_ate_esvaziar(benchmark::State &estado)
{
    const int n = tamanho(estado);
    std::srand(1);
    sobre_copias(estado, monta<S>(valores(n), n + 1), [](S &c) {
        while (!c.vazio())
            benchmark::DoNotOptimize(c.retira_um());
    });
}

template <class S> void copia(benchmark::State &estado)
{
    const int n = tamanho(estado);
    const S c = monta<S>(valores(n), n + 1);
    for (auto _ : estado) {
        S r = c;
        benchmark::DoNotOptimize(r);
    }
}

template <class S> void copia_ordenada(benchmark::State &estado)
{
    const int n = tamanho(estado);
    const S c = monta<S>(valores(n), n + 1);
    for (auto _ : estado)
        benchmark::DoNotOptimize(ordenada(c));
}

template <class S, int Qual> void algebra(benchmark::State &estado)
{
    const int n = tamanho(estado);
    const S a = monta<S>(valores(n), n + 1);
    const S b = monta<S>(valores(n, n / 2), n + 1); // half of it shared with a
    for (auto _ : estado) {
        if constexpr (Qual == 0)
            benchmark::DoNotOptimize(uniao(a, b));
        else if constexpr (Qual == 1)
            benchmark::DoNotOptimize(interseccao(a, b));
        else
            benchmark::DoNotOptimize(diferenca(a, b));
    }
}

// Relations that answer 1, so that every element is looked at.
template <class S> void inclusao(benchmark::State &estado)
{
    const int n = tamanho(estado);
    std::vector<int> metade = valores(n);
    metade.resize(static_cast<std::size_t>(n / 2));
    const S a = monta<S>(metade, n + 1);
    const S b = monta<S>(valores(n), n + 1);
    for (auto _ : estado)
        benchmark::DoNotOptimize(contido(a, b));
}

template <class S> void igualdade(benchmark::State &estado)
{
    const int n = tamanho(estado);
    std::vector<int> invertidos = valores(n);
    std::reverse(invertidos.begin(), invertidos.end());
    const S a = monta<S>(valores(n), n + 1);
    const S b = monta<S>(invertidos, n + 1);
    for (auto _ : estado)
        benchmark::DoNotOptimize(iguais(a, b));
}

template <class S> void iteracao(benchmark::State &estado)
{
    const int n = tamanho(estado);
    S c = monta<S>(valores(n), n + 1);
    for (auto _ : estado)
        benchmark::DoNotOptimize(caminha(c));
}

template <class S> void subconjunto_metade(benchmark::State &estado)
{
    const int n = tamanho(estado);
    const S c = monta<S>(valores(n), n + 1);
    std::srand(1);
    for (auto _ : estado)
        benchmark::DoNotOptimize(subconjunto(c, n / 2));
}

void tamanhos(benchmark::internal::Benchmark *b)
{
    for (int n : {16, 20, 64, 256, 1024, 4096})
        b->Arg(n);
}

// The benchmarks of the scan, the copy and the sorted copy.
template <class S> void registra_busca_e_copias(const std::string &c)
{
    benchmark::RegisterBenchmark(("pertence_acertos" + c).c_str(), pertence_acertos<S>)
        ->Apply(tamanhos);
    benchmark::RegisterBenchmark(("pertence_erros" + c).c_str(), pertence_erros<S>)
        ->Apply(tamanhos);
    benchmark::RegisterBenchmark(("copia" + c).c_str(), copia<S>)->Apply(tamanhos);
    benchmark::RegisterBenchmark(("copia_ordenada" + c).c_str(), copia_ordenada<S>)
        ->Apply(tamanhos);
}

template <class S> void registra(const char *conteiner)
{
    const std::string c = std::string("/") + conteiner;
    benchmark::RegisterBenchmark(("insercao" + c).c_str(), insercao<S>)->Apply(tamanhos);
    registra_busca_e_copias<S>(c);
    benchmark::RegisterBenchmark(("retirada" + c).c_str(), retirada<S>)
        ->Apply(tamanhos)
        ->UseManualTime();
    benchmark::RegisterBenchmark(("uniao" + c).c_str(), algebra<S, 0>)->Apply(tamanhos);
    benchmark::RegisterBenchmark(("interseccao" + c).c_str(), algebra<S, 1>)->Apply(tamanhos);
    benchmark::RegisterBenchmark(("diferenca" + c).c_str(), algebra<S, 2>)->Apply(tamanhos);
    benchmark::RegisterBenchmark(("inclusao" + c).c_str(), inclusao<S>)->Apply(tamanhos);
    benchmark::RegisterBenchmark(("igualdade" + c).c_str(), igualdade<S>)->Apply(tamanhos);
    benchmark::RegisterBenchmark(("iteracao" + c).c_str(), iteracao<S>)->Apply(tamanhos);
    benchmark::RegisterBenchmark(("retira_um_ate_esvaziar" + c).c_str(), retira_um_ate_esvaziar<S>)
        ->Apply(tamanhos)
        ->UseManualTime();
    benchmark::RegisterBenchmark(("subconjunto_metade" + c).c_str(), subconjunto_metade<S>)
        ->Apply(tamanhos);
}

} // namespace

int main(int argc, char **argv)
{
    registra<biblioteca>("conjunto");
    registra<arvore>("std_set");
    registra<espalhado>("std_unordered_set");
    registra<ordenado>("vetor_ordenado");
    registra_busca_e_copias<linha_de_base>("/linha_de_base");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
