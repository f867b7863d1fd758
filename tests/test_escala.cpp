// SPDX-License-Identifier: MIT
// The whole-set operations on sets of every size from empty to thousands of
// elements, against the model: the library changes its way of computing them
// as sets grow, and every way must give the same sets, answers and draws. The
// sizes come in runs around the places where that happens; the values take
// every shape that a sort by bytes can meet. Then every allocation of those
// operations on large sets, failed in turn, and the set made from an array.
#include "apoio.h"
#include "constantes_da_biblioteca.h"
#include "falha_malloc.h"
#include "modelo.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

using modelo::cjt_modelo;

namespace b = biblioteca;

// From this many values that it may take, min(n, max), the set made from an
// array places them through a table of those placed.
constexpr int vetor_em_tabela_desde = static_cast<int>(b::VETOR_EM_TABELA_DESDE);

// The sizes at which the library may change its way, and why, from its own
// constants; the tests take the run of sizes around each. A table pays for
// two sets when card1 card2 >= k (card1 + card2): from 2k each when they are
// alike, and from 1.5k and 3k for a set and one twice its size.
const long long limiares[] = {
    b::ORDENA_POR_POSTO_DESDE,      // the short sorted copy by ranks, below it by insertion
    b::BUSCAS_ANTES_DO_INDICE,      // the lookups that inclusion makes before it builds an index
    b::VETOR_EM_TABELA_DESDE,       // the set made from an array through a table
    2 * b::INDICE_UNIAO_DESDE,      // the union's hash table, two sets of the same size
    b::UNIAO_CURTA_ATE,             // the union's scans of the longer for the shorter's values
    b::ORDENA_POR_DIGITOS_DESDE,    // the sort by bytes of the sorted copy
    2 * b::INDICE_FILTROS_DESDE,    // the hash table of intersection and difference
    2 * b::INDICE_RELACOES_DESDE,   // the relations' hash table, two sets of the same size
    3 * b::INDICE_RELACOES_DESDE,   // the relations' hash table, a set and one twice its size
    b::QUATRO_A_UM_DESDE_CASAS / 2, // tables of that many values searched four slots a step
    b::SORTEIO_EM_ARVORE_DESDE,     // the subset drawn through lines of counts of the positions
    1LL << b::BITS_DOS_GRUPOS,      // the subset's draws: a group of positions full, and one more
};

// Every size within two of a threshold, a few between them, and large ones.
std::vector<int> tamanhos()
{
    std::vector<int> r = {0, 1, 7, 50, 100, 180, 400, 1000, 2500, 4096, 5000};
    for (long long limiar : limiares)
        for (auto n = static_cast<int>(limiar) - 2; n <= limiar + 2; n++)
            r.push_back(n);
    return r;
}

// The shapes of the values: which of their bytes differ from one value to the
// next decides how many passes a sort by bytes makes, and the sign bit and the
// ends of the int range are where a key can go wrong.
enum class forma { densos, espalhados, altos, negativos_pequenos, extremos };
const forma formas[] = {forma::densos, forma::espalhados, forma::altos, forma::negativos_pequenos,
                        forma::extremos};
const char *nome(forma f)
{
    switch (f) {
    case forma::densos:
        return "dense";
    case forma::espalhados:
        return "spread";
    case forma::altos:
        return "high bytes only";
    case forma::negativos_pequenos:
        return "small, both signs";
    default:
        return "int extremes";
    }
}

// The k-th of a family of distinct values of shape f, shuffled by k's bits.
int valor(forma f, int k)
{
    const auto u = static_cast<std::uint32_t>(k);
    switch (f) {
    case forma::densos:
        return k;
    case forma::espalhados:
        return static_cast<int>(u * 2654435761U); // odd multiplier: distinct for distinct k
    case forma::altos:
        return static_cast<int>(((u << 20) | (u >> 12)) ^ 0x5A000000U); // a rotation: distinct
    case forma::negativos_pequenos:
        return (k % 2 == 0 ? 1 : -1) * (k / 2) - (k % 2);
    default:
        return k % 2 == 0 ? INT_MIN + k / 2 : INT_MAX - k / 2;
    }
}

// n values of shape f from the family, starting at its desde-th, in an order
// drawn from semente.
std::vector<int> valores(forma f, int n, int desde, unsigned semente)
{
    std::vector<int> v;
    v.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; k++)
        v.push_back(valor(f, desde + k));
    std::shuffle(v.begin(), v.end(), std::mt19937(semente));
    return v;
}

// A set and its model with the same elements, capacity max.
struct dupla {
    cjt real;
    cjt_modelo m;
};

// The set of capacity max that inserting the distinct values v in order makes,
// made without the scans of one insertion after another, which would take
// most of these tests' time.
cjt cria_distintos(int max, const std::vector<int> &v)
{
    std::vector<int> ordenados = v;
    std::sort(ordenados.begin(), ordenados.end());
    EXPECT_EQ(std::adjacent_find(ordenados.begin(), ordenados.end()), ordenados.end())
        << "repeated values";
    cjt c(cria_cjt(max));
    std::copy(v.begin(), v.end(), c->v);
    c->card = static_cast<int>(v.size());
    return c;
}

dupla cria(int max, const std::vector<int> &v, int ptr)
{
    dupla d{cria_distintos(max, v), cjt_modelo{max, v, 0}};
    d.real->ptr = ptr;
    d.m.ptr = ptr;
    return d;
}

retrato de(const cjt_modelo &m) { return {m.max, m.tamanho(), m.ptr, m.v}; }

// Every whole-set operation of c1 and c2 against the model, operands unchanged.
void confere_operacoes(const dupla &c1, const dupla &c2)
{
    const retrato antes1 = retrata(c1.real.get());
    const retrato antes2 = retrata(c2.real.get());
    conjunto_t *a = c1.real.get();
    conjunto_t *b = c2.real.get();
    const std::pair<const char *, conjunto_t *(*)(conjunto_t *, conjunto_t *)> construtores[] = {
        {"uniao_cjt", uniao_cjt},
        {"interseccao_cjt", interseccao_cjt},
        {"diferenca_cjt", diferenca_cjt}};
    const cjt_modelo esperados[] = {modelo::uniao(c1.m, c2.m), modelo::interseccao(c1.m, c2.m),
                                    modelo::diferenca(c1.m, c2.m)};
    for (std::size_t k = 0; k < 3; k++) {
        cjt r(construtores[k].second(a, b));
        ASSERT_NE(r, nullptr) << construtores[k].first;
        EXPECT_TRUE(mesmo_retrato(retrata(r.get()), de(esperados[k]))) << construtores[k].first;
    }
    EXPECT_EQ(contido_cjt(a, b), modelo::contido(c1.m, c2.m) ? 1 : 0) << "contido_cjt";
    EXPECT_EQ(sao_iguais_cjt(a, b), modelo::iguais(c1.m, c2.m) ? 1 : 0) << "sao_iguais_cjt";
    EXPECT_TRUE(mesmo_retrato(retrata(a), antes1)) << "c1 changed";
    EXPECT_TRUE(mesmo_retrato(retrata(b), antes2)) << "c2 changed";
}

// Each size of the first operand against each size of the second, with half of
// the smaller one shared, in each shape; c1 with and without room for the
// whole union.
TEST(Escala, DoisConjuntosDeCadaTamanho)
{
    const std::vector<int> ns = tamanhos();
    const std::vector<int> segundos = {0, 1, 16, 17, 100, 130, 257, 1000, 4096};
    unsigned semente = 1;
    for (forma f : formas)
        for (int n1 : ns)
            for (int n2 : segundos) {
                if (n1 > 1000 && n2 > 1000 && f != forma::espalhados)
                    continue; // the largest pairs once: the model is quadratic
                SCOPED_TRACE(std::string(nome(f)) + ", card1 = " + std::to_string(n1) +
                             ", card2 = " + std::to_string(n2));
                const int comum = std::min(n1, n2) / 2;
                const std::vector<int> v1 = valores(f, n1, 0, semente++);
                const std::vector<int> v2 = valores(f, n2, n1 - comum, semente++);
                const int folga = semente % 2 == 0 ? 0 : n2;
                confere_operacoes(cria(n1 + folga, v1, 1), cria(n2 + 1, v2, 2));
                confere_operacoes(cria(n2 + folga, v2, 3), cria(n1 + 1, v1, 0));
                if (HasFatalFailure())
                    return;
            }
}

// A set with itself, with a copy of itself, with itself reversed, with a
// subset and a superset of itself, and with a disjoint set of its size.
// caso(f, n) for each shape f and each size n, under a trace that names them,
// up to the first fatal failure.
template <class Caso> void cada_forma_e_tamanho(Caso caso)
{
    for (forma f : formas)
        for (int n : tamanhos()) {
            SCOPED_TRACE(std::string(nome(f)) + ", n = " + std::to_string(n));
            caso(f, n);
            if (testing::Test::HasFatalFailure())
                return;
        }
}

TEST(Escala, ConjuntoComEleProprioEComParentes)
{
    unsigned semente = 100;
    cada_forma_e_tamanho([&](forma f, int n) {
        std::vector<int> v = valores(f, n + n / 3, 0, semente++);
        std::vector<int> tudo = v;
        v.resize(static_cast<std::size_t>(n));
        std::vector<int> invertido(v.rbegin(), v.rend());
        const dupla c = cria(n, v, 1);
        confere_operacoes(c, c);
        confere_operacoes(c, cria(n, v, 0));
        confere_operacoes(c, cria(n, invertido, 0));
        confere_operacoes(c, cria(n + n / 3, tudo, 0));
        confere_operacoes(cria(n + n / 3, tudo, 0), c);
        confere_operacoes(c, cria(n, valores(f, n, n + n / 3, semente++), 0));
    });
}

TEST(Escala, CopiaOrdenadaDeCadaTamanhoEForma)
{
    unsigned semente = 200;
    cada_forma_e_tamanho([&](forma f, int n) {
        std::vector<int> v = valores(f, n, 0, semente++);
        for (bool crescente : {false, true}) {
            if (crescente)
                std::sort(v.begin(), v.end());
            const dupla c = cria(n + 2, v, 3);
            const retrato antes = retrata(c.real.get());
            cjt ord(ordena_cjt(c.real.get()));
            ASSERT_NE(ord, nullptr);
            EXPECT_TRUE(mesmo_retrato(retrata(ord.get()), de(modelo::ordena(c.m))));
            EXPECT_TRUE(mesmo_retrato(retrata(c.real.get()), antes)) << "the operand changed";
        }
    });
}

// The subset draws exactly what the model draws, and as many times: the value
// that rand gives next is the same after both.
TEST(Escala, SubconjuntoDeCadaTamanhoSorteiaComoOModelo)
{
    unsigned semente = 300;
    // Sizes 2^k and 2^k + 1: a block of 64 positions full and one more, and
    // so for a group of 32 blocks and for some numbers of groups.
    std::vector<int> ns = tamanhos();
    ns.insert(ns.end(), {64, 65, 2048, 2049, 4097, 8193, 16384, 16385});
    for (int n : ns) {
        const dupla c = cria(n + 1, valores(forma::espalhados, n, 0, semente), 2);
        const retrato antes = retrata(c.real.get());
        for (int k : {-1, 0, 1, 2, n / 3, n / 2, n - 2, n - 1, n, n + 1}) {
            SCOPED_TRACE("card = " + std::to_string(n) + ", n = " + std::to_string(k));
            std::srand(++semente);
            const cjt_modelo esperado = modelo::subconjunto(c.m, k, semente);
            const int proximo_do_modelo = std::rand();
            std::srand(semente);
            cjt sub(cria_subcjt_cjt(c.real.get(), k));
            const int proximo = std::rand();
            ASSERT_NE(sub, nullptr);
            EXPECT_TRUE(mesmo_retrato(retrata(sub.get()), de(esperado)));
            EXPECT_EQ(proximo, proximo_do_modelo) << "a different number of draws";
            EXPECT_TRUE(mesmo_retrato(retrata(c.real.get()), antes)) << "the operand changed";
        }
    }
}

// The draws of sorteia (sorteio.h), each position found in a Fenwick tree of
// those not yet drawn instead of erased from a vector: the model's draws in
// O(log n) each, for sets on which its erasures would take minutes.
std::vector<int> sorteia_por_arvore(const std::vector<int> &disponiveis, int n)
{
    const std::size_t m = disponiveis.size();
    // arvore[i] counts the positions not drawn among i - lowbit(i) + 1 .. i
    // (from 1), all of them at first.
    std::vector<int> arvore(m + 1, 0);
    for (std::size_t i = 1; i <= m; i++) {
        arvore[i]++;
        const std::size_t pai = i + (i & (~i + 1));
        if (pai <= m)
            arvore[pai] += arvore[i];
    }
    std::size_t maior_passo = 1;
    while (maior_passo <= m / 2)
        maior_passo *= 2;
    std::vector<int> sorteados;
    for (int k = 0; k < n && static_cast<std::size_t>(k) < m; k++) {
        int posto = std::rand() % (static_cast<int>(m) - k);
        // The last i whose positions 1 .. i hold no more than posto not drawn.
        std::size_t i = 0;
        for (std::size_t passo = maior_passo; passo > 0; passo /= 2)
            if (i + passo <= m && arvore[i + passo] <= posto) {
                i += passo;
                posto -= arvore[i];
            }
        sorteados.push_back(disponiveis[i]);
        for (std::size_t j = i + 1; j <= m; j += j & (~j + 1))
            arvore[j]--;
    }
    return sorteados;
}

// The tree draws what the model draws, with as many values of rand.
TEST(Escala, SorteioPorArvoreComoOModelo)
{
    unsigned semente = 400;
    for (int n : {1, 2, 3, 64, 65, 100, 2049}) {
        const cjt_modelo c{n + 1, valores(forma::espalhados, n, 0, semente), 0};
        for (int k : {0, 1, n / 2, n - 1, n, n + 5}) {
            SCOPED_TRACE("card = " + std::to_string(n) + ", n = " + std::to_string(k));
            const cjt_modelo esperado = modelo::subconjunto(c, std::min(k, n - 1), ++semente);
            const int proximo_do_modelo = std::rand();
            std::srand(semente);
            EXPECT_EQ(sorteia_por_arvore(c.v, std::min(k, n - 1)), esperado.v);
            EXPECT_EQ(std::rand(), proximo_do_modelo) << "a different number of draws";
        }
    }
}

// Sets of 2^k and 2^k + 1 elements where the subset's draws take one more
// line of counts: 32 groups of 2048 positions fill a line, and 16 lines of
// 65,536 positions fill one; the largest near a million elements.
struct caso_subconjunto_grande : caso_nomeado<caso_subconjunto_grande> {
    int n;
};
class SubconjuntoGrande : public testing::TestWithParam<caso_subconjunto_grande> {};

TEST_P(SubconjuntoGrande, SorteiaComoAArvore)
{
    const caso_subconjunto_grande &p = GetParam();
    const int n = p.n;
    const dupla c = cria(n + 1, valores(forma::espalhados, n, 0, static_cast<unsigned>(n)), 1);
    const retrato antes = retrata(c.real.get());
    unsigned semente = 500;
    for (int k : {1, n / 2, n - 1}) {
        SCOPED_TRACE("n = " + std::to_string(k));
        std::srand(++semente);
        const cjt_modelo esperado{n + 1, sorteia_por_arvore(c.m.v, k), 0};
        const int proximo_da_arvore = std::rand();
        std::srand(semente);
        cjt sub(cria_subcjt_cjt(c.real.get(), k));
        const int proximo = std::rand();
        ASSERT_NE(sub, nullptr);
        EXPECT_TRUE(mesmo_retrato(retrata(sub.get()), de(esperado)));
        EXPECT_EQ(proximo, proximo_da_arvore) << "a different number of draws";
    }
    EXPECT_TRUE(mesmo_retrato(retrata(c.real.get()), antes)) << "the operand changed";
}

constexpr int linha_de_grupos = (1 << b::BITS_DOS_GRUPOS) * b::FILHOS_CURTOS;
constexpr int linha_de_linhas = linha_de_grupos * b::FILHOS_LONGOS;
INSTANTIATE_TEST_SUITE_P(
    Tamanhos, SubconjuntoGrande,
    testing::Values(caso_subconjunto_grande{{"uma_linha_de_grupos"}, linha_de_grupos},
                    caso_subconjunto_grande{{"duas_linhas_de_grupos"}, linha_de_grupos + 1},
                    caso_subconjunto_grande{{"uma_linha_de_linhas"}, linha_de_linhas},
                    caso_subconjunto_grande{{"duas_linhas_de_linhas"}, linha_de_linhas + 1}),
    caso_subconjunto_grande::nome_do_teste);

// ---- Allocation failures on large sets

// Each block that the armed seam has handed out, with the number of its call.
std::vector<std::pair<const void *, long>> &entregues()
{
    static std::vector<std::pair<const void *, long>> blocos;
    return blocos;
}
void anota(long chamada, void *bloco) { entregues().emplace_back(bloco, chamada); }

// The calls that made the given blocks, the latest for each address.
std::vector<long> chamadas_de(const std::vector<const void *> &blocos)
{
    std::vector<long> r;
    for (const void *b : blocos) {
        const auto &e = entregues();
        auto achou =
            std::find_if(e.rbegin(), e.rend(), [b](const auto &p) { return p.first == b; });
        if (achou != e.rend())
            r.push_back(achou->second);
    }
    return r;
}

// An operation run with nothing failing, then with each of its allocations
// failing alone, and with every allocation from each one on failing. Only the
// blocks of the set that it makes may fail it: a run in which one of them
// failed gives nothing and keeps no block; every other run gives what the
// sound run gave and keeps only its result's blocks, whatever scratch it was
// refused. Returns how many runs with one allocation failing gave the result.
template <class Resultado, class Roda> int falha_cada_alocacao(Roda roda, const char *o_que)
{
    entregues().clear();
    falha_malloc::observa({anota, nullptr});
    falha_malloc::arma(0);
    Resultado sao = roda();
    falha_malloc::desarma();
    falha_malloc::observa({nullptr, nullptr});
    const long total = falha_malloc::chamadas();
    const auto blocos = static_cast<long>(sao.blocos().size());
    EXPECT_TRUE(sao.feito()) << o_que << " failed with no allocation failing";
    EXPECT_EQ(falha_malloc::vivos(), blocos) << o_que << " kept blocks beyond its result's";
    const std::vector<long> do_resultado = chamadas_de(sao.blocos());
    EXPECT_EQ(static_cast<long>(do_resultado.size()), blocos);
    int iguais = 0;
    for (bool as_seguintes : {false, true})
        for (long n = 1; n <= total; n++) {
            SCOPED_TRACE(std::string(o_que) + ", allocation " + std::to_string(n) +
                         (as_seguintes ? " and every one after it" : " alone") + " of " +
                         std::to_string(total));
            if (as_seguintes)
                falha_malloc::arma_daqui_em_diante(n);
            else
                falha_malloc::arma(n);
            Resultado r = roda();
            falha_malloc::desarma();
            const bool falhou_o_resultado =
                std::any_of(do_resultado.begin(), do_resultado.end(), [&](long chamada) {
                    return as_seguintes ? chamada >= n : chamada == n;
                });
            if (falhou_o_resultado) {
                EXPECT_FALSE(r.feito()) << "one of the result's blocks failed";
                EXPECT_EQ(falha_malloc::vivos(), 0);
            } else {
                EXPECT_TRUE(r.igual_a(sao)) << "only scratch failed";
                EXPECT_EQ(falha_malloc::vivos(), blocos);
                iguais += as_seguintes ? 0 : 1;
            }
        }
    return iguais;
}

// What an operation that makes a set gave: the set, or none.
struct conjunto_feito {
    cjt c;
    [[nodiscard]] bool feito() const { return c != nullptr; }
    [[nodiscard]] std::vector<const void *> blocos() const
    {
        if (!feito())
            return {};
        return {c.get(), c->v};
    }
    [[nodiscard]] testing::AssertionResult igual_a(const conjunto_feito &o) const
    {
        if (!feito() || !o.feito())
            return testing::AssertionFailure()
                   << (feito() ? "" : "NULL") << " against " << (o.feito() ? "a set" : "NULL");
        return mesmo_retrato(retrata(c.get()), retrata(o.c.get()));
    }
};

// What a relation answered; it always answers, and keeps no block.
struct resposta {
    int valor;
    [[nodiscard]] static bool feito() { return true; }
    [[nodiscard]] static std::vector<const void *> blocos() { return {}; }
    [[nodiscard]] testing::AssertionResult igual_a(const resposta &o) const
    {
        if (valor == o.valor)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "answered " << valor << ", expected " << o.valor;
    }
};

// Sets above every size from which an operation takes a scratch buffer, where
// each operation here has one that can fail without failing it, and sets just
// below all of those sizes, where every failure fails the operation. Values of
// a short range, which take bits, or spread ones, which take tables, split
// into parts past PARTES_DESDE.
struct caso_grande : caso_nomeado<caso_grande> {
    int n1, n2;
    int folga;      // room in c1 beyond its elements
    bool rascunhos; // above the sizes: each set-making operation takes a scratch buffer
    forma f = forma::negativos_pequenos;
};
class FalhaEmConjuntosGrandes : public testing::TestWithParam<caso_grande> {};

TEST_P(FalhaEmConjuntosGrandes, SoOsBlocosDoResultadoFazemFalhar)
{
    const caso_grande &p = GetParam();
    const std::vector<int> v1 = valores(p.f, p.n1, 0, 7);
    const std::vector<int> v2 = valores(p.f, p.n2, p.n1 / 2, 8);
    std::vector<int> v_quase(v1.rbegin(), v1.rend());
    v_quase.back() = valor(p.f, p.n1 + p.n2); // in neither set
    cjt c1 = cria_distintos(p.n1 + p.folga, v1);
    cjt c2 = cria_distintos(p.n2 + 1, v2);
    cjt igual = cria_distintos(p.n1, std::vector<int>(v1.rbegin(), v1.rend()));
    cjt quase = cria_distintos(p.n1, v_quase);
    // Each value of c1 twice in a row, into a set of half c1's size: values
    // found again, and every one after the set is full refused; the smallest
    // case stays below the table's size.
    std::vector<int> duas_vezes;
    for (int x : v1)
        duas_vezes.insert(duas_vezes.end(), {x, x});
    conjunto_t *a = c1.get();
    conjunto_t *b = c2.get();
    conjunto_t *ai = igual.get();
    const retrato antes1 = retrata(a);
    const retrato antes2 = retrata(b);

    const std::pair<const char *, std::function<conjunto_t *()>> fazem[] = {
        {"uniao_cjt", [&] { return uniao_cjt(a, b); }},
        {"interseccao_cjt", [&] { return interseccao_cjt(a, b); }},
        {"diferenca_cjt", [&] { return diferenca_cjt(a, b); }},
        {"ordena_cjt", [&] { return ordena_cjt(a); }},
        {"cria_de_vetor_cjt",
         [&] {
             return cria_de_vetor_cjt(p.n1 / 2, duas_vezes.data(),
                                      static_cast<int>(duas_vezes.size()));
         }},
        {"cria_subcjt_cjt", [&] {
             std::srand(5);
             return cria_subcjt_cjt(a, p.n1 / 2);
         }}};
    for (const auto &op : fazem) {
        const int iguais = falha_cada_alocacao<conjunto_feito>(
            [&] { return conjunto_feito{cjt(op.second())}; }, op.first);
        if (p.rascunhos)
            EXPECT_GE(iguais, 1) << op.first << ": no allocation could fail without failing it";
        else
            EXPECT_EQ(iguais, 0) << op.first << ": a scratch buffer below the sizes that take one";
    }
    // escreve_cjt writes from a sorted copy: with each allocation failing,
    // alone and with every one after it, it returns 0 and writes nothing
    // exactly where ordena_cjt under the same failure gives NULL, and
    // otherwise writes every byte; either way it keeps no block.
    falha_malloc::arma(0);
    const escrita sa = escrita_de(a);
    falha_malloc::desarma();
    const long chamadas_da_escrita = falha_malloc::chamadas();
    ASSERT_EQ(sa.retorno, 1);
    int escritas_inteiras = 0;
    for (bool as_seguintes : {false, true})
        for (long n = 1; n <= chamadas_da_escrita; n++) {
            SCOPED_TRACE("escreve_cjt, allocation " + std::to_string(n) +
                         (as_seguintes ? " and every one after it" : " alone") + " of " +
                         std::to_string(chamadas_da_escrita));
            const auto arma = [&] {
                if (as_seguintes)
                    falha_malloc::arma_daqui_em_diante(n);
                else
                    falha_malloc::arma(n);
            };
            arma();
            const bool ordenou = cjt(ordena_cjt(a)) != nullptr;
            falha_malloc::desarma();
            arma();
            const escrita e = escrita_de(a);
            falha_malloc::desarma();
            EXPECT_EQ(falha_malloc::vivos(), 0);
            if (!ordenou) {
                EXPECT_EQ(e.retorno, 0) << "the sorted copy failed";
                EXPECT_EQ(e.texto, "");
            } else {
                EXPECT_EQ(e.retorno, 1) << "only scratch failed";
                EXPECT_TRUE(mesmo_texto(e.texto, sa.texto));
                escritas_inteiras += as_seguintes ? 0 : 1;
            }
        }
    if (p.rascunhos)
        EXPECT_GE(escritas_inteiras, 1)
            << "escreve_cjt: no allocation could fail without failing it";
    else
        EXPECT_EQ(escritas_inteiras, 0)
            << "escreve_cjt: a scratch buffer below the sorted copy's sizes";
    // The last value of quase is the one c1 lacks: past the lookups made
    // before a table, the answer 0 comes through the table.
    const std::pair<const char *, std::function<int()>> respondem[] = {
        {"contido_cjt", [&] { return contido_cjt(a, b); }},
        {"contido_cjt, a subset", [&] { return contido_cjt(ai, a); }},
        {"contido_cjt, all but the last", [&] { return contido_cjt(quase.get(), a); }},
        {"sao_iguais_cjt", [&] { return sao_iguais_cjt(ai, a); }},
        {"sao_iguais_cjt, all but the last", [&] { return sao_iguais_cjt(quase.get(), a); }}};
    for (const auto &op : respondem)
        falha_cada_alocacao<resposta>([&] { return resposta{op.second()}; }, op.first);
    EXPECT_TRUE(mesmo_retrato(retrata(a), antes1)) << "c1 changed";
    EXPECT_TRUE(mesmo_retrato(retrata(b), antes2)) << "c2 changed";
}

// Below the union's table, the sorted copy's sort by bytes and, for the set
// made from an array of each value twice into half the capacity, its table.
constexpr int abaixo_de_todos =
    static_cast<int>(std::min(
        {2 * b::INDICE_UNIAO_DESDE, 2 * b::VETOR_EM_TABELA_DESDE, b::ORDENA_POR_DIGITOS_DESDE})) -
    1;
constexpr int curta = static_cast<int>(b::UNIAO_CURTA_ATE);
constexpr int partes_desde = static_cast<int>(b::PARTES_DESDE);
INSTANTIATE_TEST_SUITE_P(
    Tamanhos, FalhaEmConjuntosGrandes,
    testing::Values(caso_grande{{"abaixo_de_todos"}, abaixo_de_todos, abaixo_de_todos, 0, false},
                    caso_grande{{"medios"}, 2000, 2000, 1, true},
                    caso_grande{{"uniao_cresce"}, 2000, 2000, 0, true},
                    caso_grande{{"desiguais"}, 4096, 700, 0, true},
                    caso_grande{{"curto_e_grande"}, 4096, curta - 2, 0, true},
                    caso_grande{{"curto_no_limite"}, 4096, curta, 0, true},
                    caso_grande{{"acima_do_curto"}, 4096, curta + 1, 0, true},
                    caso_grande{{"grandes"}, 4096, 4096, 5, true},
                    caso_grande{{"espalhados"}, 4096, 4096, 5, true, forma::espalhados},
                    // c1 short: with no scratch, the filters and the union
                    // scan c2 once for each of its elements.
                    caso_grande{{"em_partes"}, 100, partes_desde, 0, true, forma::espalhados}),
    caso_grande::nome_do_teste);

// The most bytes that blocks allocated since arma held at once beyond the
// blocks of r, the set that the operation made: its scratch.
long long rascunho_alem_de(conjunto_t *r)
{
    const auto do_resultado = malloc_usable_size(r) + malloc_usable_size(r->v);
    return falha_malloc::pico_de_bytes() - static_cast<long long>(do_resultado);
}

// The allocations that an operation made, and the blocks that it kept.
struct alocacoes {
    long chamadas, vivos;
};
alocacoes alocacoes_de(const std::function<void()> &f)
{
    falha_malloc::arma(0);
    f();
    falha_malloc::desarma();
    return {falha_malloc::chamadas(), falha_malloc::vivos()};
}

// Operations whose operands give no reason for a scratch buffer make only
// their result: empty operands, an operand too small for a table to pay, a
// subset with nothing to draw.
struct caso_sem_rascunho : caso_nomeado<caso_sem_rascunho> {
    int n1, n2;
    conjunto_t *(*faz)(conjunto_t *c1, conjunto_t *c2);
};
class SemRascunho : public testing::TestWithParam<caso_sem_rascunho> {};

TEST_P(SemRascunho, SoOsBlocosDoResultado)
{
    const caso_sem_rascunho &p = GetParam();
    const dupla c1 = cria(p.n1, valores(forma::espalhados, p.n1, 0, 11), 0);
    const dupla c2 = cria(p.n2, valores(forma::espalhados, p.n2, p.n1 / 2, 12), 0);
    conjunto_t *r = nullptr;
    const alocacoes feitas = alocacoes_de([&] { r = p.faz(c1.real.get(), c2.real.get()); });
    cjt resultado(r);
    ASSERT_NE(resultado, nullptr);
    EXPECT_EQ(feitas.chamadas, 2) << "allocations beyond the result's two blocks";
    EXPECT_EQ(feitas.vivos, 2);
}

conjunto_t *sub_zero(conjunto_t *c, conjunto_t * /*c2*/) { return cria_subcjt_cjt(c, 0); }
conjunto_t *sub_negativo(conjunto_t *c, conjunto_t * /*c2*/) { return cria_subcjt_cjt(c, -1); }

INSTANTIATE_TEST_SUITE_P(
    Casos, SemRascunho,
    testing::Values(caso_sem_rascunho{{"uniao_de_vazios"}, 0, 0, uniao_cjt},
                    caso_sem_rascunho{{"interseccao_de_vazios"}, 0, 0, interseccao_cjt},
                    caso_sem_rascunho{{"diferenca_de_vazios"}, 0, 0, diferenca_cjt},
                    caso_sem_rascunho{{"uniao_vazio_e_grande"}, 0, 65536, uniao_cjt},
                    caso_sem_rascunho{{"uniao_grande_e_vazio"}, 65536, 0, uniao_cjt},
                    caso_sem_rascunho{{"uniao_um_e_grande"}, 1, 65536, uniao_cjt},
                    caso_sem_rascunho{{"uniao_16_e_grande"}, 16, 65536, uniao_cjt},
                    caso_sem_rascunho{{"uniao_grande_e_16"}, 65536, 16, uniao_cjt},
                    caso_sem_rascunho{{"subconjunto_de_zero"}, 2000, 0, sub_zero},
                    caso_sem_rascunho{{"subconjunto_negativo"}, 2000, 0, sub_negativo}),
    caso_sem_rascunho::nome_do_teste);

// ---- Values built to collide in the hash table of common values

// The table as the library lays it out for a first operand of n1 elements:
// two home slots a value, at least CASAS_AO_MENOS; a value's own slot is the
// high 32 bits of its product with a 64-bit odd constant, scaled to the
// slots. A search gives the table up after 64 slots past a value's own.
std::uint64_t casas_da_tabela(int n1)
{
    return std::max(2 * static_cast<std::uint64_t>(n1),
                    static_cast<std::uint64_t>(b::CASAS_AO_MENOS));
}
std::uint64_t casa_na_tabela(int x, std::uint64_t casas)
{
    const std::uint64_t h =
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) * 0x9E3779B97F4A7C15ULL;
    return ((h >> 32) * casas) >> 32;
}

// quantos values from 1 up whose own slots are casa + k * passo, k = 0, 1, ...:
// all one slot for passo 0, a run of neighbouring slots for passo 1.
std::vector<int> colidem(std::uint64_t casas, std::uint64_t casa, int quantos, int passo)
{
    std::vector<int> r(static_cast<std::size_t>(quantos), 0);
    int achados = 0;
    for (int x = 1; achados < quantos; x++) {
        const std::uint64_t c = casa_na_tabela(x, casas);
        if (passo == 0 && c == casa)
            r[static_cast<std::size_t>(achados++)] = x;
        else if (passo == 1 && c >= casa && c < casa + static_cast<std::uint64_t>(quantos)) {
            int &lugar = r[static_cast<std::size_t>(c - casa)];
            if (lugar == 0) {
                lugar = x;
                achados++;
            }
        }
    }
    return r;
}

// Values that meet in one slot of the tables of common values, or fill a run
// of neighbouring slots. For the insertion: 64 values of one slot fill it and
// the 63 after it, one value of the next slot takes the 64th after it, and a
// 65th value of the first slot would have to go past that; were it stored
// anyway, it could only take another's place, which a lookup of that other
// would then miss. For the lookup: values of a run of slots, each in its own,
// and, in the second operand, values of the run's first slot that the first
// operand lacks, whose lookups cross the whole run. Both make the table give
// way to the sorted pairs. And 40 values of one slot, which the table keeps,
// whose lookups go far but within the bound. The other values' slots are far
// from these. Every operation, both ways and with itself, against the model;
// the first way shows by its allocations whether the table was given up, and
// no way keeps a block.
enum class colisao { insercao, busca, longa };
struct caso_colisao : caso_nomeado<caso_colisao> {
    colisao tipo;
    int n1; // below half of QUATRO_A_UM_DESDE_CASAS, a search looks at slot after slot
};
class Colisao : public testing::TestWithParam<caso_colisao> {};

TEST_P(Colisao, OMesmoResultadoComOuSemATabela)
{
    const caso_colisao &p = GetParam();
    const int n1 = p.n1;
    const std::uint64_t casas = casas_da_tabela(n1);
    constexpr std::uint64_t casa = 37;
    const int quantos = p.tipo == colisao::insercao ? 65 : p.tipo == colisao::busca ? 70 : 40;
    std::vector<int> v1 = colidem(casas, casa, quantos, p.tipo == colisao::busca ? 1 : 0);
    if (p.tipo == colisao::insercao)
        v1.insert(v1.begin() + 64, colidem(casas, casa + 1, 1, 0)[0]);
    const auto longe = [&](int x) { return casa_na_tabela(x, casas) >= casa + 100; };
    // The others from the bottom of the range, so that the values span far
    // more than a range that takes a bit a value.
    std::vector<int> outros;
    for (int x = INT_MIN; v1.size() + outros.size() < static_cast<std::size_t>(n1); x++)
        if (longe(x))
            outros.push_back(x);
    std::shuffle(outros.begin(), outros.end(), std::mt19937(21));
    v1.insert(v1.end(), outros.begin(), outros.end());
    // The second operand: the first's values, the one of the slot after the
    // first slot looked up before the others there, and for the lookup the
    // values that cross the run.
    std::vector<int> v2(v1.begin() + 64, v1.end());
    v2.insert(v2.end(), v1.begin(), v1.begin() + 64);
    for (int x = 1; p.tipo == colisao::busca && v2.size() < v1.size() + 10; x++)
        if (casa_na_tabela(x, casas) == casa && std::find(v1.begin(), v1.end(), x) == v1.end())
            v2.push_back(x);
    const dupla c1 = cria(n1, v1, 0);
    const dupla c2 = cria(static_cast<int>(v2.size()), v2, 0);

    conjunto_t *inter = nullptr;
    const alocacoes feitas =
        alocacoes_de([&] { inter = interseccao_cjt(c1.real.get(), c2.real.get()); });
    destroi_cjt(inter);
    if (p.tipo == colisao::longa)
        EXPECT_EQ(feitas.chamadas, 3) << "the result and the table, kept";
    else
        EXPECT_EQ(feitas.chamadas, 4)
            << "the result, the table and the sorted pairs that replace it";

    const alocacoes operacoes = alocacoes_de([&] {
        confere_operacoes(c1, c2);
        confere_operacoes(c2, c1);
        confere_operacoes(c1, c1);
    });
    EXPECT_EQ(operacoes.vivos, 0) << "blocks left behind";
}

// Tables whose searches look at four slots a step, and at one.
constexpr int de_quatro = std::max(200, static_cast<int>(biblioteca::QUATRO_A_UM_DESDE_CASAS / 2));
constexpr int passo_a_passo = static_cast<int>(biblioteca::QUATRO_A_UM_DESDE_CASAS / 2) - 1;
INSTANTIATE_TEST_SUITE_P(
    Casos, Colisao,
    testing::Values(caso_colisao{{"insercao_numa_casa"}, colisao::insercao, de_quatro},
                    caso_colisao{{"busca_numa_sequencia"}, colisao::busca, de_quatro},
                    caso_colisao{{"busca_longa_guardada"}, colisao::longa, de_quatro},
                    caso_colisao{{"insercao_passo_a_passo"}, colisao::insercao, passo_a_passo},
                    caso_colisao{{"busca_passo_a_passo"}, colisao::busca, passo_a_passo},
                    caso_colisao{{"longa_passo_a_passo"}, colisao::longa, passo_a_passo}),
    caso_colisao::nome_do_teste);

// ---- The sorted copy's ways past the short arrays

// Values whose range spans a few for each of them take a bit each of it; from
// ORDENA_EM_CORRIDAS_DESDE values the radix sort splits them into runs first.
// Each case on either side of its size, against std::sort, with the scratch
// that shows the way it took, and with every allocation failed in turn.
struct caso_ordenada : caso_nomeado<caso_ordenada> {
    int n;
    std::vector<int> (*gera)(int n);
    long long rascunho_ate; // the most bytes of scratch beside the result
    long long rascunho_desde = 0;
};
class CopiaOrdenada : public testing::TestWithParam<caso_ordenada> {};

constexpr int bits_ate = static_cast<int>(b::ORDENA_NOS_BITS_ATE);
constexpr int corridas_desde = static_cast<int>(b::ORDENA_EM_CORRIDAS_DESDE);

// n distinct values whose range spans exactly largura + 1 values, both ends
// among them, shuffled.
std::vector<int> de_largura(int n, long long largura)
{
    std::vector<int> v;
    for (int k = 0; k + 1 < n; k++)
        v.push_back(static_cast<int>(-5000 + k * (largura / n)));
    v.push_back(static_cast<int>(-5000 + largura));
    std::shuffle(v.begin(), v.end(), std::mt19937(9));
    return v;
}

TEST_P(CopiaOrdenada, ComoOrdenarEComORascunhoDoSeuCaminho)
{
    const caso_ordenada &p = GetParam();
    const std::vector<int> v = p.gera(p.n);
    cjt c(cria_cjt(p.n + 1));
    std::copy(v.begin(), v.end(), c->v);
    c->card = p.n;
    std::vector<int> esperado = v;
    std::sort(esperado.begin(), esperado.end());
    falha_malloc::arma(0);
    cjt ord(ordena_cjt(c.get()));
    falha_malloc::desarma();
    ASSERT_NE(ord, nullptr);
    EXPECT_TRUE(mesmo_retrato(retrata(ord.get()), (retrato{p.n + 1, p.n, 0, esperado})));
    const long long rascunho = rascunho_alem_de(ord.get());
    EXPECT_LE(rascunho, p.rascunho_ate) << "the scratch of another way";
    EXPECT_GE(rascunho, p.rascunho_desde) << "the scratch of another way";
    falha_cada_alocacao<conjunto_feito>([&] { return conjunto_feito{cjt(ordena_cjt(c.get()))}; },
                                        "ordena_cjt");
}

// The most bytes that malloc's rounding adds to a block.
constexpr long long arredonda = 4096;
INSTANTIATE_TEST_SUITE_P(
    Caminhos, CopiaOrdenada,
    testing::Values(
        // The bits of a range of bits_ate n - 1 values: a bit of it each.
        caso_ordenada{{"bits_no_limite"},
                      1000,
                      [](int n) { return de_largura(n, 1LL * bits_ate * n - 1); },
                      1LL * bits_ate * 1000 / 8 + 64},
        caso_ordenada{{"digitos_alem_dos_bits"},
                      1000,
                      [](int n) { return de_largura(n, 1LL * bits_ate * n); },
                      4LL * 1000 + 64,
                      4LL * 1000},
        // Spread values: a scratch of them all below the runs, of the longest
        // run (about 1,024 of them) from there.
        caso_ordenada{{"digitos_abaixo_das_corridas"},
                      corridas_desde - 1,
                      [](int n) { return valores(forma::espalhados, n, 0, 51); },
                      4LL * (corridas_desde - 1) + arredonda,
                      4LL * (corridas_desde - 1)},
        caso_ordenada{{"em_corridas"},
                      corridas_desde,
                      [](int n) { return valores(forma::espalhados, n, 0, 52); },
                      4LL * corridas_desde / 128},
        caso_ordenada{{"em_corridas_extremos"},
                      corridas_desde,
                      [](int n) { return valores(forma::extremos, n, 0, 53); },
                      4LL * corridas_desde + arredonda},
        // All values but one in the first run, which takes them all.
        caso_ordenada{{"em_corridas_uma_longa"},
                      corridas_desde,
                      [](int n) {
                          std::vector<int> v = valores(forma::densos, n - 1, 0, 54);
                          v.push_back(INT_MAX);
                          return v;
                      },
                      4LL * corridas_desde + arredonda},
        // Arrays that a program filled with values again: the bits give way
        // to the digits, in runs or, where all are one value, a copy.
        caso_ordenada{{"repetidos_em_corridas"},
                      corridas_desde,
                      [](int n) {
                          std::vector<int> v(static_cast<std::size_t>(n));
                          for (int k = 0; k < n; k++)
                              v[static_cast<std::size_t>(k)] = k * 7 % 5 - 2;
                          return v;
                      },
                      4LL * corridas_desde + arredonda},
        caso_ordenada{{"um_so_valor_em_corridas"},
                      corridas_desde,
                      [](int n) { return std::vector<int>(static_cast<std::size_t>(n), -7); },
                      arredonda}),
    caso_ordenada::nome_do_teste);

// ---- Sets larger than a 16-bit count

// Past 65,535 elements the counts of a sort by bytes and of the sorted pairs
// that replace a table take more than 16 bits. The sorted copy of such sets,
// and the filters and the union with the table refused, so that they merge
// sorted pairs, against the model.
TEST(Escala, AlemDeDezesseisBits)
{
    constexpr int n = 70001;
    const dupla c1 = cria(n, valores(forma::espalhados, n, 0, 31), 0);
    const dupla c2 = cria(n, valores(forma::espalhados, n, n / 2, 32), 0);
    for (forma f : {forma::espalhados, forma::negativos_pequenos, forma::altos}) {
        const dupla c = cria(n, valores(f, n, 0, 33), 1);
        cjt ord(ordena_cjt(c.real.get()));
        ASSERT_NE(ord, nullptr);
        EXPECT_TRUE(mesmo_retrato(retrata(ord.get()), de(modelo::ordena(c.m)))) << nome(f);
    }
    // The table is the filters' third allocation, after their result, and the
    // union's first.
    const std::tuple<const char *, conjunto_t *(*)(conjunto_t *, conjunto_t *), cjt_modelo, long>
        operacoes[] = {{"interseccao_cjt", interseccao_cjt, modelo::interseccao(c1.m, c2.m), 3},
                       {"diferenca_cjt", diferenca_cjt, modelo::diferenca(c1.m, c2.m), 3},
                       {"uniao_cjt", uniao_cjt, modelo::uniao(c1.m, c2.m), 1}};
    for (const auto &[o_que, faz, esperado, tabela] : operacoes) {
        falha_malloc::arma(tabela);
        cjt r(faz(c1.real.get(), c2.real.get()));
        falha_malloc::desarma();
        ASSERT_NE(r, nullptr) << o_que;
        EXPECT_EQ(falha_malloc::chamadas(), 4)
            << o_que << ": the sorted pairs did not replace the table";
        EXPECT_TRUE(mesmo_retrato(retrata(r.get()), de(esperado))) << o_que;
    }
}

// ---- Values of a short range, and sets whose table would leave the cache

// The union and the filters as the library defines them, through sorted
// copies: fast enough for a million elements, where the model's scans are not.
std::vector<int> em_ordem(std::vector<int> v)
{
    std::sort(v.begin(), v.end());
    return v;
}
// Each value at the first of its turns: a[0], b[0], a[1], b[1], ...
std::vector<int> uniao_rapida(const std::vector<int> &a, const std::vector<int> &b)
{
    std::vector<std::pair<int, std::size_t>> turnos; // value, turn
    for (std::size_t k = 0; k < std::max(a.size(), b.size()); k++) {
        if (k < a.size())
            turnos.emplace_back(a[k], turnos.size());
        if (k < b.size())
            turnos.emplace_back(b[k], turnos.size());
    }
    std::sort(turnos.begin(), turnos.end());
    std::vector<std::pair<std::size_t, int>> primeiros; // turn, value
    for (std::size_t k = 0; k < turnos.size(); k++)
        if (k == 0 || turnos[k].first != turnos[k - 1].first)
            primeiros.emplace_back(turnos[k].second, turnos[k].first);
    std::sort(primeiros.begin(), primeiros.end());
    std::vector<int> r(primeiros.size());
    std::transform(primeiros.begin(), primeiros.end(), r.begin(),
                   [](const std::pair<std::size_t, int> &p) { return p.second; });
    return r;
}
std::vector<int> filtro_rapido(const std::vector<int> &a, const std::vector<int> &b_ordenado,
                               bool em_b)
{
    std::vector<int> r;
    for (int x : a)
        if (std::binary_search(b_ordenado.begin(), b_ordenado.end(), x) == em_b)
            r.push_back(x);
    return r;
}

// Two sets of distinct values and their capacities.
struct par_de_conjuntos {
    std::vector<int> v1, v2;
    int max1, max2;
};

// The union, the filters and the relations of the pair, both ways, against
// the hash sets; each operation's allocations and its most bytes at once
// beyond its result's, for the one way given.
struct gasto {
    long chamadas;
    long long bytes_alem;
};
void confere_par(const par_de_conjuntos &p, gasto *inter = nullptr, gasto *uniao = nullptr)
{
    const cjt c1 = cria_distintos(p.max1, p.v1);
    const cjt c2 = cria_distintos(p.max2, p.v2);
    const std::vector<int> de1 = em_ordem(p.v1);
    const std::vector<int> de2 = em_ordem(p.v2);
    for (bool trocados : {false, true}) {
        conjunto_t *a = (trocados ? c2 : c1).get();
        conjunto_t *b = (trocados ? c1 : c2).get();
        const std::vector<int> &va = trocados ? p.v2 : p.v1;
        const std::vector<int> &vb = trocados ? p.v1 : p.v2;
        SCOPED_TRACE(trocados ? "c2 first" : "c1 first");
        const auto resultado = [&](conjunto_t *(*faz)(conjunto_t *, conjunto_t *), gasto *g) {
            falha_malloc::arma(0);
            cjt r(faz(a, b));
            falha_malloc::desarma();
            if (g != nullptr && !trocados && r != nullptr)
                *g = {falha_malloc::chamadas(), rascunho_alem_de(r.get())};
            return r;
        };
        const std::vector<int> u = uniao_rapida(va, vb);
        const int max_u = std::max(a->max, static_cast<int>(u.size()));
        cjt r = resultado(uniao_cjt, uniao);
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(mesmo_retrato(retrata(r.get()), {max_u, static_cast<int>(u.size()), 0, u}))
            << "uniao_cjt";
        for (bool em_b : {true, false}) {
            const std::vector<int> f = filtro_rapido(va, trocados ? de1 : de2, em_b);
            r = resultado(em_b ? interseccao_cjt : diferenca_cjt, em_b ? inter : nullptr);
            ASSERT_NE(r, nullptr);
            EXPECT_TRUE(mesmo_retrato(retrata(r.get()), {a->max, static_cast<int>(f.size()), 0, f}))
                << (em_b ? "interseccao_cjt" : "diferenca_cjt");
        }
        const bool esta =
            va.size() <= vb.size() &&
            std::includes((trocados ? de1 : de2).begin(), (trocados ? de1 : de2).end(),
                          (trocados ? de2 : de1).begin(), (trocados ? de2 : de1).end());
        EXPECT_EQ(contido_cjt(a, b), esta ? 1 : 0) << "contido_cjt";
        EXPECT_EQ(sao_iguais_cjt(a, b), esta && va.size() == vb.size() ? 1 : 0) << "sao_iguais_cjt";
    }
}

// Values of a range that takes a bit each, and of one a value wider, whose
// values take a table; within the range, its ends, and values of the other
// set past each end, about the middle and at the ends of int.
enum class faixa_do_caso { filtros, uniao };
struct caso_faixa : caso_nomeado<caso_faixa> {
    faixa_do_caso de_quem;  // whose range is at the bound: c2's, or both sets'
    long long alem;         // the range less the widest that takes bits: 0 or 1
    int base;               // the range's lowest value
    bool sem_folga = false; // c1 cannot hold the union: its bits are those of 7/8 of the values
};
class FaixaCurta : public testing::TestWithParam<caso_faixa> {};

TEST_P(FaixaCurta, DosDoisLadosDaLargura)
{
    const caso_faixa &p = GetParam();
    constexpr int n1 = 150;
    constexpr int n2 = 100;
    const long long valores_em_bits = p.de_quem == faixa_do_caso::filtros ? n2
                                      : p.sem_folga                       ? n1 + n2 - (n1 + n2) / 8
                                                                          : n1 + n2;
    const long long largura = biblioteca::BITS_POR_VALOR * valores_em_bits + p.alem;
    const auto em = [&](long long k) { return static_cast<int>(p.base + k); };
    std::mt19937 gerador(static_cast<unsigned>(p.base) + static_cast<unsigned>(p.alem));
    std::uniform_int_distribution<long long> na_faixa(1, largura - 1);
    std::unordered_set<int> usados = {em(0), em(largura - 1)};
    std::vector<int> v2 = {em(0), em(largura - 1)};
    while (v2.size() < static_cast<std::size_t>(n2))
        if (const int x = em(na_faixa(gerador)); usados.insert(x).second)
            v2.push_back(x);
    std::shuffle(v2.begin(), v2.end(), gerador);
    // c1: half of c2, and the rest within the range, or for the filters'
    // cases, past its ends too (inside it for the union's, whose range is both
    // sets').
    std::vector<int> v1(v2.begin(), v2.begin() + n2 / 2);
    if (p.de_quem == faixa_do_caso::filtros)
        for (long long fora : {-1LL, largura, -1000LL, largura + 1000})
            if (em(0) + fora >= INT_MIN && em(0) + fora <= INT_MAX)
                v1.push_back(em(fora));
    v1.push_back(p.base > 0 ? INT_MIN : INT_MAX);
    if (p.de_quem == faixa_do_caso::uniao)
        v1.pop_back();
    while (v1.size() < static_cast<std::size_t>(n1))
        if (const int x = em(na_faixa(gerador)); usados.insert(x).second)
            v1.push_back(x);
    std::shuffle(v1.begin(), v1.end(), gerador);
    confere_par({v1, v2, p.sem_folga ? n1 : n1 + n2, n2});
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FaixaCurta,
    testing::Values(
        caso_faixa{{"filtros_em_bits"}, faixa_do_caso::filtros, 0, 0},
        caso_faixa{{"filtros_numa_tabela"}, faixa_do_caso::filtros, 1, 0},
        caso_faixa{{"filtros_em_bits_no_fundo"}, faixa_do_caso::filtros, 0, INT_MIN},
        caso_faixa{{"filtros_em_bits_no_topo"}, faixa_do_caso::filtros, 0, INT_MAX - 6399},
        caso_faixa{{"uniao_em_bits"}, faixa_do_caso::uniao, 0, -5000},
        caso_faixa{{"uniao_numa_tabela"}, faixa_do_caso::uniao, 1, -5000},
        caso_faixa{{"uniao_em_bits_no_topo"}, faixa_do_caso::uniao, 0, INT_MAX - 15999},
        caso_faixa{{"uniao_sem_folga_em_bits"}, faixa_do_caso::uniao, 0, -5000, true},
        caso_faixa{{"uniao_sem_folga_numa_tabela"}, faixa_do_caso::uniao, 1, -5000, true}),
    caso_faixa::nome_do_teste);

// The parts of a table that would leave the cache, as the library splits
// values for it: 2^bits parts, the fewest that hold at most VALORES_POR_PARTE
// values each on average, a value's part the first bits of its hash, and its
// slot in the part's table the next 32 bits scaled to the part's slots.
int bits_das_partes(std::size_t m)
{
    int bits = 0;
    while ((m >> bits) > static_cast<std::size_t>(biblioteca::VALORES_POR_PARTE))
        bits++;
    return bits;
}
std::uint64_t espalha(int x)
{
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) * 0x9E3779B97F4A7C15ULL;
}
std::uint64_t parte(int x, int bits) { return bits == 0 ? 0 : espalha(x) >> (64 - bits); }
std::uint64_t casa_na_parte(int x, int bits, std::uint64_t casas)
{
    return (((espalha(x) << bits) >> 32) * casas) >> 32;
}

// The sizes where the filters' table of c2 and the union's of both sets are
// split into parts, and just below; values spread over int, or dense.
struct caso_partes : caso_nomeado<caso_partes> {
    int n1, n2;
    bool densos;
    // The allocations that show the way: 3 through one table, 4 split by hash
    // (and 4 through one table for a union without room in c1 for both
    // sets, which marks the values placed).
    long inter, uniao;
    bool sem_folga = false; // c1 without room for both sets
};
class Partes : public testing::TestWithParam<caso_partes> {};

TEST_P(Partes, DosDoisLadosDoTamanho)
{
    const caso_partes &p = GetParam();
    const forma f = p.densos ? forma::densos : forma::espalhados;
    const int comum = std::min(p.n1, p.n2) / 2;
    par_de_conjuntos par{valores(f, p.n1, 0, 41), valores(f, p.n2, p.n1 - comum, 42),
                         p.sem_folga ? p.n1 : p.n1 + p.n2, p.n2};
    gasto inter{};
    gasto uniao{};
    confere_par(par, &inter, &uniao);
    EXPECT_EQ(inter.chamadas, p.inter) << "interseccao_cjt took another way";
    EXPECT_EQ(uniao.chamadas, p.uniao) << "uniao_cjt took another way";
    // At most 8 bytes for each value that the table holds, and the parts'
    // counts beside the values; for the union, the marks of the values
    // placed too. The seam counts the sizes that malloc gives, which round a
    // large block up to whole pages: a page more for each scratch block.
    const auto de_c2 = static_cast<long long>(p.n2);
    constexpr long long pagina = 4096;
    EXPECT_LE(inter.bytes_alem, 8 * de_c2 + pagina) << "interseccao_cjt's scratch";
    EXPECT_LE(uniao.bytes_alem, 8 * (de_c2 + p.n1) + 2 * pagina) << "uniao_cjt's scratch";
}

INSTANTIATE_TEST_SUITE_P(
    Tamanhos, Partes,
    testing::Values(
        caso_partes{{"filtros_numa_tabela"}, 3000, partes_desde - 1, false, 3, 4},
        caso_partes{{"filtros_em_partes"}, 3000, partes_desde, false, 4, 4},
        caso_partes{{"uniao_numa_tabela"}, partes_desde / 2 - 1, partes_desde / 2, false, 3, 3},
        caso_partes{{"uniao_em_partes"}, partes_desde / 2, partes_desde / 2, false, 3, 4},
        caso_partes{{"densos_em_bits"}, 3000, partes_desde, true, 3, 3},
        caso_partes{
            {"uniao_sem_folga"}, partes_desde / 2 - 1, partes_desde / 2, false, 3, 4, true}),
    caso_partes::nome_do_teste);

// Values built to collide in one part's table: a run of neighbouring slots
// filled, one value each, and then a value of the run's first slot, which
// would have to go past the search's bound. The parts give way to the sorted
// pairs, with the same results.
TEST(Partes, ColisaoNumaParte)
{
    constexpr int n1 = 3000;
    const int n2 = partes_desde;
    constexpr int corrida = 70;
    std::vector<int> base = valores(forma::espalhados, n2 - corrida - 1, 0, 43);
    std::vector<int> v1(base.begin(), base.begin() + n1 / 2);
    for (int k = 0; v1.size() < static_cast<std::size_t>(n1); k++)
        v1.push_back(valor(forma::espalhados, n2 + k));
    const int bits = bits_das_partes(static_cast<std::size_t>(n1) + n2);
    // The part of the first of c2, and how many values of the sequence, c2
    // and then c1, its table holds once the run is in.
    const std::uint64_t alvo = parte(base[0], bits);
    const auto na_alvo = [&](const std::vector<int> &v) {
        return static_cast<std::uint64_t>(
            std::count_if(v.begin(), v.end(), [&](int x) { return parte(x, bits) == alvo; }));
    };
    const std::uint64_t na_parte = corrida + 1 + na_alvo(base) + na_alvo(v1);
    const std::uint64_t casas = casas_da_tabela(static_cast<int>(na_parte));
    const std::unordered_set<int> usados_(base.begin(), base.end());
    std::unordered_set<int> usados(usados_);
    usados.insert(v1.begin(), v1.end());
    constexpr std::uint64_t inicio = 100;
    std::vector<int> corrida_v(corrida, 0);
    int achados = 0;
    int ultimo = 0;
    for (int x = INT_MIN / 2; achados <= corrida; x++) {
        if (parte(x, bits) != alvo || usados.count(x) != 0)
            continue;
        const std::uint64_t c = casa_na_parte(x, bits, casas);
        if (achados < corrida && c >= inicio && c < inicio + corrida &&
            corrida_v[c - inicio] == 0) {
            corrida_v[c - inicio] = x;
            achados++;
        } else if (achados == corrida && c == inicio) {
            ultimo = x;
            achados++;
        }
    }
    std::vector<int> v2 = base;
    v2.insert(v2.end(), corrida_v.begin(), corrida_v.end());
    v2.push_back(ultimo);
    gasto inter{};
    confere_par({v1, v2, n1, n2}, &inter);
    EXPECT_EQ(inter.chamadas, 5) << "the result, the parts, a part's table and the sorted pairs";
}

// ---- The value that marks a free slot

// The value that marks a free slot of the tables of values: every byte 0xA5.
const int vaga_livre = static_cast<int>(0xA5A5A5A5U);

// A lookup of that value, or a table that holds it, takes its own way. It is
// an element of c1, of c2, of both or of neither, among spread values, with
// tables of c2 on both sides of the four-slot steps and of the lines asked
// for ahead; c1 is half of c2 and half new, or all of c2 reversed, with the
// value in place of one in the middle, so that the relations look it up past
// the scans before the table (c2 holds it already where it is in both).
TEST(Escala, OValorDaVagaLivreComoElemento)
{
    const int quatro = static_cast<int>(b::QUATRO_A_UM_DESDE_CASAS / 2);
    const int antecipa = static_cast<int>(b::ANTECIPA_DESDE_CASAS / 2);
    for (int n : {quatro - 1, quatro, antecipa - 1, antecipa})
        for (int onde = 0; onde < 4; onde++) {
            const bool em_c1 = (onde & 1) != 0;
            const bool em_c2 = (onde & 2) != 0;
            SCOPED_TRACE("n = " + std::to_string(n) + (em_c1 ? ", in c1" : "") +
                         (em_c2 ? ", in c2" : ""));
            std::vector<int> v2 = valores(forma::espalhados, n, 0, static_cast<unsigned>(n + onde));
            std::vector<int> v1(v2.begin(), v2.begin() + n / 2);
            for (int k = 0; v1.size() < static_cast<std::size_t>(n); k++)
                v1.push_back(valor(forma::espalhados, n + k));
            ASSERT_EQ(std::count(v1.begin(), v1.end(), vaga_livre) +
                          std::count(v2.begin(), v2.end(), vaga_livre),
                      0);
            if (em_c2)
                v2[v2.size() / 2] = vaga_livre;
            std::vector<int> inverso(v2.rbegin(), v2.rend());
            if (em_c1)
                v1[v1.size() / 3] = vaga_livre;
            if (em_c1 && !em_c2)
                inverso[inverso.size() / 2] = vaga_livre;
            confere_par({v1, v2, n, n});
            if (HasFatalFailure())
                return;
            confere_par({inverso, v2, n, n});
        }
}

// ---- The set made from an array

// What cria_de_vetor_cjt is given: the array v, or NULL, and a length n.
struct entrada {
    int max;
    std::vector<int> v;
    int n;
    bool nulo = false;
};

// A set made from an array, and what the allocation seam saw of it: the calls
// of malloc, the blocks kept, and, where it took a third block, its table,
// the set's card when that block was released (-1 if it took none).
struct vetor_visto {
    cjt c;
    long chamadas, vivos;
    int card_na_tabela;
};

// The record, the first block, and the table, the third, as the seam hands
// them out, and the record's card when the table is released.
struct olhar_da_tabela {
    const conjunto_t *registro;
    const void *tabela;
    int card;
};
olhar_da_tabela &olhar()
{
    static olhar_da_tabela o = {nullptr, nullptr, -1};
    return o;
}
void viu_alocar(long chamada, void *bloco)
{
    if (chamada == 1)
        olhar().registro = static_cast<const conjunto_t *>(bloco);
    if (chamada == 3)
        olhar().tabela = bloco;
}
void viu_liberar(void *bloco)
{
    olhar_da_tabela &o = olhar();
    if (o.registro != nullptr && o.tabela == static_cast<const void *>(bloco))
        o.card = o.registro->card;
}

vetor_visto cria_de_vetor_visto(const entrada &e)
{
    olhar() = {nullptr, nullptr, -1};
    falha_malloc::observa({viu_alocar, viu_liberar});
    falha_malloc::arma(0);
    conjunto_t *c = cria_de_vetor_cjt(e.max, e.nulo ? nullptr : e.v.data(), e.n);
    falha_malloc::desarma();
    falha_malloc::observa({nullptr, nullptr});
    return {cjt(c), falha_malloc::chamadas(), falha_malloc::vivos(), olhar().card};
}

// The set that the model makes of e, or NULL for a negative capacity: the
// same fields and elements, and the table taken from
// vetor_em_tabela_desde values on, which held every value placed unless
// desistiu says that it gave up.
void confere_vetor(const entrada &e, bool desistiu = false)
{
    const vetor_visto r = cria_de_vetor_visto(e);
    if (e.max < 0) {
        EXPECT_EQ(r.c, nullptr) << "a negative capacity made a set";
        EXPECT_EQ(r.vivos, 0);
        return;
    }
    ASSERT_NE(r.c, nullptr);
    const auto n = static_cast<std::size_t>(std::max(e.n, 0));
    const std::vector<int> lidos(e.v.begin(), e.v.begin() + static_cast<long>(n));
    EXPECT_TRUE(mesmo_retrato(retrata(r.c.get()), de(modelo::de_vetor(e.max, lidos))));
    const bool tabela = std::min(static_cast<int>(n), e.max) >= vetor_em_tabela_desde;
    EXPECT_EQ(r.chamadas, tabela ? 3 : 2) << "a table from min(n, max) = " << vetor_em_tabela_desde;
    EXPECT_EQ(r.vivos, 2) << "blocks beyond the set's";
    if (tabela && !desistiu) {
        EXPECT_EQ(r.card_na_tabela, r.c->card) << "the table gave up on values that do not collide";
    }
}

// s distinct values spread over the int range, starting at the desde-th.
std::vector<int> espalhados(int s, int desde = 0)
{
    return valores(forma::espalhados, s, desde, static_cast<unsigned>(s + desde));
}

// s distinct values, each but the first followed by a repeat of an earlier
// one: 2s values.
std::vector<int> com_repeticoes(int s)
{
    const std::vector<int> d = espalhados(s);
    std::vector<int> v;
    for (std::size_t k = 0; k < d.size(); k++)
        v.insert(v.end(), {d[k], d[k / 2]});
    return v;
}

// v with x inserted at position onde.
std::vector<int> com(std::vector<int> v, std::size_t onde, int x)
{
    v.insert(v.begin() + static_cast<long>(std::min(onde, v.size())), x);
    return v;
}

// The array of each case at the size s, which the case runs at each of
// tamanhos_de_vetor.
struct caso_vetor : caso_nomeado<caso_vetor> {
    entrada (*monta)(int s);
};
class DeVetor : public testing::TestWithParam<caso_vetor> {};

// Every size on both sides of the table's, up to tables of 16 to 128 slots,
// one whose values take exactly half of its slots (64) and one just past it,
// and large ones.
std::vector<int> tamanhos_de_vetor()
{
    std::vector<int> r;
    for (int s = 0; s <= 40; s++)
        r.push_back(s);
    r.insert(r.end(), {63, 64, 65, 1000, 2049});
    return r;
}

TEST_P(DeVetor, ComoInserirCadaValorPorSuaVez)
{
    for (int s : tamanhos_de_vetor()) {
        SCOPED_TRACE("s = " + std::to_string(s));
        const caso_vetor &p = GetParam();
        confere_vetor(p.monta(s));
        if (HasFatalFailure())
            return;
    }
}

// The cases' arrays at the size s.
entrada distintos(int s) { return {s, espalhados(s), s}; }
entrada repetidos_com_folga(int s) { return {s + 3, com_repeticoes(s), 2 * s}; }
// The set fills halfway: the later values, repeats and new ones, refused.
entrada mais_distintos_que_a_capacidade(int s) { return {s / 2, com_repeticoes(s), 2 * s}; }
entrada um_valor_so(int s) { return {s, std::vector<int>(static_cast<std::size_t>(s), 7), s}; }
entrada so_os_n_primeiros(int s) { return {2 * s, espalhados(2 * s), s}; }
entrada capacidade_zero(int s) { return {0, espalhados(s), s}; }
entrada capacidade_negativa(int s) { return {-1 - s, espalhados(s), s}; }
entrada n_zero(int s) { return {s, espalhados(s), 0}; }
entrada n_zero_sem_vetor(int s) { return {s, {}, 0, true}; }
entrada n_negativo_sem_vetor(int s) { return {s, {}, -1 - s, true}; }
entrada extremos_repetidos(int s)
{
    const int extremos[] = {INT_MIN, INT_MAX, INT_MIN + 1, INT_MAX - 1, 0, -1};
    const std::vector<int> d = espalhados(s);
    std::vector<int> v;
    for (std::size_t k = 0; k < d.size(); k++)
        v.insert(v.end(), {d[k], extremos[k % 6]});
    return {s + 6, v, 2 * s};
}
entrada marca_primeiro(int s) { return {s + 1, com(espalhados(s), 0, vaga_livre), s + 1}; }
entrada marca_no_meio_e_repetida(int s)
{
    std::vector<int> v = com(espalhados(s), static_cast<std::size_t>(s / 2), vaga_livre);
    v = com(com(v, v.size(), vaga_livre), static_cast<std::size_t>(s), vaga_livre);
    return {s + 1, v, s + 3};
}
entrada marca_com_o_conjunto_cheio(int s)
{
    return {s, com(espalhados(s), static_cast<std::size_t>(s), vaga_livre), s + 1};
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DeVetor,
    testing::Values(caso_vetor{{"distintos"}, distintos},
                    caso_vetor{{"repetidos_com_folga"}, repetidos_com_folga},
                    caso_vetor{{"mais_distintos_que_a_capacidade"},
                               mais_distintos_que_a_capacidade},
                    caso_vetor{{"um_valor_so"}, um_valor_so},
                    caso_vetor{{"so_os_n_primeiros"}, so_os_n_primeiros},
                    caso_vetor{{"capacidade_zero"}, capacidade_zero},
                    caso_vetor{{"capacidade_negativa"}, capacidade_negativa},
                    caso_vetor{{"n_zero"}, n_zero},
                    caso_vetor{{"n_zero_sem_vetor"}, n_zero_sem_vetor},
                    caso_vetor{{"n_negativo_sem_vetor"}, n_negativo_sem_vetor},
                    caso_vetor{{"extremos_repetidos"}, extremos_repetidos},
                    caso_vetor{{"marca_primeiro"}, marca_primeiro},
                    caso_vetor{{"marca_no_meio_e_repetida"}, marca_no_meio_e_repetida},
                    caso_vetor{{"marca_com_o_conjunto_cheio"}, marca_com_o_conjunto_cheio}),
    caso_vetor::nome_do_teste);

// Values built to collide in the array's table, laid out as the table of
// common values for as many values as the set may take: a search looks at its
// value's own slot and the 64 after it. A run of 65 taken slots from one slot
// on: 65 values of that slot, the last of them placed, and found again, just
// at the bound, or 65 values each in its own slot. Then a value far from the
// run, and a new value of the run's first slot, for which the slot after the
// run is free but past the bound: the table gives up on it, and is released
// with the run and the far value in the set. Then far values, repeats of the
// run's and the free-slot marker, past the set's capacity; the scans that
// finish the work give what the model gives.
struct caso_colisao_vetor : caso_nomeado<caso_colisao_vetor> {
    int passo; // as colidem's
};
class ColisaoNoVetor : public testing::TestWithParam<caso_colisao_vetor> {};

TEST_P(ColisaoNoVetor, ATabelaCedeAsBuscasComOMesmoResultado)
{
    constexpr int max = 200;
    const std::uint64_t casas = casas_da_tabela(max);
    constexpr std::uint64_t casa = 37;
    constexpr std::size_t corrida = 65;
    const caso_colisao_vetor &p = GetParam();
    std::vector<int> v = colidem(casas, casa, corrida, p.passo);
    v.insert(v.end(), {v[corrida - 1], v[0]});
    std::vector<int> longe;
    for (int x = -1; longe.size() < 150; x--) {
        const std::uint64_t c = casa_na_tabela(x, casas);
        if (c >= casa + 140 && c < 450)
            longe.push_back(x);
    }
    v.push_back(longe[0]);
    int nova = 1;
    while (casa_na_tabela(nova, casas) != casa || std::find(v.begin(), v.end(), nova) != v.end())
        nova++;
    v.push_back(nova);
    for (std::size_t k = 1; k < longe.size(); k++) {
        v.push_back(longe[k]);
        if (k % 5 == 0)
            v.insert(v.end(), {v[k % corrida], vaga_livre});
    }
    const entrada e{max, v, static_cast<int>(v.size())};
    confere_vetor(e, true);
    EXPECT_EQ(cria_de_vetor_visto(e).card_na_tabela, static_cast<int>(corrida) + 1)
        << "the table gave up elsewhere than on the first value past the bound";
}

INSTANTIATE_TEST_SUITE_P(Casos, ColisaoNoVetor,
                         testing::Values(caso_colisao_vetor{{"numa_casa"}, 0},
                                         caso_colisao_vetor{{"numa_sequencia"}, 1}),
                         caso_colisao_vetor::nome_do_teste);

// A million values, 600,000 distinct ones and after two in three of them a
// repeat of an earlier one, into a set with room for all and into one that
// fills at 400,000: a few milliseconds through the table, which never gives
// up on them.
TEST(DeVetorGrande, UmMilhaoDeValores)
{
    const std::vector<int> d = espalhados(600000);
    std::vector<int> v;
    for (std::size_t k = 0; k < d.size(); k++) {
        v.push_back(d[k]);
        if (k % 3 != 0)
            v.push_back(d[k / 2]);
    }
    ASSERT_EQ(v.size(), 1000000U);
    for (int max : {1000000, 400000}) {
        SCOPED_TRACE("max = " + std::to_string(max));
        const vetor_visto r = cria_de_vetor_visto(entrada{max, v, static_cast<int>(v.size())});
        ASSERT_NE(r.c, nullptr);
        const std::vector<int> esperados(d.begin(),
                                         d.begin() + std::min(static_cast<int>(d.size()), max));
        EXPECT_TRUE(mesmo_retrato(retrata(r.c.get()),
                                  retrato{max, static_cast<int>(esperados.size()), 0, esperados}));
        EXPECT_EQ(r.chamadas, 3);
        EXPECT_EQ(r.card_na_tabela, r.c->card);
    }
}

} // namespace
