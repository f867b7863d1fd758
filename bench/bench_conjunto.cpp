// SPDX-License-Identifier: MIT
// What each operation costs as the set grows, beside the same work done with
// the standard containers, in one binary so that the ratios come from one
// run. Every benchmark is named operation/container/n, with n elements in a
// set of capacity n + 1; operation_densos is the same operation on dense
// values (valores.h says what the values and the inputs are).
//
// Each iteration takes the next of several different inputs, built before the
// loop and shared by every container (entradas in valores.h), so that no
// branch predictor learns one input: as many as hold 131,072 elements
// together, one from n = 131,072. What an operation consumes (the removals)
// is timed on a fresh copy of its input, the copy left out of the time.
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

#if CONJUNTO_COM_ABSL
#include <absl/container/flat_hash_set.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <type_traits>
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

// por_insercoes: the library's set made by cria_cjt and one insere_cjt a
// value, for a set made from an array.
struct por_insercoes {
    static constexpr const char *nome = "por_insercoes";
    biblioteca b;
    explicit por_insercoes(int max) : b(max) {}
};

// std_set and std_unordered_set: the same sets, each in its own order.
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

// vetor_ordenado: a sorted std::vector, with lower_bound and binary_search.
// For the whole-set operations it is the floor: std::set_union,
// set_intersection, set_difference, includes and == over two vectors sorted
// already, into a reserved vector, a plain merge that no set in insertion
// order can go below, since it must find the common values without that
// order; its sorted copy is a copy, its random subset std::sample, one pass.
struct ordenado {
    static constexpr const char *nome = "vetor_ordenado";
    std::vector<int> elementos;
    explicit ordenado(int max) { elementos.reserve(static_cast<std::size_t>(max)); }
};

#if CONJUNTO_COM_ABSL
// vetor_absl: the anchor, what a user writes instead for this library's very
// results, every array order included: a std::vector in insertion order, as
// the library's array, which each whole-set operation indexes with an
// absl::flat_hash_set of the operand that it looks values up in, reserved to
// its size (the union, of what it has placed so far); std::sort for the
// sorted copy, a partial Fisher-Yates shuffle of a copy for the random
// subset. It is timed for the whole-set operations and for a set made from
// an array.
struct vetor_absl {
    static constexpr const char *nome = "vetor_absl";
    std::vector<int> elementos;
    explicit vetor_absl(int max) { elementos.reserve(static_cast<std::size_t>(max)); }
};

using indice_absl = absl::flat_hash_set<int>;

// An index of v, reserved to its size.
indice_absl indexa(const std::vector<int> &v)
{
    indice_absl r;
    r.reserve(v.size());
    r.insert(v.begin(), v.end());
    return r;
}
#endif

// Every benchmark's sizes come from this list, up to a bound given at its
// registration and to the container's own: the node containers stop at
// 65,536, the baseline's quadratic copies at 16,384 (its sorted copy of
// 65,536 takes about ten seconds).
constexpr int maior_tamanho = 1048576;
constexpr std::array<int, 10> tamanhos{16,   20,    64,    256,    1024,
                                       4096, 16384, 65536, 262144, maior_tamanho};
template <class S> constexpr int maior_n = maior_tamanho;
template <> constexpr int maior_n<arvore> = 65536;
template <> constexpr int maior_n<espalhado> = 65536;
template <> constexpr int maior_n<linha_de_base> = 16384;
template <> constexpr int maior_n<por_insercoes> = 16384;

int tamanho(const benchmark::State &estado) { return static_cast<int>(estado.range(0)); }

// The inputs' numbers, one per iteration: 0, 1, ..., quantos - 1, 0, 1, ...
class rodizio {
  public:
    explicit rodizio(std::size_t quantos) : quantos_(quantos) {}
    std::size_t proxima()
    {
        const std::size_t r = vez_;
        if (++vez_ == quantos_)
            vez_ = 0;
        return r;
    }

  private:
    std::size_t quantos_;
    std::size_t vez_ = 0;
};

// Times f(i) for the inputs i in turn, one per iteration, after one call on
// the first input outside the time: a benchmark of one iteration (the
// largest sets) would time the first touch of fresh pages too, a quarter of
// the union's time at 1,048,576.
template <class F> void em_rodizio(benchmark::State &estado, std::size_t quantos, F f)
{
    if constexpr (std::is_void_v<decltype(f(0))>) {
        f(0);
        rodizio vez(quantos);
        for (auto _ : estado)
            f(vez.proxima());
    } else {
        benchmark::DoNotOptimize(f(0));
        rodizio vez(quantos);
        for (auto _ : estado)
            benchmark::DoNotOptimize(f(vez.proxima()));
    }
}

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
#if CONJUNTO_COM_ABSL
    // Only built, never timed; no input repeats a value.
    static void de(vetor_absl &s, int x) { s.elementos.push_back(x); }
#endif

    template <class S> static void mede(benchmark::State &estado);
};

// The set of capacity max that inserting v[0] .. v[n-1] in order makes.
template <class S> S monta(const int *v, int n, int max)
{
    S s(max);
    for (int i = 0; i < n; i++)
        insercao::de(s, v[i]);
    return s;
}

template <class S> void insercao::mede(benchmark::State &estado)
{
    const int n = tamanho(estado);
    const auto l = entradas(forma::um, faixa::espalhados, n);
    em_rodizio(estado, l->quantos(),
               [&](std::size_t i) { return monta<S>(l->parte(i, 0), n, n + 1); });
}

conjunto_t *registro(const biblioteca &s) { return s.c; }
conjunto_t *registro(const linha_de_base &s) { return s.b.c; }

// The same set as monta's, made before a benchmark's loop: the sorted vector
// sorts a copy of v, and the library's record is written as insere_cjt
// leaves it, the values being distinct, since insere_cjt's scans would take
// minutes to fill a set of 1,048,576.
template <class S> S constroi(const int *v, int n, int max)
{
    S s(max);
    if constexpr (std::is_same_v<S, biblioteca> || std::is_same_v<S, linha_de_base>) {
        conjunto_t *c = registro(s);
        std::copy(v, v + n, c->v);
        c->card = n;
    } else if constexpr (std::is_same_v<S, ordenado>) {
        s.elementos.assign(v, v + n);
        std::sort(s.elementos.begin(), s.elementos.end());
    } else {
        for (int i = 0; i < n; i++)
            insercao::de(s, v[i]);
    }
    return s;
}

// The sets of capacity max of list p of every input of l.
template <class S> std::vector<S> conjuntos(const lote &l, int p, int max)
{
    std::vector<S> r;
    r.reserve(l.quantos());
    for (std::size_t i = 0; i < l.quantos(); i++)
        r.push_back(constroi<S>(l.parte(i, p), l.tamanho(p), max));
    return r;
}

// Times f(a, b) on each input of l in turn, a the set of its list 0, of
// capacity max_a, and b that of its list 1, of capacity max_b.
template <class S, class F>
void sobre_pares(benchmark::State &estado, const lote &l, int max_a, int max_b, F f)
{
    const std::vector<S> as = conjuntos<S>(l, 0, max_a);
    const std::vector<S> bs = conjuntos<S>(l, 1, max_b);
    em_rodizio(estado, l.quantos(), [&](std::size_t i) { return f(as[i], bs[i]); });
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

    // Looks up in each set of n the n values of its input's list 1 (its own,
    // in another order) or 2 (none of its own).
    template <class S> static void procura(benchmark::State &estado, bool acertos)
    {
        const int n = tamanho(estado);
        const auto l = entradas(forma::busca, faixa::espalhados, n);
        const std::vector<S> cs = conjuntos<S>(*l, 0, n + 1);
        em_rodizio(estado, l->quantos(), [&](std::size_t i) {
            const int *busca = l->parte(i, acertos ? 1 : 2);
            for (int k = 0; k < n; k++)
                benchmark::DoNotOptimize(de(cs[i], busca[k]));
        });
    }
};

struct pertence_acertos {
    static constexpr const char *nome = "pertence_acertos";
    template <class S> static void mede(benchmark::State &estado)
    {
        pertence::procura<S>(estado, true);
    }
};

struct pertence_erros {
    static constexpr const char *nome = "pertence_erros";
    template <class S> static void mede(benchmark::State &estado)
    {
        pertence::procura<S>(estado, false);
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
        const auto l = entradas(forma::um, faixa::espalhados, n);
        const std::vector<S> cs = conjuntos<S>(*l, 0, n + 1);
        em_rodizio(estado, l->quantos(), [&](std::size_t i) { return de(cs[i]); });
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
#if CONJUNTO_COM_ABSL
    static std::vector<int> de(const vetor_absl &s) { return ordena(s.elementos); }
#endif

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

    template <class S> static void mede(benchmark::State &estado, faixa f = faixa::espalhados)
    {
        const int n = tamanho(estado);
        const auto l = entradas(forma::um, f, n);
        const std::vector<S> cs = conjuntos<S>(*l, 0, n + 1);
        em_rodizio(estado, l->quantos(), [&](std::size_t i) { return de(cs[i]); });
    }
};

// Times only what f(s, i) does to a fresh copy s of each set of cs in turn,
// i its input's number; f may consume s.
template <class S, class F>
void sobre_copias(benchmark::State &estado, const std::vector<S> &cs, F f)
{
    rodizio vez(cs.size());
    for (auto _ : estado) {
        const std::size_t i = vez.proxima();
        S fresca = copia::de(cs[i]);
        auto inicio = std::chrono::steady_clock::now();
        f(fresca, i);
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

    // The values of each set removed in the order of its input's list 1.
    template <class S> static void mede(benchmark::State &estado)
    {
        const int n = tamanho(estado);
        const auto l = entradas(forma::iguais, faixa::espalhados, n);
        sobre_copias(estado, conjuntos<S>(*l, 0, n + 1), [&](S &s, std::size_t i) {
            const int *ordem = l->parte(i, 1);
            for (int k = 0; k < n; k++)
                de(s, ordem[k]);
        });
    }
};

// ==== uniao, interseccao, diferenca: two sets of n, half of each shared ===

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

#if CONJUNTO_COM_ABSL
// The same for vetor_absl, through an index of b made for the call.
vetor_absl filtra(const vetor_absl &a, const vetor_absl &b, bool em_b)
{
    const indice_absl indice = indexa(b.elementos);
    vetor_absl r(static_cast<int>(a.elementos.size()));
    for (int x : a.elementos)
        if (indice.contains(x) == em_b)
            r.elementos.push_back(x);
    return r;
}
#endif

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
#if CONJUNTO_COM_ABSL
    // The library's order: a[0], b[0], a[1], b[1], ..., then the rest of the
    // longer one, each value where it comes first.
    static vetor_absl de(const vetor_absl &a, const vetor_absl &b)
    {
        const std::size_t na = a.elementos.size();
        const std::size_t nb = b.elementos.size();
        vetor_absl r(static_cast<int>(na + nb));
        indice_absl postos;
        postos.reserve(na + nb);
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
#endif

    template <class S> static void mede(benchmark::State &estado, faixa f = faixa::espalhados)
    {
        const int n = tamanho(estado);
        sobre_pares<S>(estado, *entradas(forma::dois, f, n), n + 1, n + 1,
                       [](const S &a, const S &b) { return de(a, b); });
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
        sobre_pares<S>(estado, *entradas(forma::pequeno, faixa::espalhados, n, M), M + 1, n + 1,
                       [](const S &pequeno, const S &grande) {
                           return PequenoPrimeiro ? uniao::de(pequeno, grande)
                                                  : uniao::de(grande, pequeno);
                       });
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
#if CONJUNTO_COM_ABSL
    static vetor_absl de(const vetor_absl &a, const vetor_absl &b) { return filtra(a, b, EmB); }
#endif

    template <class S> static void mede(benchmark::State &estado, faixa f = faixa::espalhados)
    {
        const int n = tamanho(estado);
        sobre_pares<S>(estado, *entradas(forma::dois, f, n), n + 1, n + 1,
                       [](const S &a, const S &b) { return de(a, b); });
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
#if CONJUNTO_COM_ABSL
    static bool de(const vetor_absl &a, const vetor_absl &b)
    {
        if (a.elementos.size() > b.elementos.size())
            return false;
        const indice_absl indice = indexa(b.elementos);
        return std::all_of(a.elementos.begin(), a.elementos.end(),
                           [&](int x) { return indice.contains(x); });
    }
#endif

    template <class S> static bool todos_em(const S &a, const S &b)
    {
        return std::all_of(a.elementos.begin(), a.elementos.end(),
                           [&](int x) { return pertence::de(b, x); });
    }

    // n/2 of the values of a set of n, in another order, in that set.
    template <class S> static void mede(benchmark::State &estado, faixa f = faixa::espalhados)
    {
        const int n = tamanho(estado);
        sobre_pares<S>(estado, *entradas(forma::metade_em, f, n), n + 1, n + 1,
                       [](const S &a, const S &b) { return de(a, b); });
    }
};

// Inclusion answered at the first element: n values that a set of n lacks, in that set.
struct inclusao_cedo {
    static constexpr const char *nome = "inclusao_cedo";
    template <class S> static void mede(benchmark::State &estado)
    {
        const int n = tamanho(estado);
        const auto l = entradas(forma::busca, faixa::espalhados, n);
        const std::vector<S> fora = conjuntos<S>(*l, 2, n + 1);
        const std::vector<S> todos = conjuntos<S>(*l, 0, n + 1);
        em_rodizio(estado, l->quantos(),
                   [&](std::size_t i) { return inclusao::de(fora[i], todos[i]); });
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
#if CONJUNTO_COM_ABSL
    static bool de(const vetor_absl &a, const vetor_absl &b)
    {
        return a.elementos.size() == b.elementos.size() && inclusao::de(a, b);
    }
#endif

    // A set of n against the same values in another order.
    template <class S> static void mede(benchmark::State &estado, faixa f = faixa::espalhados)
    {
        const int n = tamanho(estado);
        sobre_pares<S>(estado, *entradas(forma::iguais, f, n), n + 1, n + 1,
                       [](const S &a, const S &b) { return de(a, b); });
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
        const auto l = entradas(forma::um, faixa::espalhados, n);
        std::vector<S> cs = conjuntos<S>(*l, 0, n + 1);
        em_rodizio(estado, l->quantos(), [&](std::size_t i) { return de(cs[i]); });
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
        const auto l = entradas(forma::um, faixa::espalhados, n);
        std::srand(1);
        sobre_copias(estado, conjuntos<S>(*l, 0, n + 1), [n](S &s, std::size_t /*i*/) {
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
    // The floor: std::sample, which walks the sorted vector once and keeps
    // its order.
    static ordenado de(const ordenado &s, int k)
    {
        static std::mt19937 gerador(1);
        ordenado r(static_cast<int>(s.elementos.size()));
        std::sample(s.elementos.begin(), s.elementos.end(), std::back_inserter(r.elementos),
                    std::max(k, 0), gerador);
        return r;
    }
#if CONJUNTO_COM_ABSL
    // A partial Fisher-Yates shuffle of a copy, with rand() as the library
    // draws: the first k positions take k elements drawn from the rest, in
    // drawing order.
    static vetor_absl de(const vetor_absl &s, int k)
    {
        vetor_absl r(static_cast<int>(s.elementos.size()));
        r.elementos = s.elementos;
        const int n = static_cast<int>(r.elementos.size());
        if (k >= n)
            return r;
        const auto posicao = [](int i) { return static_cast<std::size_t>(i); };
        for (int i = 0; i < k; i++)
            std::swap(r.elementos[posicao(i)], r.elementos[posicao(i + std::rand() % (n - i))]);
        r.elementos.resize(posicao(std::max(k, 0)));
        return r;
    }
#endif

    template <class S> static void mede(benchmark::State &estado)
    {
        const int n = tamanho(estado);
        const auto l = entradas(forma::um, faixa::espalhados, n);
        const std::vector<S> cs = conjuntos<S>(*l, 0, n + 1);
        std::srand(1);
        em_rodizio(estado, l->quantos(), [&](std::size_t i) { return de(cs[i], n / 2); });
    }
};

// ==== de_vetor: a set made from an array of n values, a tenth repeated ====
// Each value is kept where it first comes, in a set of capacity n.

struct de_vetor {
    static constexpr const char *nome = "de_vetor";
    template <class S> static S de(const int *v, int n);

    template <class S> static void mede(benchmark::State &estado)
    {
        const int n = tamanho(estado);
        const auto l = entradas(forma::repetidos, faixa::espalhados, n);
        em_rodizio(estado, l->quantos(), [&](std::size_t i) { return de<S>(l->parte(i, 0), n); });
    }
};

// The library's one call.
template <> biblioteca de_vetor::de<biblioteca>(const int *v, int n)
{
    return biblioteca(cria_de_vetor_cjt(n, v, n));
}

// The same set made as a program without cria_de_vetor_cjt makes it.
template <> por_insercoes de_vetor::de<por_insercoes>(const int *v, int n)
{
    por_insercoes r(n);
    for (int i = 0; i < n; i++)
        insere_cjt(r.b.c, v[i]);
    return r;
}

// The same, on the first 256 inputs only, which stay in the caches.
struct de_vetor_quente {
    static constexpr const char *nome = "de_vetor_quente";
    static constexpr std::size_t quentes = 256;
    template <class S> static void mede(benchmark::State &estado)
    {
        const int n = tamanho(estado);
        const auto l = entradas(forma::repetidos, faixa::espalhados, n);
        em_rodizio(estado, std::min(l->quantos(), quentes),
                   [&](std::size_t i) { return de_vetor::de<S>(l->parte(i, 0), n); });
    }
};

#if CONJUNTO_COM_ABSL
// The anchor: the vector, and its index reserved to n, filled together.
template <> vetor_absl de_vetor::de<vetor_absl>(const int *v, int n)
{
    vetor_absl r(n);
    indice_absl vistos;
    vistos.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; i++)
        if (vistos.insert(v[i]).second)
            r.elementos.push_back(v[i]);
    return r;
}
#endif

// ==== Registration ========================================================

// The containers that an operation is registered for.
template <class... S> struct conteineres {
};
template <class A, class B> struct juntos;
template <class... A, class... B> struct juntos<conteineres<A...>, conteineres<B...>> {
    using lista = conteineres<A..., B...>;
};
#if CONJUNTO_COM_ABSL
using a_ancora = conteineres<vetor_absl>;
#else
using a_ancora = conteineres<>;
#endif
// The containers L, and the abseil anchor where abseil was found.
template <class L> using e_a_ancora = typename juntos<L, a_ancora>::lista;

using todos = conteineres<biblioteca, arvore, espalhado, ordenado>;
using todos_e_a_base = conteineres<biblioteca, arvore, espalhado, ordenado, linha_de_base>;
// The whole-set operations, beside the anchor too.
using todos_e_a_ancora = e_a_ancora<todos>;
// The dense values: the library, the floor and the anchor.
using o_piso_e_a_ancora = e_a_ancora<conteineres<biblioteca, ordenado>>;

// Whether a benchmark's time is its whole loop, or only what it measures
// itself (the removals, without the fresh copy that each one starts from).
enum class tempo { do_laco, so_da_operacao };

// Op::nome[_densos]/<S::nome>/n for each n up to ate.
template <class Op, class S, faixa F> void registra_um(int ate, tempo t)
{
    const std::string nome =
        std::string(Op::nome) + (F == faixa::densos ? "_densos" : "") + "/" + S::nome;
    benchmark::internal::Benchmark *b = nullptr;
    if constexpr (F == faixa::densos)
        b = benchmark::RegisterBenchmark(nome.c_str(),
                                         [](benchmark::State &e) { Op::template mede<S>(e, F); });
    else
        b = benchmark::RegisterBenchmark(nome.c_str(),
                                         [](benchmark::State &e) { Op::template mede<S>(e); });
    for (int n : tamanhos)
        if (n <= ate && n <= maior_n<S>)
            b->Arg(n);
    if (t == tempo::so_da_operacao)
        b->UseManualTime();
}

// Op over each container of the list (none: the anchor without abseil).
template <class Op, faixa F = faixa::espalhados, class... S>
void registra(conteineres<S...> /*lista*/, [[maybe_unused]] int ate,
              [[maybe_unused]] tempo t = tempo::do_laco)
{
    (registra_um<Op, S, F>(ate, t), ...);
}

// Takes --ate=N out of the arguments: the largest n registered, all of them
// if it is absent, so that a short run can leave out the largest inputs. 0
// where N is not a positive number.
int tamanho_maximo(int &argc, char **argv)
{
    const char *opcao = "--ate=";
    const std::size_t comprimento = std::strlen(opcao);
    int maximo = maior_tamanho;
    int ficam = 1;
    for (int i = 1; i < argc; i++) {
        if (std::strncmp(argv[i], opcao, comprimento) == 0) {
            char *fim = nullptr;
            const long n = std::strtol(argv[i] + comprimento, &fim, 10);
            maximo = *fim == '\0' && n > 0 && n <= maior_tamanho ? static_cast<int>(n) : 0;
        } else {
            argv[ficam++] = argv[i];
        }
    }
    argc = ficam;
    return maximo;
}

} // namespace

int main(int argc, char **argv)
{
    heap_assentado();
    const int ate = tamanho_maximo(argc, argv);
    if (ate == 0) {
        std::fprintf(stderr, "%s: --ate=N takes a size from 1 to %d\n", argv[0], maior_tamanho);
        return 1;
    }
    // Whole-set operations to 1,048,576 elements (the node containers to
    // 65,536); those of one element at a time (and the plain copy) to 16,384.
    const int inteiras = ate;
    const int um_a_um = std::min(16384, ate);
    constexpr auto densos = faixa::densos;
    registra<insercao>(todos(), um_a_um);
    registra<pertence_acertos>(todos_e_a_base(), um_a_um);
    registra<pertence_erros>(todos_e_a_base(), um_a_um);
    registra<copia>(todos_e_a_base(), um_a_um);
    registra<copia_ordenada>(e_a_ancora<todos_e_a_base>(), inteiras);
    registra<copia_ordenada, densos>(o_piso_e_a_ancora(), inteiras);
    registra<retirada>(todos(), um_a_um, tempo::so_da_operacao);
    // Those that share their inputs one after the other, so that each
    // input is made once for all of them.
    registra<uniao>(todos_e_a_ancora(), inteiras);
    registra<interseccao>(todos_e_a_ancora(), inteiras);
    registra<diferenca>(todos_e_a_ancora(), inteiras);
    registra<uniao, densos>(o_piso_e_a_ancora(), inteiras);
    registra<interseccao, densos>(o_piso_e_a_ancora(), inteiras);
    registra<diferenca, densos>(o_piso_e_a_ancora(), inteiras);
    registra<uniao_com_pequeno<0, true>>(e_a_ancora<conteineres<biblioteca>>(), inteiras);
    registra<uniao_com_pequeno<1, true>>(e_a_ancora<conteineres<biblioteca>>(), inteiras);
    registra<uniao_com_pequeno<16, true>>(e_a_ancora<conteineres<biblioteca>>(), inteiras);
    registra<uniao_com_pequeno<16, false>>(e_a_ancora<conteineres<biblioteca>>(), inteiras);
    registra<inclusao>(todos_e_a_ancora(), inteiras);
    registra<inclusao, densos>(o_piso_e_a_ancora(), inteiras);
    registra<inclusao_cedo>(e_a_ancora<conteineres<biblioteca>>(), inteiras);
    registra<igualdade>(todos_e_a_ancora(), inteiras);
    registra<igualdade, densos>(o_piso_e_a_ancora(), inteiras);
    registra<iteracao>(todos(), um_a_um);
    registra<retira_um_ate_esvaziar>(todos(), um_a_um, tempo::so_da_operacao);
    registra<subconjunto_metade>(todos_e_a_ancora(), inteiras);
    registra<de_vetor>(e_a_ancora<conteineres<biblioteca, por_insercoes>>(), inteiras);
    registra<de_vetor_quente>(conteineres<biblioteca, por_insercoes>(), um_a_um);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
