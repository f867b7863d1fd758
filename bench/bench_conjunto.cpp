// SPDX-License-Identifier: MIT
// What each operation costs as the set grows, beside the same work done with
// the standard containers, in one binary so that the ratios come from one
// run. Every benchmark is named operation/container/n, with n elements in a
// set of capacity n + 1.
//
// The containers come first, defined once. Then each operation has a section
// of its own, a struct named after its benchmark that holds every
// container's version of the operation (the overloads of `de`) and the
// benchmark itself (`mede`). main, at the end, registers every operation over
// its sizes and containers.
#include "lib_conjunto.h"
#include "sorteio.h"
#include "valores.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <numeric>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// ==== The containers ======================================================

// conjunto: this library, with a set freed when its wrapper goes.
struct biblioteca {
    static constexpr const char *nome = "conjunto";
    conjunto_t *c;
    explicit biblioteca(int max) : c(cria_cjt(max)) {}
    explicit biblioteca(conjunto_t *feito) : c(feito) {}
    biblioteca(const biblioteca &) = delete;
    biblioteca(biblioteca &&o) noexcept : c(o.c) { o.c = nullptr; }
    biblioteca &operator=(const biblioteca &) = delete;
    biblioteca &operator=(biblioteca &&) = delete;
    ~biblioteca()
    {
        if (c != nullptr)
            destroi_cjt(c);
    }
};

// linha_de_base: the same record and results, computed the simplest way (an
// early-exit scan, a copy that inserts every element again, a bubble sort);
// timed for the scan, the copy and the sorted copy only.
struct linha_de_base {
    static constexpr const char *nome = "linha_de_base";
    biblioteca b;
    explicit linha_de_base(int max) : b(max) {}
    explicit linha_de_base(conjunto_t *feito) : b(feito) {}
};

// std_set, std_unordered_set and vetor_ordenado (a sorted std::vector, with
// lower_bound, set_union, includes, ...): the same sets, each in its own
// order.
struct arvore {
    static constexpr const char *nome = "std_set";
    std::set<int> elementos;
    explicit arvore(int /*max*/) {}
};

struct espalhado {
    static constexpr const char *nome = "std_unordered_set";
    std::unordered_set<int> elementos;
    explicit espalhado(int max) { elementos.reserve(static_cast<std::size_t>(max)); }
};

struct ordenado {
    static constexpr const char *nome = "vetor_ordenado";
    std::vector<int> elementos;
    explicit ordenado(int max) { elementos.reserve(static_cast<std::size_t>(max)); }
};

// vetor_indexado: what a user writes instead for this library's very results,
// every array order included: a std::vector in insertion order, as the
// library's array, which each whole-set operation indexes with a temporary
// std::unordered_set of the operand that it looks values up in (the union,
// of what it has placed so far); std::sort for the sorted copy. It is timed
// for the whole-set operations only.
struct vetor_indexado {
    static constexpr const char *nome = "vetor_indexado";
    std::vector<int> elementos;
    explicit vetor_indexado(int max) { elementos.reserve(static_cast<std::size_t>(max)); }
};

// Every benchmark's sizes come from this list, up to a bound given at its
// registration; the baseline's quadratic copies stop at 16,384 wherever the
// others go on (its sorted copy of 65,536 takes about ten seconds).
constexpr std::array<int, 8> tamanhos{16, 20, 64, 256, 1024, 4096, 16384, 65536};
template <class S> constexpr int maior_n = 65536;
template <> constexpr int maior_n<linha_de_base> = 16384;

int tamanho(const benchmark::State &estado) { return static_cast<int>(estado.range(0)); }

// ==== insercao: n insertions into an empty set ============================

struct insercao {
    static constexpr const char *nome = "insercao";
    static void de(biblioteca &s, int x) { insere_cjt(s.c, x); }
    // Only built, never timed: the baseline's set is the library's.
    static void de(linha_de_base &s, int x) { de(s.b, x); }
    static void de(arvore &s, int x) { s.elementos.insert(x); }
    static void de(espalhado &s, int x) { s.elementos.insert(x); }
    static void de(ordenado &s, int x)
    {
        auto it = std::lower_bound(s.elementos.begin(), s.elementos.end(), x);
        if (it == s.elementos.end() || *it != x)
            s.elementos.insert(it, x);
    }
    // Only built, never timed; no benchmark inserts a value twice.
    static void de(vetor_indexado &s, int x) { s.elementos.push_back(x); }

    template <class S> static void mede(benchmark::State &estado);
};

// The set of capacity max that inserting v in order makes.
template <class S> S monta(const std::vector<int> &v, int max)
{
    S s(max);
    for (int x : v)
        insercao::de(s, x);
    return s;
}

template <class S> void insercao::mede(benchmark::State &estado)
{
    const int n = tamanho(estado);
    const std::vector<int> v = valores(n);
    for (auto _ : estado)
        benchmark::DoNotOptimize(monta<S>(v, n + 1));
}

// ==== pertence_acertos, pertence_erros: n lookups, all found or none ======

struct pertence {
    static bool de(const biblioteca &s, int x) { return pertence_cjt(s.c, x) != 0; }
    static bool de(const linha_de_base &s, int x) { return busca_simples(s.b.c, x) != -1; }
    static bool de(const arvore &s, int x) { return s.elementos.count(x) != 0; }
    static bool de(const espalhado &s, int x) { return s.elementos.count(x) != 0; }
    static bool de(const ordenado &s, int x)
    {
        return std::binary_search(s.elementos.begin(), s.elementos.end(), x);
    }

    // The baseline's scan: one element per step, up to the first equal one.
    static int busca_simples(const conjunto_t *c, int x)
    {
        int i = 0;
        while (i < c->card && c->v[i] != x)
            i++;
        return i < c->card ? i : -1;
    }

    // Looks up each of the values desde .. desde + n-1 in the set of 0 .. n-1.
    template <class S> static void procura(benchmark::State &estado, int desde)
    {
        const int n = tamanho(estado);
        const S s = monta<S>(valores(n), n + 1);
        const std::vector<int> busca = valores(n, desde);
        for (auto _ : estado)
            for (int x : busca)
                benchmark::DoNotOptimize(de(s, x));
    }
};

struct pertence_acertos {
    static constexpr const char *nome = "pertence_acertos";
    template <class S> static void mede(benchmark::State &estado)
    {
        pertence::procura<S>(estado, 0);
    }
};

struct pertence_erros {
    static constexpr const char *nome = "pertence_erros";
    template <class S> static void mede(benchmark::State &estado)
    {
        pertence::procura<S>(estado, tamanho(estado));
    }
};

// ==== copia: a copy of a set of n =========================================

struct copia {
    static constexpr const char *nome = "copia";
    static biblioteca de(const biblioteca &s) { return biblioteca(copia_cjt(s.c)); }
    static linha_de_base de(const linha_de_base &s) { return linha_de_base(reinserindo(s.b.c)); }
    // The containers' own copies.
    template <class S> static S de(const S &s) { return s; }

    // The baseline's copy: every element inserted again, after a scan for it.
    static conjunto_t *reinserindo(const conjunto_t *c)
    {
        conjunto_t *r = cria_cjt(c->max);
        if (r != nullptr)
            for (int i = 0; i < c->card; i++)
                if (r->card < r->max && pertence::busca_simples(r, c->v[i]) == -1)
                    r->v[r->card++] = c->v[i];
        return r;
    }

    template <class S> static void mede(benchmark::State &estado)
    {
        const int n = tamanho(estado);
        const S s = monta<S>(valores(n), n + 1);
        for (auto _ : estado) {
            S r = de(s);
            benchmark::DoNotOptimize(r);
        }
    }
};

// ==== copia_ordenada: the elements of a set of n, in ascending order ======

struct copia_ordenada {
    static constexpr const char *nome = "copia_ordenada";
    static biblioteca de(const biblioteca &s) { return biblioteca(ordena_cjt(s.c)); }
    static linha_de_base de(const linha_de_base &s)
    {
        conjunto_t *r = copia::reinserindo(s.b.c);
        if (r != nullptr)
            bolha(r);
        return linha_de_base(r);
    }
    static std::vector<int> de(const arvore &s) { return {s.elementos.begin(), s.elementos.end()}; }
    static std::vector<int> de(const espalhado &s)
    {
        return ordena({s.elementos.begin(), s.elementos.end()});
    }
    static ordenado de(const ordenado &s) { return s; }
    static std::vector<int> de(const vetor_indexado &s) { return ordena(s.elementos); }

    static std::vector<int> ordena(std::vector<int> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    }

    // The baseline's sort.
    static void bolha(conjunto_t *c)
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

    // Each time the next of several sets of the same n values.
    template <class S> static void mede(benchmark::State &estado)
    {
        const int n = tamanho(estado);
        const std::vector<std::vector<int>> vs = embaralhados(n);
        std::vector<S> conjuntos;
        conjuntos.reserve(vs.size());
        std::transform(vs.begin(), vs.end(), std::back_inserter(conjuntos),
                       [n](const std::vector<int> &v) { return monta<S>(v, n + 1); });
        std::size_t vez = 0;
        for (auto _ : estado)
            benchmark::DoNotOptimize(de(conjuntos[vez++ % conjuntos.size()]));
    }
};

// Times only what f does to a fresh copy of s, which f may consume.
template <class S, class F> void sobre_copias(benchmark::State &estado, const S &s, F f)
{
    for (auto _ : estado) {
        S fresca = copia::de(s);
        auto inicio = std::chrono::steady_clock::now();
        f(fresca);
        auto fim = std::chrono::steady_clock::now();
        estado.SetIterationTime(std::chrono::duration<double>(fim - inicio).count());
    }
}

// ==== retirada: every element of a set of n removed, in shuffled order ====

struct retirada {
    static constexpr const char *nome = "retirada";
    static void de(biblioteca &s, int x) { retira_cjt(s.c, x); }
    static void de(arvore &s, int x) { s.elementos.erase(x); }
    static void de(espalhado &s, int x) { s.elementos.erase(x); }
    static void de(ordenado &s, int x)
    {
        auto it = std::lower_bound(s.elementos.begin(), s.elementos.end(), x);
        if (it != s.elementos.end() && *it == x)
            s.elementos.erase(it);
    }

    template <class S> static void mede(benchmark::State &estado)
    {
        const int n = tamanho(estado);
        const std::vector<int> v = valores(n);
        sobre_copias(estado, monta<S>(v, n + 1), [&](S &s) {
            for (int x : v)
                de(s, x);
        });
    }
};

// ==== uniao, interseccao, diferenca: two sets of n, half of each shared ===

// Times f(a, b) for a = 0 .. n-1 and b = n/2 .. n/2 + n-1.
template <class S, class F> void metade_em_comum(benchmark::State &estado, F f)
{
    const int n = tamanho(estado);
    const S a = monta<S>(valores(n), n + 1);
    const S b = monta<S>(valores(n, n / 2), n + 1);
    for (auto _ : estado)
        benchmark::DoNotOptimize(f(a, b));
}

// The elements of a that are in b (em_b) or are not, in a's order, into a
// set with an index of its own.
template <class S> S filtra(const S &a, const S &b, bool em_b)
{
    S r(static_cast<int>(a.elementos.size()));
    for (int x : a.elementos)
        if (pertence::de(b, x) == em_b)
            insercao::de(r, x);
    return r;
}

// The same for vetor_indexado, through an index of b made for the call.
vetor_indexado filtra(const vetor_indexado &a, const vetor_indexado &b, bool em_b)
{
    const std::unordered_set<int> indice(b.elementos.begin(), b.elementos.end());
    vetor_indexado r(static_cast<int>(a.elementos.size()));
    for (int x : a.elementos)
        if ((indice.count(x) != 0) == em_b)
            r.elementos.push_back(x);
    return r;
}

struct uniao {
    static constexpr const char *nome = "uniao";
    static biblioteca de(const biblioteca &a, const biblioteca &b)
    {
        return biblioteca(uniao_cjt(a.c, b.c));
    }
    static arvore de(const arvore &a, const arvore &b)
    {
        arvore r(0);
        std::set_union(a.elementos.begin(), a.elementos.end(), b.elementos.begin(),
                       b.elementos.end(), std::inserter(r.elementos, r.elementos.end()));
        return r;
    }
    static espalhado de(const espalhado &a, const espalhado &b)
    {
        espalhado r = a;
        r.elementos.insert(b.elementos.begin(), b.elementos.end());
        return r;
    }
    static ordenado de(const ordenado &a, const ordenado &b)
    {
        ordenado r(static_cast<int>(a.elementos.size() + b.elementos.size()));
        std::set_union(a.elementos.begin(), a.elementos.end(), b.elementos.begin(),
                       b.elementos.end(), std::back_inserter(r.elementos));
        return r;
    }
    // The library's order: a[0], b[0], a[1], b[1], ..., then the rest of the
    // longer one, each value where it comes first.
    static vetor_indexado de(const vetor_indexado &a, const vetor_indexado &b)
    {
        const std::size_t na = a.elementos.size();
        const std::size_t nb = b.elementos.size();
        vetor_indexado r(static_cast<int>(na + nb));
        std::unordered_set<int> postos(na + nb);
        const auto poe = [&](int x) {
            if (postos.insert(x).second)
                r.elementos.push_back(x);
        };
        for (std::size_t i = 0; i < na || i < nb; i++) {
            if (i < na)
                poe(a.elementos[i]);
            if (i < nb)
                poe(b.elementos[i]);
        }
        return r;
    }

    template <class S> static void mede(benchmark::State &estado)
    {
        metade_em_comum<S>(estado, [](const S &a, const S &b) { return de(a, b); });
    }
};

// The union of a set of m elements (0, 1 or 16) with one of n, the small set
// first or last; half of the small set's values are in the large one. Each
// should cost about what the union of two sets of n does, and grow as n.
template <int M, bool PequenoPrimeiro> struct uniao_com_pequeno {
    static constexpr const char *nome = M == 0            ? "uniao_vazio_e_n"
                                        : M == 1          ? "uniao_1_e_n"
                                        : PequenoPrimeiro ? "uniao_16_e_n"
                                                          : "uniao_n_e_16";
    template <class S> static void mede(benchmark::State &estado)
    {
        const int n = tamanho(estado);
        const S pequeno = monta<S>(valores(M, n - M / 2), M + 1);
        const S grande = monta<S>(valores(n), n + 1);
        const S &a = PequenoPrimeiro ? pequeno : grande;
        const S &b = PequenoPrimeiro ? grande : pequeno;
        for (auto _ : estado)
            benchmark::DoNotOptimize(uniao::de(a, b));
    }
};

// interseccao (EmB) and diferenca: the elements of a that are, or are not,
// in b.
template <bool EmB> struct filtro {
    static constexpr const char *nome = EmB ? "interseccao" : "diferenca";
    static biblioteca de(const biblioteca &a, const biblioteca &b)
    {
        return biblioteca(EmB ? interseccao_cjt(a.c, b.c) : diferenca_cjt(a.c, b.c));
    }
    // The sorted containers merge: std::set_intersection or std::set_difference.
    template <class C, class Saida> static void funde(const C &a, const C &b, Saida saida)
    {
        if constexpr (EmB)
            std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), saida);
        else
            std::set_difference(a.begin(), a.end(), b.begin(), b.end(), saida);
    }
    static arvore de(const arvore &a, const arvore &b)
    {
        arvore r(0);
        funde(a.elementos, b.elementos, std::inserter(r.elementos, r.elementos.end()));
        return r;
    }
    static espalhado de(const espalhado &a, const espalhado &b) { return filtra(a, b, EmB); }
    static ordenado de(const ordenado &a, const ordenado &b)
    {
        ordenado r(static_cast<int>(a.elementos.size()));
        funde(a.elementos, b.elementos, std::back_inserter(r.elementos));
        return r;
    }
    static vetor_indexado de(const vetor_indexado &a, const vetor_indexado &b)
    {
        return filtra(a, b, EmB);
    }

    template <class S> static void mede(benchmark::State &estado)
    {
        metade_em_comum<S>(estado, [](const S &a, const S &b) { return de(a, b); });
    }
};
using interseccao = filtro<true>;
using diferenca = filtro<false>;

// ==== inclusao, igualdade: relations that answer 1 ========================
// so that every element is looked at.

struct inclusao {
    static constexpr const char *nome = "inclusao";
    static bool de(const biblioteca &a, const biblioteca &b) { return contido_cjt(a.c, b.c) != 0; }
    static bool de(const arvore &a, const arvore &b)
    {
        return std::includes(b.elementos.begin(), b.elementos.end(), a.elementos.begin(),
                             a.elementos.end());
    }
    static bool de(const espalhado &a, const espalhado &b) { return todos_em(a, b); }
    static bool de(const ordenado &a, const ordenado &b)
    {
        return std::includes(b.elementos.begin(), b.elementos.end(), a.elementos.begin(),
                             a.elementos.end());
    }
    static bool de(const vetor_indexado &a, const vetor_indexado &b)
    {
        if (a.elementos.size() > b.elementos.size())
            return false;
        const std::unordered_set<int> indice(b.elementos.begin(), b.elementos.end());
        return std::all_of(a.elementos.begin(), a.elementos.end(),
                           [&](int x) { return indice.count(x) != 0; });
    }

    template <class S> static bool todos_em(const S &a, const S &b)
    {
        return std::all_of(a.elementos.begin(), a.elementos.end(),
                           [&](int x) { return pertence::de(b, x); });
    }

    // The first half of 0 .. n-1 in the whole of it.
    template <class S> static void mede(benchmark::State &estado)
    {
        const int n = tamanho(estado);
        std::vector<int> metade = valores(n);
        metade.resize(static_cast<std::size_t>(n / 2));
        const S a = monta<S>(metade, n + 1);
        const S b = monta<S>(valores(n), n + 1);
        for (auto _ : estado)
            benchmark::DoNotOptimize(de(a, b));
    }
};

struct igualdade {
    static constexpr const char *nome = "igualdade";
    static bool de(const biblioteca &a, const biblioteca &b)
    {
        return sao_iguais_cjt(a.c, b.c) != 0;
    }
    static bool de(const arvore &a, const arvore &b) { return a.elementos == b.elementos; }
    static bool de(const espalhado &a, const espalhado &b) { return a.elementos == b.elementos; }
    static bool de(const ordenado &a, const ordenado &b) { return a.elementos == b.elementos; }
    static bool de(const vetor_indexado &a, const vetor_indexado &b)
    {
        return a.elementos.size() == b.elementos.size() && inclusao::de(a, b);
    }

    // 0 .. n-1 against the same values inserted in reverse order.
    template <class S> static void mede(benchmark::State &estado)
    {
        const int n = tamanho(estado);
        std::vector<int> invertidos = valores(n);
        std::reverse(invertidos.begin(), invertidos.end());
        const S a = monta<S>(valores(n), n + 1);
        const S b = monta<S>(invertidos, n + 1);
        for (auto _ : estado)
            benchmark::DoNotOptimize(de(a, b));
    }
};

// ==== iteracao: the sum of the elements of a set of n, by a walk ==========

struct iteracao {
    static constexpr const char *nome = "iteracao";
    static long de(biblioteca &s)
    {
        long soma = 0;
        inicia_iterador_cjt(s.c);
        for (int x = 0; incrementa_iterador_cjt(s.c, &x);)
            soma += x;
        return soma;
    }
    template <class S> static long de(S &s)
    {
        return std::accumulate(s.elementos.begin(), s.elementos.end(), 0L);
    }

    template <class S> static void mede(benchmark::State &estado)
    {
        const int n = tamanho(estado);
        S s = monta<S>(valores(n), n + 1);
        for (auto _ : estado)
            benchmark::DoNotOptimize(de(s));
    }
};

// ==== retira_um_ate_esvaziar: n removals at random positions ==============

struct retira_um_ate_esvaziar {
    static constexpr const char *nome = "retira_um_ate_esvaziar";
    static int de(biblioteca &s) { return retira_um_elemento_cjt(s.c); }
    static int de(arvore &s) { return pelo_caminho(s.elementos); }
    static int de(espalhado &s) { return pelo_caminho(s.elementos); }
    static int de(ordenado &s) { return na_posicao(s.elementos); }

    // The element at a random position of a node-based container, which is
    // reached by walking to it.
    template <class C> static int pelo_caminho(C &elementos)
    {
        auto it = std::next(elementos.begin(), std::rand() % static_cast<int>(elementos.size()));
        const int x = *it;
        elementos.erase(it);
        return x;
    }

    static int na_posicao(std::vector<int> &elementos)
    {
        auto it = elementos.begin() + std::rand() % static_cast<int>(elementos.size());
        const int x = *it;
        elementos.erase(it);
        return x;
    }

    template <class S> static void mede(benchmark::State &estado)
    {
        const int n = tamanho(estado);
        std::srand(1);
        sobre_copias(estado, monta<S>(valores(n), n + 1), [n](S &s) {
            for (int k = 0; k < n; k++)
                benchmark::DoNotOptimize(de(s));
        });
    }
};

// ==== subconjunto_metade: n/2 elements of a set of n drawn at random ======

struct subconjunto_metade {
    static constexpr const char *nome = "subconjunto_metade";
    static biblioteca de(const biblioteca &s, int k) { return biblioteca(cria_subcjt_cjt(s.c, k)); }
    // The library's draws (sorteia), inserted in drawing order; no draw
    // where k takes every element.
    template <class S> static S de(const S &s, int k)
    {
        if (k >= static_cast<int>(s.elementos.size()))
            return copia::de(s);
        std::vector<int> disponiveis(s.elementos.begin(), s.elementos.end());
        S r(static_cast<int>(disponiveis.size()));
        for (int x : sorteia(disponiveis, k))
            insercao::de(r, x);
        return r;
    }

    template <class S> static void mede(benchmark::State &estado)
    {
        const int n = tamanho(estado);
        const S s = monta<S>(valores(n), n + 1);
        std::srand(1);
        for (auto _ : estado)
            benchmark::DoNotOptimize(de(s, n / 2));
    }
};

// ==== Registration ========================================================

// The containers that an operation is registered for.
template <class... S> struct conteineres {
};
using todos = conteineres<biblioteca, arvore, espalhado, ordenado>;
using todos_e_a_base = conteineres<biblioteca, arvore, espalhado, ordenado, linha_de_base>;
// The whole-set operations, beside vetor_indexado too.
using todos_e_o_indexado = conteineres<biblioteca, arvore, espalhado, ordenado, vetor_indexado>;

// Whether a benchmark's time is its whole loop, or only what it measures
// itself (the removals, without the fresh copy that each one starts from).
enum class tempo { do_laco, so_da_operacao };

// Op::nome/<S::nome>/n for each n up to ate.
template <class Op, class S> void registra_um(int ate, tempo t)
{
    const std::string nome = std::string(Op::nome) + "/" + S::nome;
    auto *b = benchmark::RegisterBenchmark(nome.c_str(), Op::template mede<S>);
    for (int n : tamanhos)
        if (n <= ate && n <= maior_n<S>)
            b->Arg(n);
    if (t == tempo::so_da_operacao)
        b->UseManualTime();
}

template <class Op, class... S>
void registra(conteineres<S...> /*lista*/, int ate, tempo t = tempo::do_laco)
{
    (registra_um<Op, S>(ate, t), ...);
}

} // namespace

int main(int argc, char **argv)
{
    // Whole-set operations to 65,536 elements; those of one element at a
    // time (and the plain copy) to 16,384.
    registra<insercao>(todos(), 16384);
    registra<pertence_acertos>(todos_e_a_base(), 16384);
    registra<pertence_erros>(todos_e_a_base(), 16384);
    registra<copia>(todos_e_a_base(), 16384);
    registra<copia_ordenada>(todos_e_a_base(), 65536);
    registra<copia_ordenada>(conteineres<vetor_indexado>(), 65536);
    registra<retirada>(todos(), 16384, tempo::so_da_operacao);
    registra<uniao>(todos_e_o_indexado(), 65536);
    registra<uniao_com_pequeno<0, true>>(conteineres<biblioteca, vetor_indexado>(), 65536);
    registra<uniao_com_pequeno<1, true>>(conteineres<biblioteca, vetor_indexado>(), 65536);
    registra<uniao_com_pequeno<16, true>>(conteineres<biblioteca, vetor_indexado>(), 65536);
    registra<uniao_com_pequeno<16, false>>(conteineres<biblioteca, vetor_indexado>(), 65536);
    registra<interseccao>(todos_e_o_indexado(), 65536);
    registra<diferenca>(todos_e_o_indexado(), 65536);
    registra<inclusao>(todos_e_o_indexado(), 65536);
    registra<igualdade>(todos_e_o_indexado(), 65536);
    registra<iteracao>(todos(), 16384);
    registra<retira_um_ate_esvaziar>(todos(), 16384, tempo::so_da_operacao);
    registra<subconjunto_metade>(todos_e_o_indexado(), 65536);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
