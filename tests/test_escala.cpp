// SPDX-License-Identifier: MIT
// The whole-set operations on sets of every size from empty to thousands of
// elements, against the model: the library changes its way of computing them
// as sets grow, and every way must give the same sets, answers and draws. The
// sizes come in runs around the places where that happens; the values take
// every shape that a sort by digits can meet. Then every allocation of those
// operations on large sets, failed in turn; the hash tables' edges, with
// values built to collide; the sorted copy's ways; and the set made from an
// array. The contract (results, draws, a result's own blocks) is checked
// apart from the way taken (allocations and scratch), which only the tests of
// the ways check.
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
#include <numeric>
#include <random>
#include <string>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

using modelo::cjt_modelo;

namespace b = biblioteca;

// The set made from n values into max slots weighs m = min(n, max), VETOR_REPETIDO_PESA times m
// where n >= 2m, against VETOR_EM_BITS_DESDE (the bits of a short range) and VETOR_EM_TABELA_DESDE
// (any index).
long long medida_do_vetor(long long n, long long max)
{
    const long long m = std::min(n, max);
    return n / 2 >= m ? b::VETOR_REPETIDO_PESA * m : m;
}
constexpr int vetor_em_tabela_desde = static_cast<int>(b::VETOR_EM_TABELA_DESDE);
// The fewest values that fit, m, from which an array of 2m values or more takes its table.
constexpr int repetido_em_tabela_desde = static_cast<int>(
    (b::VETOR_EM_TABELA_DESDE + b::VETOR_REPETIDO_PESA - 1) / b::VETOR_REPETIDO_PESA);
constexpr int repetido_em_bits_desde = static_cast<int>(
    (b::VETOR_EM_BITS_DESDE + b::VETOR_REPETIDO_PESA - 1) / b::VETOR_REPETIDO_PESA);

// ---- The hash tables as the library lays them out

// The home slots of a table for valores values: CASAS_POR_VALOR a value, at
// least CASAS_AO_MENOS. BUSCA_NA_TABELA_ATE slots past the last home let a
// search from any home run its whole length.
constexpr std::uint64_t casas_para(long long valores)
{
    return static_cast<std::uint64_t>(std::max(b::CASAS_POR_VALOR * valores, b::CASAS_AO_MENOS));
}

// The values that the union's table is for: its turns less one in
// FORA_DO_INDICE_UM_EM, so that with the turns' marks, a byte each, its
// scratch stays within 8 bytes a turn.
constexpr long long valores_da_uniao(long long turnos)
{
    return turnos - turnos / static_cast<long long>(b::FORA_DO_INDICE_UM_EM);
}

// From this many elements in each of two operands, the union's table has
// PASSOS_APOS_GUARDAR_DESDE_CASAS homes or more: the union's cases take a
// table below that and one past it, as the filters' do (the union's insertions
// take steps of slots in both).
constexpr int uniao_em_passos_desde()
{
    int n = 1;
    while (casas_para(valores_da_uniao(2LL * n)) <
           static_cast<std::uint64_t>(b::PASSOS_APOS_GUARDAR_DESDE_CASAS))
        n++;
    return n;
}

// The same for a table of one set's values (the filters' and the relations'
// of c2).
constexpr int tabela_em_passos_desde =
    static_cast<int>(b::PASSOS_APOS_GUARDAR_DESDE_CASAS / b::CASAS_POR_VALOR);

// x's home slot among casas: the high 32 bits of its product with ESPALHA,
// scaled to the homes.
std::uint64_t casa_na_tabela(int x, std::uint64_t casas)
{
    const std::uint64_t h =
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) * std::uint64_t{b::ESPALHA};
    return ((h >> 32) * casas) >> 32;
}

// The knobs that lay a table out, for the messages of the tests that build
// values to collide in one.
const char *const disposicao =
    " (homes: CASAS_POR_VALOR a value, at least CASAS_AO_MENOS; a home by ESPALHA; a search "
    "of BUSCA_NA_TABELA_ATE slots from it; free slots VAZIO, which the memset writes; up to "
    "APARTADOS_ATE values kept apart)";

// The values that a table keeps apart, whose search finds no slot: past them it gives up.
constexpr int apartados = static_cast<int>(b::APARTADOS_ATE);

// The sizes at which the library may change its way, and why, from its own
// constants; the tests take the run of sizes around each. An index pays for
// two sets when card1 card2 >= k (card1 + card2): from 2k each when they are
// alike, and from 1.5k and 3k for a set and one twice its size.
const long long limiares[] = {
    b::ORDENA_POR_POSTO_DESDE,      // the short sorted copy by ranks, below it by insertion
    b::BUSCAS_ANTES_DO_INDICE,      // the lookups that inclusion makes before it builds an index
    b::VETOR_EM_BITS_DESDE,         // the set made from an array through the bits of a short range
    b::VETOR_EM_TABELA_DESDE,       // the same through any index
    2LL * repetido_em_tabela_desde, // the same, each value twice into half as many slots
    2 * b::INDICE_UNIAO_DESDE,      // the union's table, two sets of the same size
    2 * b::BITS_UNIAO_DESDE,        // the union's bits of a short range, two sets of the same size
    b::UNIAO_CURTA_ATE,             // the union's scans of the longer for the shorter's values
    b::ORDENA_POR_DIGITOS_DESDE,    // the radix sort of the sorted copy
    b::ORDENA_NOS_BITS_DESDE,       // the sorted copy through the bits of a short range
    2 * b::INDICE_FILTROS_DESDE,    // the index of intersection and difference
    2 * b::INDICE_RELACOES_DESDE,   // the relations' index, two sets of the same size
    3 * b::INDICE_RELACOES_DESDE,   // the relations' index, a set and one twice its size
    2 * b::BITS_FILTROS_DESDE,      // the bits of a short range for the filters: c1 from 2k
    2 * b::BITS_RELACOES_DESDE,     // the relations' bits of a short range, two sets alike
    b::CASAS_AO_MENOS / b::CASAS_POR_VALOR, // a table of c2 past its fewest homes
    tabela_em_passos_desde,                 // a table of c2 filled by steps of slots
    uniao_em_passos_desde(),                // the union's table filled by steps of slots
    b::SORTEIO_EM_LINHAS_DESDE, // the subset drawn through lines of counts of the positions
    1LL << b::BITS_DOS_GRUPOS,  // the subset's draws: a group of positions full, and one more
};

// Every size within two of a threshold (none below 0), a few between them, and large ones.
std::vector<int> tamanhos()
{
    std::vector<int> r = {0, 1, 7, 50, 100, 180, 400, 1000, 2500, 4096, 5000};
    for (long long limiar : limiares)
        for (auto n = std::max(0, static_cast<int>(limiar) - 2); n <= limiar + 2; n++)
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

// c1 holds c2's values but one, in whose place it holds a value that c2 lacks,
// at each position in turn: the first, the second, each side of the lookups
// that inclusion makes before its index (BUSCAS_ANTES_DO_INDICE), the middle
// and the last. c2 of c1's size and twice it, on both sides of the sizes from
// which the relations index c2 (INDICE_RELACOES_DESDE: from 2k each, and from
// 1.5k and 3k), and larger; dense values, the absent one in a gap of c2's
// range, and spread ones. Every operation both ways against the model.
TEST(Escala, OUnicoAusenteEmCadaPosicao)
{
    const int k = static_cast<int>(b::INDICE_RELACOES_DESDE);
    const int buscas = static_cast<int>(b::BUSCAS_ANTES_DO_INDICE);
    const std::pair<int, int> tamanhos_dos_dois[] = {{2 * k - 1, 2 * k - 1},
                                                     {2 * k, 2 * k},
                                                     {3 * k / 2 - 1, 3 * k - 2},
                                                     {3 * k / 2, 3 * k},
                                                     {1000, 1000}};
    for (forma f : {forma::densos, forma::espalhados})
        for (const auto &[n1, n2] : tamanhos_dos_dois) {
            // n2 + 1 of the family less the absent one: for dense values,
            // 0 .. n2 with a gap at a third.
            std::vector<int> v2 = valores(f, n2 + 1, 0, static_cast<unsigned>(n1 + n2));
            const int lacuna = valor(f, n2 / 3);
            v2.erase(std::find(v2.begin(), v2.end(), lacuna));
            std::vector<int> v1(v2.begin(), v2.begin() + n1);
            std::shuffle(v1.begin(), v1.end(), std::mt19937(static_cast<unsigned>(n1)));
            const dupla c2 = cria(n2, v2, 0);
            for (const int onde : {0, 1, buscas - 1, buscas, buscas + 1, n1 / 2, n1 - 1}) {
                SCOPED_TRACE(std::string(nome(f)) + ", c1 of " + std::to_string(n1) +
                             " lacking only its element at " + std::to_string(onde) + " in c2 of " +
                             std::to_string(n2) +
                             " (BUSCAS_ANTES_DO_INDICE, INDICE_RELACOES_DESDE)");
                std::vector<int> w1 = v1;
                w1[static_cast<std::size_t>(onde)] = lacuna;
                const dupla c1 = cria(n1, w1, 0);
                ASSERT_FALSE(modelo::contido(c1.m, c2.m));
                confere_operacoes(c1, c2);
                confere_operacoes(c2, c1);
                if (HasFatalFailure())
                    return;
            }
        }
}

// The orders in which a sort may be given its values: as drawn, ascending and
// descending, where a sort that walks runs or pairs of neighbours may go wrong.
enum class ordem { sorteada, crescente, decrescente };
const ordem ordens[] = {ordem::sorteada, ordem::crescente, ordem::decrescente};
const char *nome(ordem o)
{
    return o == ordem::sorteada ? "as drawn" : o == ordem::crescente ? "ascending" : "descending";
}
std::vector<int> em_ordem(std::vector<int> v, ordem o)
{
    if (o == ordem::crescente)
        std::sort(v.begin(), v.end());
    else if (o == ordem::decrescente)
        std::sort(v.begin(), v.end(), [](int x, int y) { return x > y; });
    return v;
}

TEST(Escala, CopiaOrdenadaDeCadaTamanhoEForma)
{
    unsigned semente = 200;
    cada_forma_e_tamanho([&](forma f, int n) {
        const std::vector<int> v = valores(f, n, 0, semente++);
        for (ordem o : ordens) {
            SCOPED_TRACE(nome(o));
            const dupla c = cria(n + 2, em_ordem(v, o), 3);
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

// Which allocations fail from the n-th: that one alone; it and the next, as
// when a block and the one tried in its place are both refused; or every one
// from it on.
enum class modo { so_esta, e_a_seguinte, daqui_em_diante };
const modo modos[] = {modo::so_esta, modo::e_a_seguinte, modo::daqui_em_diante};
void arma(modo m, long n)
{
    if (m == modo::so_esta)
        falha_malloc::arma(n);
    else if (m == modo::e_a_seguinte)
        falha_malloc::arma_duas(n);
    else
        falha_malloc::arma_daqui_em_diante(n);
}
std::string falhando(modo m, long n, long total)
{
    const char *quais = m == modo::so_esta        ? " alone"
                        : m == modo::e_a_seguinte ? " and the next"
                                                  : " and every one after it";
    return "allocation " + std::to_string(n) + quais + " of " + std::to_string(total);
}

bool tem_chamada(const std::vector<long> &chamadas, long n)
{
    return std::find(chamadas.begin(), chamadas.end(), n) != chamadas.end();
}

// An operation run with nothing failing, then with each of its allocations
// failing alone, with the next one too, and with every one from it on. Only
// the blocks of the set that it makes may fail it: a run in which one of them
// failed gives nothing and keeps no block; every other run gives what the
// sound run gave and keeps only its result's blocks, whatever scratch it was
// refused. A run is the sound one up to its first failure, so a result's
// block fails from the n-th on if the sound run made one from the n-th on, and
// the n-th and the next fail one of them if the sound run made one at the n-th
// or the run with the n-th alone failing made one at the next. Returns how many
// runs with one allocation failing gave the result.
template <class Resultado, class Roda> int falha_cada_alocacao(Roda roda, const char *o_que)
{
    entregues().clear();
    falha_malloc::observa({anota, nullptr});
    falha_malloc::arma(0);
    Resultado sao = roda();
    falha_malloc::desarma();
    const long total = falha_malloc::chamadas();
    const auto blocos = static_cast<long>(sao.blocos().size());
    EXPECT_TRUE(sao.feito()) << o_que << " failed with no allocation failing";
    EXPECT_EQ(falha_malloc::vivos(), blocos) << o_que << " kept blocks beyond its result's";
    const std::vector<long> do_resultado = chamadas_de(sao.blocos());
    EXPECT_EQ(static_cast<long>(do_resultado.size()), blocos);
    // The calls of the result's blocks where the n-th alone failed.
    std::vector<std::vector<long>> sem_a(static_cast<std::size_t>(total) + 1);
    int iguais = 0;
    for (modo m : modos)
        for (long n = 1; n <= total; n++) {
            SCOPED_TRACE(std::string(o_que) + ", " + falhando(m, n, total));
            entregues().clear();
            arma(m, n);
            Resultado r = roda();
            falha_malloc::desarma();
            bool falhou_o_resultado = tem_chamada(do_resultado, n);
            if (m == modo::so_esta)
                sem_a[static_cast<std::size_t>(n)] = chamadas_de(r.blocos());
            else if (m == modo::e_a_seguinte)
                falhou_o_resultado =
                    falhou_o_resultado || tem_chamada(sem_a[static_cast<std::size_t>(n)], n + 1);
            else
                falhou_o_resultado = std::any_of(do_resultado.begin(), do_resultado.end(),
                                                 [n](long chamada) { return chamada >= n; });
            if (falhou_o_resultado) {
                EXPECT_FALSE(r.feito()) << "one of the result's blocks failed";
                EXPECT_EQ(falha_malloc::vivos(), 0);
            } else {
                EXPECT_TRUE(r.igual_a(sao)) << "only scratch failed";
                EXPECT_EQ(falha_malloc::vivos(), blocos);
                iguais += m == modo::so_esta ? 1 : 0;
            }
        }
    falha_malloc::observa({nullptr, nullptr});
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
// a short range, which take bits, or spread ones, which take tables.
struct caso_grande : caso_nomeado<caso_grande> {
    int n1, n2;
    int folga;      // room in c1 beyond its elements
    bool rascunhos; // above the sizes: each set-making operation takes a scratch buffer
    forma f = forma::negativos_pequenos;
    int folga2 = 1; // in c2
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
    cjt c2 = cria_distintos(p.n2 + p.folga2, v2);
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
    // alone, with the next and with every one after it, it returns 0 and
    // writes nothing exactly where ordena_cjt under the same failures gives
    // NULL, and otherwise writes every byte; either way it keeps no block.
    falha_malloc::arma(0);
    const escrita sa = escrita_de(a);
    falha_malloc::desarma();
    const long chamadas_da_escrita = falha_malloc::chamadas();
    ASSERT_EQ(sa.retorno, 1);
    int escritas_inteiras = 0;
    for (modo m : modos)
        for (long n = 1; n <= chamadas_da_escrita; n++) {
            SCOPED_TRACE("escreve_cjt, " + falhando(m, n, chamadas_da_escrita));
            arma(m, n);
            const bool ordenou = cjt(ordena_cjt(a)) != nullptr;
            falha_malloc::desarma();
            arma(m, n);
            const escrita e = escrita_de(a);
            falha_malloc::desarma();
            EXPECT_EQ(falha_malloc::vivos(), 0);
            if (!ordenou) {
                EXPECT_EQ(e.retorno, 0) << "the sorted copy failed";
                EXPECT_EQ(e.texto, "");
            } else {
                EXPECT_EQ(e.retorno, 1) << "only scratch failed";
                EXPECT_TRUE(mesmo_texto(e.texto, sa.texto));
                escritas_inteiras += m == modo::so_esta ? 1 : 0;
            }
        }
    if (p.rascunhos)
        EXPECT_GE(escritas_inteiras, 1)
            << "escreve_cjt: no allocation could fail without failing it";
    else
        EXPECT_EQ(escritas_inteiras, 0)
            << "escreve_cjt: a scratch buffer below the sorted copy's sizes";
    // The last value of quase is the one c1 lacks: past the lookups made
    // before an index, the answer 0 comes through the index.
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

// Below every size from which an operation of the sweep takes a scratch
// buffer: the union's bits and table, the filters', the sorted copy's radix sort, the
// subset's lines and, for the set made from an array of each value twice into
// half the capacity, its bits.
constexpr int abaixo_de_todos =
    static_cast<int>(std::min({2 * b::INDICE_UNIAO_DESDE, 2 * b::BITS_UNIAO_DESDE,
                               2 * b::INDICE_FILTROS_DESDE, 2 * b::BITS_FILTROS_DESDE,
                               2 * b::BITS_RELACOES_DESDE, 2LL * repetido_em_bits_desde,
                               b::ORDENA_POR_DIGITOS_DESDE, b::SORTEIO_EM_LINHAS_DESDE})) -
    1;
constexpr int curta = static_cast<int>(b::UNIAO_CURTA_ATE);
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
                    // Room for more than the union in one operand only: the
                    // result's capacity is c1's, whichever way it is made.
                    caso_grande{{"c1_com_folga"}, 400, 400, 400, true},
                    caso_grande{{"c2_com_folga"}, 400, 400, 0, true, forma::espalhados, 400},
                    // c1 short, the least that takes every scratch buffer,
                    // and c2 past a 16-bit count: with no scratch, the
                    // filters and the union scan c2 once for each of c1's
                    // elements.
                    caso_grande{{"primeiro_curto"},
                                std::max(2 * repetido_em_tabela_desde,
                                         static_cast<int>(b::SORTEIO_EM_LINHAS_DESDE)),
                                70001,
                                0,
                                true,
                                forma::espalhados}),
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
// their result: empty operands, an operand too small for an index to pay (a
// union whose shorter operand has at most k = INDICE_UNIAO_DESDE spread
// elements, whatever the longer, which take no bits), a subset with nothing
// to draw.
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
    EXPECT_EQ(feitas.chamadas, 2)
        << "allocations beyond the result's two blocks (INDICE_UNIAO_DESDE for the union)";
    EXPECT_EQ(feitas.vivos, 2);
}

conjunto_t *sub_zero(conjunto_t *c, conjunto_t * /*c2*/) { return cria_subcjt_cjt(c, 0); }
conjunto_t *sub_negativo(conjunto_t *c, conjunto_t * /*c2*/) { return cria_subcjt_cjt(c, -1); }
constexpr int k_uniao = static_cast<int>(b::INDICE_UNIAO_DESDE);

INSTANTIATE_TEST_SUITE_P(
    Casos, SemRascunho,
    testing::Values(caso_sem_rascunho{{"uniao_de_vazios"}, 0, 0, uniao_cjt},
                    caso_sem_rascunho{{"interseccao_de_vazios"}, 0, 0, interseccao_cjt},
                    caso_sem_rascunho{{"diferenca_de_vazios"}, 0, 0, diferenca_cjt},
                    caso_sem_rascunho{{"uniao_vazio_e_grande"}, 0, 65536, uniao_cjt},
                    caso_sem_rascunho{{"uniao_grande_e_vazio"}, 65536, 0, uniao_cjt},
                    caso_sem_rascunho{{"uniao_um_e_grande"}, 1, 65536, uniao_cjt},
                    caso_sem_rascunho{{"uniao_k_e_grande"}, k_uniao, 65536, uniao_cjt},
                    caso_sem_rascunho{{"uniao_grande_e_k"}, 65536, k_uniao, uniao_cjt},
                    caso_sem_rascunho{{"subconjunto_de_zero"}, 2000, 0, sub_zero},
                    caso_sem_rascunho{{"subconjunto_negativo"}, 2000, 0, sub_negativo}),
    caso_sem_rascunho::nome_do_teste);

// ---- Values built to collide in the hash tables

// quantos values from 1 up whose homes among casas are casa + k * passo, k =
// 0, 1, ...: all one home for passo 0, a run of neighbouring homes, one value
// each, for passo 1.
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

// Homes from de up to ate, not included.
struct faixa_de_casas {
    std::uint64_t de, ate;
};

// The homes of a case's other values, away from the window of
// BUSCA_NA_TABELA_ATE slots from casa that the colliding values fill and from
// what spills past it: after it, or before it where it starts at the last
// home.
faixa_de_casas longe_da_janela(std::uint64_t casas, std::uint64_t casa)
{
    const auto margem = static_cast<std::uint64_t>(b::BUSCA_NA_TABELA_ATE) + 20;
    if (casa + margem < casas)
        return {casa + margem, casas};
    return {0, casa - margem};
}

// quantos distinct values from INT_MIN up whose homes among casas lie in f,
// in an order drawn from semente: far from the colliding values, which are
// small, so that the values span far more than a range that takes a bit each.
std::vector<int> com_casas_em(std::uint64_t casas, faixa_de_casas f, std::size_t quantos,
                              unsigned semente)
{
    std::vector<int> r;
    for (int x = INT_MIN; r.size() < quantos; x++)
        if (const std::uint64_t c = casa_na_tabela(x, casas); c >= f.de && c < f.ate)
            r.push_back(x);
    std::shuffle(r.begin(), r.end(), std::mt19937(semente));
    return r;
}

// Two operands' values.
struct dois_vetores {
    std::vector<int> v1, v2;
};

// Values that meet in the filters' table (of c2) or in the union's (of both
// operands), in the window of BUSCA_NA_TABELA_ATE slots from a home: at the
// table's middle, or from its last home, where the searches read the slots
// past the homes up to the last slot that any search reads (under ASan, a
// shorter padding is then a heap-buffer-overflow).
// - insercao: one more value of the home than the window and the values kept
//   apart hold: the table gives up on it, in whatever order they come. A
//   search one slot longer would keep it; one that stored it anyway would take
//   another's place, which a lookup of that other would then miss.
// - aparte: as many as the window and the values kept apart hold: the table
//   keeps them all.
// - busca: the window full, of values of one home or of a run of neighbouring
//   homes, one each, then a value of the window's first home that the table
//   lacks: a lookup for the filters, an insertion for the union, which crosses
//   the whole window and is answered by the values kept apart.
// - longa: the window full of values of one home and nothing more, each found
//   again (the filters look up c2's own values; the union's second operand
//   holds them too): the table keeps them, the last found in the window's last
//   slot.
// - ausente: the window full of values of one home, and c1 holds c2's values
//   but one, in whose place it holds a value of that home that c2 lacks, in
//   the middle of c1, past the scans that inclusion makes before its index:
//   c1 and c2 of one size, the relations' lookup of it crosses the whole
//   window and is answered by the values kept apart (filters only).
// c2's table at sizes that fill it slot by slot and by steps of slots; the
// union's at the same sizes of table.
enum class colisao { insercao, aparte, busca, longa, ausente };
enum class tabela_de { filtros, uniao };
struct caso_colisao : caso_nomeado<caso_colisao> {
    colisao tipo;
    tabela_de de_quem;
    int n; // the card of c2 for the filters' table, of each operand for the union's
    bool na_ultima = false; // the window from the last home
    int passo = 0;          // the window of busca, as colidem's
};
class Colisao : public testing::TestWithParam<caso_colisao> {};

dois_vetores em_colisao(const caso_colisao &p)
{
    const int janela = static_cast<int>(b::BUSCA_NA_TABELA_ATE);
    const auto n = static_cast<std::size_t>(p.n);
    const bool filtros = p.de_quem == tabela_de::filtros;
    const std::uint64_t casas = filtros ? casas_para(p.n) : casas_para(valores_da_uniao(2LL * p.n));
    const std::uint64_t casa = p.na_ultima ? casas - 1 : 37;
    const std::vector<int> outros = com_casas_em(casas, longe_da_janela(casas, casa), 2 * n, 23);
    std::mt19937 gerador(static_cast<unsigned>(p.n));
    // The window's values, and more values of its first home; those past it.
    const int alem = p.tipo == colisao::insercao ? apartados + 1
                     : p.tipo == colisao::aparte ? apartados
                                                 : 0;
    std::vector<int> na_janela = colidem(casas, casa, janela, p.passo);
    std::vector<int> mais;
    for (int x : colidem(casas, casa, janela + apartados + 10, 0))
        if (std::find(na_janela.begin(), na_janela.end(), x) == na_janela.end())
            mais.push_back(x);
    std::shuffle(na_janela.begin(), na_janela.end(), gerador);
    dois_vetores r;
    if (filtros) {
        // c2: the window's values, then others; c1 looks them all up, the
        // values of busca that c2 lacks, half of c2's others and as many new.
        r.v2 = na_janela;
        r.v2.insert(r.v2.end(), mais.begin(), mais.begin() + alem);
        r.v1 = r.v2;
        if (p.tipo == colisao::busca)
            r.v1.insert(r.v1.end(), mais.begin(), mais.begin() + 5);
        const std::size_t resto = n - r.v2.size();
        r.v2.insert(r.v2.end(), outros.begin(), outros.begin() + static_cast<long>(resto));
        r.v1.insert(r.v1.end(), outros.begin() + static_cast<long>(resto / 2),
                    outros.begin() + static_cast<long>(resto / 2 + resto));
        std::shuffle(r.v2.begin(), r.v2.end(), gerador);
        if (p.tipo == colisao::ausente) {
            r.v1 = r.v2;
            std::shuffle(r.v1.begin(), r.v1.end(), gerador);
            const auto meio = r.v1.begin() + static_cast<long>(r.v1.size() / 2);
            std::iter_swap(meio, std::find(r.v1.begin(), r.v1.end(), outros[0]));
            *meio = mais[0];
            return r;
        }
        std::shuffle(r.v1.begin(), r.v1.end(), gerador);
        return r;
    }
    // The union: the colliding values first in each operand, the others after.
    if (alem > 0) {
        na_janela.insert(na_janela.end(), mais.begin(), mais.begin() + alem);
        for (std::size_t k = 0; k < na_janela.size(); k++)
            (k % 2 == 0 ? r.v1 : r.v2).push_back(na_janela[k]);
    } else {
        r.v1 = na_janela;
        if (p.tipo == colisao::longa)
            r.v2.assign(na_janela.rbegin(), na_janela.rend());
    }
    const std::size_t resto1 = n - r.v1.size();
    r.v1.insert(r.v1.end(), outros.begin(), outros.begin() + static_cast<long>(resto1));
    const auto de2 = outros.begin() + static_cast<long>(resto1 / 2);
    r.v2.insert(r.v2.end(), de2, de2 + static_cast<long>(n - r.v2.size()));
    if (p.tipo == colisao::busca) {
        // In the turn just after c1's last value of the window, so that the
        // window is full when it comes.
        r.v2.pop_back();
        r.v2.insert(r.v2.begin() + (janela - 1), mais[0]);
    }
    return r;
}

// Which way each case takes: the allocations show whether the table was
// given up for the sorted copy.
TEST_P(Colisao, ATabelaCedeSoAlemDaJanela)
{
    const caso_colisao &p = GetParam();
    const dois_vetores v = em_colisao(p);
    const cjt c1 = cria_distintos(static_cast<int>(v.v1.size()), v.v1);
    const cjt c2 = cria_distintos(static_cast<int>(v.v2.size()), v.v2);
    const bool filtros = p.de_quem == tabela_de::filtros;
    conjunto_t *r = nullptr;
    const alocacoes feitas = alocacoes_de(
        [&] { r = filtros ? interseccao_cjt(c1.get(), c2.get()) : uniao_cjt(c1.get(), c2.get()); });
    destroi_cjt(r);
    const bool cede = p.tipo == colisao::insercao;
    if (p.tipo == colisao::ausente) {
        EXPECT_EQ(alocacoes_de([&] { contido_cjt(c1.get(), c2.get()); }).chamadas, 1)
            << "contido_cjt: c2's table, kept, its lookup of the absent value crossing the full "
               "window"
            << disposicao;
    }
    if (filtros)
        EXPECT_EQ(feitas.chamadas, cede ? 4 : 3)
            << (cede ? "the result, c2's table, given up, and the sorted copy that replaces it"
                     : "the result and c2's table, kept")
            << disposicao;
    else
        EXPECT_EQ(feitas.chamadas, cede ? 5 : 4)
            << (cede ? "the marks, the table of the turns less one in FORA_DO_INDICE_UM_EM, given "
                       "up, the sorted copy that "
                       "replaces it, and the result"
                     : "the marks, the table of the turns less one in FORA_DO_INDICE_UM_EM, kept, "
                       "and the result")
            << disposicao;
}

// Every operation, both ways and with itself, against the model, and no block
// left; c1 with no room beyond its elements, so that a union one element
// larger than it gives writes past its array.
TEST_P(Colisao, OMesmoResultadoComOuSemATabela)
{
    SCOPED_TRACE(disposicao);
    const dois_vetores v = em_colisao(GetParam());
    const dupla c1 = cria(static_cast<int>(v.v1.size()), v.v1, 0);
    const dupla c2 = cria(static_cast<int>(v.v2.size()), v.v2, 0);
    const alocacoes operacoes = alocacoes_de([&] {
        confere_operacoes(c1, c2);
        confere_operacoes(c2, c1);
        confere_operacoes(c1, c1);
    });
    EXPECT_EQ(operacoes.vivos, 0) << "blocks left behind";
}

// With each allocation failed in turn, alone, with the next one and with
// every one after it, each operation of c1 and c2 gives what it gave with
// none failing, unless one of its result's blocks failed: a filter or a
// relation whose table gave up part way through c1, or whose sorted copy is
// then refused too, starts again from what the scans find.
TEST_P(Colisao, CadaRecusaDaOMesmoResultado)
{
    SCOPED_TRACE(disposicao);
    const dois_vetores v = em_colisao(GetParam());
    const cjt c1 = cria_distintos(static_cast<int>(v.v1.size()), v.v1);
    const cjt c2 = cria_distintos(static_cast<int>(v.v2.size()), v.v2);
    conjunto_t *a = c1.get();
    conjunto_t *b = c2.get();
    const std::pair<const char *, conjunto_t *(*)(conjunto_t *, conjunto_t *)> fazem[] = {
        {"uniao_cjt", uniao_cjt},
        {"interseccao_cjt", interseccao_cjt},
        {"diferenca_cjt", diferenca_cjt}};
    for (const auto &o_que_faz : fazem) {
        const auto faz = o_que_faz.second;
        falha_cada_alocacao<conjunto_feito>([&] { return conjunto_feito{cjt(faz(a, b))}; },
                                            o_que_faz.first);
    }
    falha_cada_alocacao<resposta>([&] { return resposta{contido_cjt(a, b)}; }, "contido_cjt");
    falha_cada_alocacao<resposta>([&] { return resposta{sao_iguais_cjt(a, b)}; }, "sao_iguais_cjt");
}

// Tables filled by steps of slots, and (c2's) slot by slot.
constexpr int em_passos = std::max(200, tabela_em_passos_desde);
constexpr int passo_a_passo = tabela_em_passos_desde - 1;
constexpr int uniao_em_passos = std::max(200, uniao_em_passos_desde());
constexpr int uniao_passo_a_passo = uniao_em_passos_desde() - 1;
constexpr auto insercao = colisao::insercao;
constexpr auto aparte = colisao::aparte;
constexpr auto busca = colisao::busca;
constexpr auto longa = colisao::longa;
constexpr auto ausente = colisao::ausente;
constexpr auto de_c2 = tabela_de::filtros;
constexpr auto de_ambos = tabela_de::uniao;
INSTANTIATE_TEST_SUITE_P(
    Casos, Colisao,
    testing::Values(
        caso_colisao{{"insercao_numa_casa"}, insercao, de_c2, em_passos},
        caso_colisao{{"aparte_numa_casa"}, aparte, de_c2, em_passos},
        caso_colisao{{"aparte_passo_a_passo"}, aparte, de_c2, passo_a_passo},
        caso_colisao{{"uniao_aparte"}, aparte, de_ambos, uniao_em_passos},
        caso_colisao{{"busca_numa_sequencia"}, busca, de_c2, em_passos, false, 1},
        caso_colisao{{"busca_longa_guardada"}, longa, de_c2, em_passos},
        caso_colisao{{"insercao_passo_a_passo"}, insercao, de_c2, passo_a_passo},
        caso_colisao{{"busca_passo_a_passo"}, busca, de_c2, passo_a_passo, false, 1},
        caso_colisao{{"longa_passo_a_passo"}, longa, de_c2, passo_a_passo},
        caso_colisao{{"ultima_casa_insercao"}, insercao, de_c2, em_passos, true},
        caso_colisao{{"ultima_casa_busca"}, busca, de_c2, em_passos, true},
        caso_colisao{{"ultima_casa_longa"}, longa, de_c2, em_passos, true},
        caso_colisao{{"ultima_casa_insercao_passo_a_passo"}, insercao, de_c2, passo_a_passo, true},
        caso_colisao{{"ultima_casa_busca_passo_a_passo"}, busca, de_c2, passo_a_passo, true},
        caso_colisao{{"ultima_casa_longa_passo_a_passo"}, longa, de_c2, passo_a_passo, true},
        caso_colisao{{"ausente_numa_casa"}, ausente, de_c2, em_passos},
        caso_colisao{{"ultima_casa_ausente"}, ausente, de_c2, em_passos, true},
        caso_colisao{{"uniao_insercao"}, insercao, de_ambos, uniao_em_passos},
        caso_colisao{{"uniao_busca_numa_sequencia"}, busca, de_ambos, uniao_em_passos, false, 1},
        caso_colisao{{"uniao_longa_guardada"}, longa, de_ambos, uniao_em_passos},
        caso_colisao{{"uniao_insercao_passo_a_passo"}, insercao, de_ambos, uniao_passo_a_passo},
        caso_colisao{{"uniao_busca_passo_a_passo"}, busca, de_ambos, uniao_passo_a_passo, false, 1},
        caso_colisao{{"uniao_longa_passo_a_passo"}, longa, de_ambos, uniao_passo_a_passo},
        caso_colisao{{"uniao_ultima_casa_insercao"}, insercao, de_ambos, uniao_em_passos, true},
        caso_colisao{{"uniao_ultima_casa_longa"}, longa, de_ambos, uniao_em_passos, true},
        caso_colisao{{"uniao_ultima_casa_insercao_passo_a_passo"},
                     insercao,
                     de_ambos,
                     uniao_passo_a_passo,
                     true},
        caso_colisao{
            {"uniao_ultima_casa_longa_passo_a_passo"}, longa, de_ambos, uniao_passo_a_passo, true}),
    caso_colisao::nome_do_teste);

// The relations where c1's one value that c2 lacks shares a home with a full
// window of c2's values, its lookup crossing the whole window: c2 of n values,
// BUSCA_NA_TABELA_ATE of one home and others away from them; c1 all of c2's
// values, that one last (inclusion), or c2's values but one far value and that
// one in its place (equality, inclusion both ways). Tables of c2 filled by
// steps of slots and slot by slot.
TEST(ColisaoNaRelacao, UmAusenteDaJanelaNaoEstaContido)
{
    for (int n : {em_passos, passo_a_passo}) {
        SCOPED_TRACE("card of c2 " + std::to_string(n) + disposicao);
        const std::uint64_t casas = casas_para(n);
        constexpr std::uint64_t casa = 37;
        const int janela = static_cast<int>(b::BUSCA_NA_TABELA_ATE);
        const std::vector<int> daquela_casa = colidem(casas, casa, janela + 1, 0);
        std::vector<int> v2(daquela_casa.begin(), daquela_casa.end() - 1);
        const std::vector<int> outros = com_casas_em(casas, longe_da_janela(casas, casa),
                                                     static_cast<std::size_t>(n - janela), 31);
        v2.insert(v2.end(), outros.begin(), outros.end());
        std::shuffle(v2.begin(), v2.end(), std::mt19937(static_cast<unsigned>(n)));
        std::vector<int> mais_um = v2;
        mais_um.push_back(daquela_casa.back());
        std::vector<int> trocado = v2;
        *std::find(trocado.begin(), trocado.end(), outros[0]) = daquela_casa.back();
        const dupla c2 = cria(n, v2, 0);
        confere_operacoes(cria(n + 1, mais_um, 0), c2);
        confere_operacoes(cria(n, trocado, 0), c2);
        confere_operacoes(c2, cria(n, trocado, 0));
    }
}

// A union whose table gives up on values built to collide: c1 of n1 values of
// one home of the union's table, c2 of 300 that begin with more of them, one
// more than the window and the values kept apart hold in all, then others away from them. c1 short
// (the short way is its fallback; a table pays for it against 300, as 2 INDICE_UNIAO_DESDE is
// UNIAO_CURTA_ATE) with room for the whole union and without, and longer than UNIAO_CURTA_ATE
// (the scans are).
struct caso_desiste : caso_nomeado<caso_desiste> {
    int n1;
    bool folga; // c1's capacity holds the whole union
};
class UniaoQueDesiste : public testing::TestWithParam<caso_desiste> {};

constexpr int n2_que_desiste = 300;

dois_vetores desistem(const caso_desiste &p)
{
    const std::uint64_t casas = casas_para(valores_da_uniao(p.n1 + n2_que_desiste));
    constexpr std::uint64_t casa = 37;
    const std::vector<int> colidentes =
        colidem(casas, casa, static_cast<int>(b::BUSCA_NA_TABELA_ATE) + apartados + 1, 0);
    dois_vetores r;
    r.v1.assign(colidentes.begin(), colidentes.begin() + p.n1);
    r.v2.assign(colidentes.begin() + p.n1, colidentes.end());
    const std::vector<int> outros =
        com_casas_em(casas, longe_da_janela(casas, casa),
                     static_cast<std::size_t>(n2_que_desiste) - r.v2.size(), 29);
    r.v2.insert(r.v2.end(), outros.begin(), outros.end());
    return r;
}

// The table, which gives up, then, where c1 has room for every turn, the
// result's two blocks, which the turns are written into, and the sorted copy;
// else the marks, the sorted copy and the result's two blocks: only those
// stay, and only they, failing alone, fail the union.
TEST_P(UniaoQueDesiste, AsAlocacoesEDuasFicam)
{
    const caso_desiste &p = GetParam();
    const dois_vetores v = desistem(p);
    const cjt c1 = cria_distintos(p.folga ? p.n1 + n2_que_desiste : p.n1, v.v1);
    const cjt c2 = cria_distintos(n2_que_desiste, v.v2);
    conjunto_t *r = nullptr;
    const alocacoes feitas = alocacoes_de([&] { r = uniao_cjt(c1.get(), c2.get()); });
    destroi_cjt(r);
    const long chamadas = p.folga ? 4 : 5;
    const long do_resultado = p.folga ? 2 : 4; // the first of the result's two blocks
    EXPECT_EQ(feitas.chamadas, chamadas)
        << "the table of the turns less one in FORA_DO_INDICE_UM_EM (given up), the result and "
           "the sorted copy, or the marks, the sorted copy and the result"
        << disposicao;
    EXPECT_EQ(feitas.vivos, 2) << "blocks beyond the result's";
    for (long n = 1; n <= chamadas; n++) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " alone");
        falha_malloc::arma(n);
        cjt u(uniao_cjt(c1.get(), c2.get()));
        falha_malloc::desarma();
        EXPECT_EQ(u == nullptr, n == do_resultado || n == do_resultado + 1)
            << "NULL exactly where the result's record or array failed";
        EXPECT_EQ(falha_malloc::vivos(), u == nullptr ? 0 : 2);
    }
}

// The union of the model, and with each allocation failed in turn only the
// result's blocks fail it.
TEST_P(UniaoQueDesiste, AUniaoDoModeloComCadaFalha)
{
    const caso_desiste &p = GetParam();
    const dois_vetores v = desistem(p);
    const dupla c1 = cria(p.folga ? p.n1 + n2_que_desiste : p.n1, v.v1, 0);
    const dupla c2 = cria(n2_que_desiste, v.v2, 0);
    cjt r(uniao_cjt(c1.real.get(), c2.real.get()));
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(mesmo_retrato(retrata(r.get()), de(modelo::uniao(c1.m, c2.m))));
    falha_cada_alocacao<conjunto_feito>(
        [&] { return conjunto_feito{cjt(uniao_cjt(c1.real.get(), c2.real.get()))}; }, "uniao_cjt");
}

INSTANTIATE_TEST_SUITE_P(Casos, UniaoQueDesiste,
                         testing::Values(caso_desiste{{"curto_com_folga"}, curta - 8, true},
                                         caso_desiste{{"curto_sem_folga"}, curta - 8, false},
                                         caso_desiste{{"longo_sem_folga"}, curta + 8, false}),
                         caso_desiste::nome_do_teste);

// The union's table and the sorted copy that would replace it both refused
// (its first and second allocations, before any marks): the short way, or the scans where both
// operands are longer than UNIAO_CURTA_ATE, make the very union of the model, with no block left
// but its two. c1 has no room beyond its elements, so that a result sized or filled one past shows
// under ASan, or, with c2 of another capacity, room for more than the union: the result's capacity
// is c1's or the union's size.
struct caso_sem_indice : caso_nomeado<caso_sem_indice> {
    int n1, n2;
    int folga1 = 0, folga2 = 0; // room in c1 and c2 beyond their elements
};
class UniaoSemTabelaNemCopia : public testing::TestWithParam<caso_sem_indice> {};

TEST_P(UniaoSemTabelaNemCopia, AUniaoDoModelo)
{
    const caso_sem_indice &p = GetParam();
    SCOPED_TRACE("the short way for a shorter operand of at most UNIAO_CURTA_ATE, else the scans");
    const int comum = std::min(p.n1, p.n2) / 2;
    const dupla c1 = cria(p.n1 + p.folga1, valores(forma::espalhados, p.n1, 0, 61), 0);
    const dupla c2 = cria(p.n2 + p.folga2, valores(forma::espalhados, p.n2, p.n1 - comum, 62), 0);
    falha_malloc::arma_duas(1);
    cjt r(uniao_cjt(c1.real.get(), c2.real.get()));
    falha_malloc::desarma();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(falha_malloc::chamadas(), 4)
        << "the table and the sorted copy (both refused), the result";
    EXPECT_EQ(falha_malloc::vivos(), 2) << "blocks beyond the result's";
    EXPECT_TRUE(mesmo_retrato(retrata(r.get()), de(modelo::uniao(c1.m, c2.m))));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, UniaoSemTabelaNemCopia,
    testing::Values(caso_sem_indice{{"curto_e_longo"}, curta, 300},
                    caso_sem_indice{{"longo_e_curto"}, 300, curta},
                    caso_sem_indice{{"pelas_buscas"}, 300, 300},
                    caso_sem_indice{{"pelas_buscas_desiguais"}, 300, curta + 1},
                    caso_sem_indice{{"pelas_buscas_c1_com_folga"}, 300, 300, 400, 0},
                    caso_sem_indice{{"pelas_buscas_c2_com_folga"}, 300, 300, 0, 400},
                    caso_sem_indice{{"curto_e_longo_c2_com_folga"}, curta, 300, 0, 400},
                    caso_sem_indice{{"curto_com_folga"}, curta, 300, 300, 0},
                    caso_sem_indice{{"pelas_buscas_com_folga"}, 300, curta + 1, curta + 1, 0}),
    caso_sem_indice::nome_do_teste);

// ---- The scratch asked for after a refusal

// The bytes of each scratch block that an index of the operations lays out
// for n values a set, from the library's constants: a table of
// CASAS_POR_VALOR homes a value (at least CASAS_AO_MENOS), BUSCA_NA_TABELA_ATE
// slots past them and APARTADOS_ATE for the values kept apart, 4 bytes a slot,
// for c2's values or for
// 7/8 of the union's turns; the sorted copy of c2's values with the radix
// sort's passes, 8 bytes a value, and that of both operands' values or of an
// array with a byte of marks, 9.
long long tabela_de(std::uint64_t casas)
{
    return static_cast<long long>(casas + b::BUSCA_NA_TABELA_ATE + b::APARTADOS_ATE) * 4;
}
long long tabela_de_c2(int n) { return tabela_de(casas_para(n)); }
long long tabela_da_uniao(int n) { return tabela_de(casas_para(valores_da_uniao(2LL * n))); }
long long copia_de_c2(int n) { return 8LL * n; }
long long copia_dos_dois(int n) { return 9LL * 2 * n; }
long long copia_do_vetor(int n) { return 9LL * n; }

// An operation on two sets of n values of a shape (c2 holding the second half
// of c1 and as many more; for the relations, c1 is c2 reversed), or a set
// made from an array of n spread values, with its recusada-th allocation
// refused, and the next one too where duas: the block that it asks for next
// is the one of the way that follows those refused, of the bytes that the
// constants lay out for it. Dense values take the bits of their range first
// (BITS_POR_VALOR a value); spread ones, a table.
enum class operacao { uniao, interseccao, contido, de_vetor };
struct caso_recusa : caso_nomeado<caso_recusa> {
    operacao op;
    forma f;
    long recusada;
    bool duas;
    const char *proximo; // the block asked for next, for the message
    long long (*bytes)(int n);
};
class DepoisDaRecusa : public testing::TestWithParam<caso_recusa> {};

// The usable bytes of each block that the armed seam handed out, by call.
std::vector<std::pair<long, std::size_t>> &tamanhos_entregues()
{
    static std::vector<std::pair<long, std::size_t>> blocos;
    return blocos;
}
void anota_tamanho(long chamada, void *bloco)
{
    tamanhos_entregues().emplace_back(chamada, malloc_usable_size(bloco));
}

TEST_P(DepoisDaRecusa, OProximoRascunhoPedido)
{
    const caso_recusa &p = GetParam();
    constexpr int n = 1000;
    const std::vector<int> v2 = valores(p.f, n, n / 2, 72);
    const cjt c1 =
        cria_distintos(n, p.op == operacao::contido ? std::vector<int>(v2.rbegin(), v2.rend())
                                                    : valores(p.f, n, 0, 71));
    const cjt c2 = cria_distintos(n, v2);
    tamanhos_entregues().clear();
    falha_malloc::observa({anota_tamanho, nullptr});
    if (p.duas)
        falha_malloc::arma_duas(p.recusada);
    else
        falha_malloc::arma(p.recusada);
    cjt r;
    switch (p.op) {
    case operacao::uniao:
        r.reset(uniao_cjt(c1.get(), c2.get()));
        break;
    case operacao::interseccao:
        r.reset(interseccao_cjt(c1.get(), c2.get()));
        break;
    case operacao::contido:
        EXPECT_EQ(contido_cjt(c1.get(), c2.get()), 1);
        break;
    case operacao::de_vetor:
        r.reset(cria_de_vetor_cjt(n, v2.data(), n));
        break;
    }
    falha_malloc::desarma();
    falha_malloc::observa({nullptr, nullptr});
    const long proxima = p.recusada + (p.duas ? 2 : 1);
    const auto &e = tamanhos_entregues();
    const auto achou =
        std::find_if(e.begin(), e.end(), [proxima](const auto &b) { return b.first == proxima; });
    const long long esperados = p.bytes(n);
    const std::string o_que =
        std::string("allocation ") + std::to_string(proxima) + ", " + p.proximo +
        " (CASAS_POR_VALOR, CASAS_AO_MENOS, BUSCA_NA_TABELA_ATE, APARTADOS_ATE, "
        "BITS_POR_VALOR), after " +
        std::to_string(p.recusada) + (p.duas ? " and the next" : "") + " refused";
    ASSERT_TRUE(achou != e.end()) << o_que << ": none made, of " << falha_malloc::chamadas();
    const auto bytes = static_cast<long long>(achou->second);
    EXPECT_TRUE(bytes >= esperados && bytes < esperados + 64)
        << o_que << ": " << bytes << " bytes, expected " << esperados << " and malloc's rounding";
}

// The filters' result's two blocks come first; the union's and the
// relations' index is their first block, the array's table its third.
INSTANTIATE_TEST_SUITE_P(
    Recusas, DepoisDaRecusa,
    testing::Values(caso_recusa{{"uniao_sem_bits"},
                                operacao::uniao,
                                forma::densos,
                                1,
                                false,
                                "the union's table, its bits refused",
                                tabela_da_uniao},
                    caso_recusa{{"uniao_sem_bits_nem_tabela"},
                                operacao::uniao,
                                forma::densos,
                                1,
                                true,
                                "the sorted copy of both operands, the bits and the table refused",
                                copia_dos_dois},
                    caso_recusa{{"uniao_sem_tabela"},
                                operacao::uniao,
                                forma::espalhados,
                                1,
                                false,
                                "the sorted copy of both operands, the table refused",
                                copia_dos_dois},
                    caso_recusa{{"interseccao_sem_bits"},
                                operacao::interseccao,
                                forma::densos,
                                3,
                                false,
                                "c2's table, its bits refused",
                                tabela_de_c2},
                    caso_recusa{{"interseccao_sem_tabela"},
                                operacao::interseccao,
                                forma::espalhados,
                                3,
                                false,
                                "the sorted copy of c2, its table refused",
                                copia_de_c2},
                    caso_recusa{{"contido_sem_bits"},
                                operacao::contido,
                                forma::densos,
                                1,
                                false,
                                "c2's table, its bits refused",
                                tabela_de_c2},
                    caso_recusa{{"contido_sem_tabela"},
                                operacao::contido,
                                forma::espalhados,
                                1,
                                false,
                                "the sorted copy of c2, its table refused",
                                copia_de_c2},
                    caso_recusa{
                        {"de_vetor_sem_tabela"},
                        operacao::de_vetor,
                        forma::espalhados,
                        3,
                        false,
                        "the sorted copy of the array, its table refused (VETOR_EM_TABELA_DESDE)",
                        copia_do_vetor}),
    caso_recusa::nome_do_teste);

// The short way's turns: the shorter, below UNIAO_CURTA_ATE and the index's
// size, and the longer share one value, at each pair of positions in turn (at
// an earlier, the same, a later turn, and past the shorter's length); the
// shorter first and second, and both of one length, where c2 is the shorter.
// c1 has no room beyond its elements, so that a result sized or filled one
// past shows under ASan. The union of the model.
TEST(UniaoCurta, UmValorComumEmCadaParDePosicoes)
{
    const int menor = curta - 1;
    for (const auto &[n1, n2] :
         {std::pair{menor, curta + 1}, std::pair{curta + 1, menor}, std::pair{menor, menor}}) {
        for (int i = 0; i < n1; i++) {
            for (int j = 0; j < n2; j++) {
                SCOPED_TRACE(std::to_string(n1) + " and " + std::to_string(n2) +
                             " elements, the shared value at " + std::to_string(i) + " and " +
                             std::to_string(j));
                std::vector<int> v1(static_cast<std::size_t>(n1));
                std::vector<int> v2(static_cast<std::size_t>(n2));
                std::iota(v1.begin(), v1.end(), 1000);
                std::iota(v2.begin(), v2.end(), 2000);
                v1[static_cast<std::size_t>(i)] = v2[static_cast<std::size_t>(j)] = 7;
                const dupla c1 = cria(n1, v1, 0);
                const dupla c2 = cria(n2, v2, 0);
                const cjt r(uniao_cjt(c1.real.get(), c2.real.get()));
                ASSERT_NE(r, nullptr);
                ASSERT_TRUE(mesmo_retrato(retrata(r.get()), de(modelo::uniao(c1.m, c2.m))));
            }
        }
    }
}

// ---- The sorted copy's ways

// Each way of the sorted copy, on either side of the size or the range that
// chooses it, on values as drawn, ascending and descending: below
// ORDENA_POR_DIGITOS_DESDE by ranks, or by insertion where there are fewer
// than ORDENA_POR_POSTO_DESDE values or a value is there twice (an array that
// a program filled itself); from there through a bit each of a range of fewer
// than ORDENA_NOS_BITS_ATE values an element where the radix sort would make
// two passes or count ORDENA_NOS_BITS_CONTAGENS values an element in one (below
// ORDENA_NOS_BITS_DESDE a range of the keys' differing bits), a radix sort past
// that range or
// where a value is there twice (by digits narrower than a byte where keys differ
// in fewer bits), one value only included, and a heap sort where
// the radix sort's scratch is refused (and the bits' before it).
struct caso_ordenada : caso_nomeado<caso_ordenada> {
    int n;
    std::vector<int> (*gera)(int n);
    int recusados;          // the scratch blocks refused, from the one after the result's two
    long chamadas;          // the allocations that show the way
    long long rascunho_ate; // the most bytes of scratch beside the result
    long long rascunho_desde = 0;
};
class CopiaOrdenada : public testing::TestWithParam<caso_ordenada> {};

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

// n distinct values from 0 to 2^bits - 1, both ends among them, shuffled: their keys differ in
// their bits lowest bits.
std::vector<int> de_bits(int n, int bits)
{
    const int ultimo = (1 << bits) - 1;
    std::vector<int> v;
    for (int k = 0; k + 1 < n; k++)
        v.push_back(k * (ultimo / (n - 1)));
    v.push_back(ultimo);
    std::shuffle(v.begin(), v.end(), std::mt19937(10));
    return v;
}

// n values of five, each there many times.
std::vector<int> repetidos(int n)
{
    std::vector<int> v(static_cast<std::size_t>(n));
    for (int k = 0; k < n; k++)
        v[static_cast<std::size_t>(k)] = k * 7 % 5 - 2;
    return v;
}

// A set that holds v as it is, values there twice included, as a program that
// fills a set itself may leave it.
cjt de_valores(const std::vector<int> &v)
{
    cjt c(cria_cjt(static_cast<int>(v.size()) + 1));
    std::copy(v.begin(), v.end(), c->v);
    c->card = static_cast<int>(v.size());
    return c;
}

// The seam armed to refuse the case's scratch blocks, the first after the
// result's record and array.
void recusa(int recusados)
{
    if (recusados == 0)
        falha_malloc::arma(0);
    else if (recusados == 1)
        falha_malloc::arma(3);
    else
        falha_malloc::arma_duas(3);
}

// The values in ascending order, whatever scratch is refused, no block left
// but the result's; and with every allocation failed in turn, the same or
// NULL.
TEST_P(CopiaOrdenada, ComoOrdenar)
{
    const caso_ordenada &p = GetParam();
    for (ordem o : ordens) {
        SCOPED_TRACE(nome(o));
        const std::vector<int> v = em_ordem(p.gera(p.n), o);
        const cjt c = de_valores(v);
        recusa(p.recusados);
        cjt ord(ordena_cjt(c.get()));
        falha_malloc::desarma();
        ASSERT_NE(ord, nullptr);
        EXPECT_TRUE(mesmo_retrato(retrata(ord.get()),
                                  (retrato{p.n + 1, p.n, 0, em_ordem(v, ordem::crescente)})));
        EXPECT_EQ(falha_malloc::vivos(), 2) << "blocks beyond the result's";
        EXPECT_TRUE(mesmo_retrato(retrata(c.get()), (retrato{p.n + 1, p.n, 0, v})))
            << "the operand changed";
        falha_cada_alocacao<conjunto_feito>(
            [&] { return conjunto_feito{cjt(ordena_cjt(c.get()))}; }, "ordena_cjt");
    }
}

// The allocations and the scratch of the case's way.
TEST_P(CopiaOrdenada, ORascunhoDoSeuCaminho)
{
    const caso_ordenada &p = GetParam();
    for (ordem o : ordens) {
        SCOPED_TRACE(nome(o));
        const cjt c = de_valores(em_ordem(p.gera(p.n), o));
        recusa(p.recusados);
        cjt ord(ordena_cjt(c.get()));
        falha_malloc::desarma();
        ASSERT_NE(ord, nullptr);
        EXPECT_EQ(falha_malloc::chamadas(), p.chamadas)
            << "another way (ORDENA_POR_DIGITOS_DESDE, ORDENA_POR_POSTO_DESDE, "
               "ORDENA_NOS_BITS_ATE, ORDENA_NOS_BITS_DESDE, ORDENA_NOS_BITS_CONTAGENS)";
        const long long rascunho = rascunho_alem_de(ord.get());
        EXPECT_LE(rascunho, p.rascunho_ate) << "the scratch of another way";
        EXPECT_GE(rascunho, p.rascunho_desde) << "the scratch of another way";
    }
}

constexpr int digitos_desde = static_cast<int>(b::ORDENA_POR_DIGITOS_DESDE);
constexpr int posto_desde = static_cast<int>(b::ORDENA_POR_POSTO_DESDE);
constexpr long long bits_ate = b::ORDENA_NOS_BITS_ATE;
constexpr int bits_desde = static_cast<int>(b::ORDENA_NOS_BITS_DESDE);
constexpr int contagens = static_cast<int>(b::ORDENA_NOS_BITS_CONTAGENS);
// The most elements of 0 .. 2^bits - 1 for which one pass counts contagens values an element.
constexpr int contam_muito(int bits) { return (1 << bits) / contagens; }
// The most bytes that malloc's rounding adds to a block.
constexpr long long arredonda = 4096;
constexpr int mil = 1000;
INSTANTIATE_TEST_SUITE_P(
    Caminhos, CopiaOrdenada,
    testing::Values(
        // Short: no scratch.
        caso_ordenada{{"por_postos"},
                      digitos_desde - 1,
                      [](int n) { return valores(forma::espalhados, n, 0, 51); },
                      0,
                      2,
                      0},
        caso_ordenada{{"por_insercao"},
                      posto_desde - 1,
                      [](int n) { return valores(forma::espalhados, n, 0, 52); },
                      0,
                      2,
                      0},
        caso_ordenada{{"curto_com_repetidos"}, digitos_desde - 1, repetidos, 0, 2, 0},
        // A range of bits_ate n - 1 values: a bit of it each; one value more,
        // or one element fewer than bits_desde, the radix sort.
        caso_ordenada{{"bits_no_limite"},
                      bits_desde,
                      [](int n) { return de_largura(n, bits_ate * n - 1); },
                      0,
                      3,
                      bits_ate *bits_desde / 8 + 64},
        caso_ordenada{{"digitos_alem_dos_bits"},
                      bits_desde,
                      [](int n) { return de_largura(n, bits_ate * n); },
                      0,
                      3,
                      4LL * bits_desde + 64,
                      4LL * bits_desde},
        caso_ordenada{{"digitos_abaixo_dos_bits"},
                      bits_desde - 1,
                      [](int n) { return de_largura(n, bits_ate * n - 1); },
                      0,
                      3,
                      4LL * (bits_desde - 1) + 64,
                      4LL * (bits_desde - 1)},
        // Below bits_desde, the span of the keys' differing bits: for two passes, the bits; for
        // one pass of 9 bits, the bits for as many elements as count contagens values each, and
        // one element more the radix sort.
        caso_ordenada{{"bits_de_dois_passos"},
                      mil,
                      [](int n) { return de_bits(n, 12); },
                      0,
                      3,
                      (1 << 12) / 8 + 64},
        caso_ordenada{{"bits_de_um_passo_que_conta_muito"},
                      contam_muito(9),
                      [](int n) { return de_bits(n, 9); },
                      0,
                      3,
                      (1 << 9) / 8 + 64},
        // The same values less 700, all negative: their keys' span, of 1024, starts below them.
        caso_ordenada{{"bits_de_um_passo_negativos"},
                      contam_muito(9),
                      [](int n) {
                          std::vector<int> v = de_bits(n, 9);
                          for (int &x : v)
                              x -= 700;
                          return v;
                      },
                      0,
                      3,
                      (1 << 10) / 8 + 64},
        caso_ordenada{{"digitos_de_um_passo_que_conta_pouco"},
                      contam_muito(9) + 1,
                      [](int n) { return de_bits(n, 9); },
                      0,
                      3,
                      4LL * (contam_muito(9) + 1) + 64,
                      4LL * (contam_muito(9) + 1)},
        // Keys that differ in fewer bits than a byte, too many for the bits: one digit of those
        // bits, or of a byte, or two narrower digits where two bytes differ.
        caso_ordenada{{"um_digito_de_sete_bits"},
                      std::max(digitos_desde, contam_muito(7) + 1),
                      [](int n) { return de_bits(n, 7); },
                      0,
                      3,
                      4LL * std::max(digitos_desde, contam_muito(7) + 1) + 64,
                      4LL * std::max(digitos_desde, contam_muito(7) + 1)},
        caso_ordenada{{"um_digito_de_um_byte"},
                      contam_muito(8) + 1,
                      [](int n) { return de_bits(n, 8); },
                      0,
                      3,
                      4LL * (contam_muito(8) + 1) + 64,
                      4LL * (contam_muito(8) + 1)},
        caso_ordenada{{"dois_digitos_de_sete_bits"},
                      mil,
                      [](int n) { return de_bits(n, 14); },
                      0,
                      3,
                      4LL * mil + arredonda,
                      4LL * mil},
        caso_ordenada{{"digitos_espalhados"},
                      mil,
                      [](int n) { return valores(forma::espalhados, n, 0, 53); },
                      0,
                      3,
                      4LL * mil + arredonda,
                      4LL * mil},
        caso_ordenada{{"digitos_extremos"},
                      mil,
                      [](int n) { return valores(forma::extremos, n, 0, 54); },
                      0,
                      3,
                      4LL * mil + arredonda,
                      4LL * mil},
        // Values there more than once: the bits give way to the radix sort,
        // which for one value only copies them.
        caso_ordenada{{"repetidos"},
                      bits_desde,
                      repetidos,
                      0,
                      4,
                      4LL * bits_desde + arredonda,
                      4LL * bits_desde},
        caso_ordenada{{"um_so_valor"},
                      bits_desde,
                      [](int n) { return std::vector<int>(static_cast<std::size_t>(n), -7); },
                      0,
                      4,
                      4LL * bits_desde + arredonda,
                      4LL * bits_desde},
        // The heap sort, in the result alone.
        caso_ordenada{{"monte_espalhados"},
                      mil,
                      [](int n) { return valores(forma::espalhados, n, 0, 55); },
                      1,
                      3,
                      0},
        caso_ordenada{{"monte_densos"},
                      bits_desde,
                      [](int n) { return valores(forma::densos, n, 0, 56); },
                      2,
                      4,
                      0},
        caso_ordenada{{"monte_repetidos"}, bits_desde, repetidos, 2, 4, 0}),
    caso_ordenada::nome_do_teste);

// ---- Sets larger than a 16-bit count

// Past 65,535 elements the counts of a radix sort take more than 16 bits, and
// past 65,536 values the positions in a sorted copy and the union's marks do.
// The sorted copy of such sets, as drawn and descending; the filters, the
// union and the relations with their table refused, so that they go through
// the sorted copy of c2's values or of both operands'; against the model.
TEST(Escala, AlemDeDezesseisBits)
{
    constexpr int n = 70001;
    for (forma f : {forma::espalhados, forma::negativos_pequenos, forma::altos})
        for (ordem o : {ordem::sorteada, ordem::decrescente}) {
            SCOPED_TRACE(std::string(nome(f)) + ", " + nome(o));
            const dupla c = cria(n, em_ordem(valores(f, n, 0, 33), o), 1);
            cjt ord(ordena_cjt(c.real.get()));
            ASSERT_NE(ord, nullptr);
            EXPECT_TRUE(mesmo_retrato(retrata(ord.get()), de(modelo::ordena(c.m))));
        }
    const std::vector<int> v2 = valores(forma::espalhados, n, n / 2, 32);
    const dupla c1 = cria(n, valores(forma::espalhados, n, 0, 31), 0);
    const dupla c2 = cria(n, v2, 0);
    // The table is the filters' third allocation, after their result, and the
    // union's and the relations' first.
    // With the sorted copy, the filters make 4 allocations and the union 5.
    const std::tuple<const char *, conjunto_t *(*)(conjunto_t *, conjunto_t *), cjt_modelo, long,
                     long>
        operacoes[] = {{"interseccao_cjt", interseccao_cjt, modelo::interseccao(c1.m, c2.m), 3, 4},
                       {"diferenca_cjt", diferenca_cjt, modelo::diferenca(c1.m, c2.m), 3, 4},
                       {"uniao_cjt", uniao_cjt, modelo::uniao(c1.m, c2.m), 1, 5}};
    for (const auto &[o_que, faz, esperado, tabela, chamadas] : operacoes) {
        falha_malloc::arma(tabela);
        cjt r(faz(c1.real.get(), c2.real.get()));
        falha_malloc::desarma();
        ASSERT_NE(r, nullptr) << o_que;
        EXPECT_EQ(falha_malloc::chamadas(), chamadas)
            << o_que << ": the sorted copy did not replace the table";
        EXPECT_TRUE(mesmo_retrato(retrata(r.get()), de(esperado))) << o_que;
    }
    // c2 reversed, and its second half, hold no value that c2 lacks.
    const cjt invertido = cria_distintos(n, std::vector<int>(v2.rbegin(), v2.rend()));
    const cjt metade = cria_distintos(n, std::vector<int>(v2.rbegin(), v2.rbegin() + n / 2));
    const std::pair<const char *, std::function<int()>> respondem[] = {
        {"contido_cjt", [&] { return contido_cjt(metade.get(), c2.real.get()); }},
        {"sao_iguais_cjt", [&] { return sao_iguais_cjt(invertido.get(), c2.real.get()); }}};
    for (const auto &[o_que, responde] : respondem) {
        falha_malloc::arma(1);
        const int resposta = responde();
        falha_malloc::desarma();
        EXPECT_EQ(resposta, 1) << o_que;
        EXPECT_EQ(falha_malloc::chamadas(), 2)
            << o_que << ": the sorted copy did not replace the table";
        EXPECT_EQ(falha_malloc::vivos(), 0) << o_que;
    }
}

// ---- Values of a short range

// The union and the filters as the library defines them, through sorted
// copies.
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
// those of the sorted copies.
void confere_par(const par_de_conjuntos &p)
{
    const cjt c1 = cria_distintos(p.max1, p.v1);
    const cjt c2 = cria_distintos(p.max2, p.v2);
    const std::vector<int> de1 = em_ordem(p.v1, ordem::crescente);
    const std::vector<int> de2 = em_ordem(p.v2, ordem::crescente);
    for (bool trocados : {false, true}) {
        conjunto_t *a = (trocados ? c2 : c1).get();
        conjunto_t *b = (trocados ? c1 : c2).get();
        const std::vector<int> &va = trocados ? p.v2 : p.v1;
        const std::vector<int> &vb = trocados ? p.v1 : p.v2;
        SCOPED_TRACE(trocados ? "c2 first" : "c1 first");
        const std::vector<int> u = uniao_rapida(va, vb);
        const int max_u = std::max(a->max, static_cast<int>(u.size()));
        cjt r(uniao_cjt(a, b));
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(mesmo_retrato(retrata(r.get()), {max_u, static_cast<int>(u.size()), 0, u}))
            << "uniao_cjt";
        for (bool em_b : {true, false}) {
            const std::vector<int> f = filtro_rapido(va, trocados ? de1 : de2, em_b);
            r.reset((em_b ? interseccao_cjt : diferenca_cjt)(a, b));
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

// Values of a range that takes a bit each, BITS_POR_VALOR for each value of
// the index (c2's for the filters, the turns less one in FORA_DO_INDICE_UM_EM
// for the union), and of one a value wider, whose values take a table; within
// the range, its ends, and values of the other set past each end, about the
// middle and at the ends of int.
enum class faixa_do_caso { filtros, uniao };
// Two sets of n pay for an index when n >= 2k, k the operation's threshold,
// and the bits want c1 of 2k too: these sizes are where the bits pay and a
// table does not.
constexpr int so_bits_filtros = static_cast<int>(2 * b::BITS_FILTROS_DESDE);
constexpr int so_bits_relacoes = static_cast<int>(2 * b::BITS_RELACOES_DESDE);
static_assert(so_bits_filtros < 2 * b::INDICE_FILTROS_DESDE,
              "the bits pay from fewer elements than a table");
enum class ponta { meio, fundo, topo }; // where the range lies
struct caso_faixa : caso_nomeado<caso_faixa> {
    faixa_do_caso de_quem;  // whose range is at the bound: c2's, or both sets'
    long long alem;         // the range less the widest that takes bits: 0 or 1
    ponta onde;             // about the middle, from INT_MIN, or up to INT_MAX
    bool sem_folga = false; // c1 cannot hold the union: its result has no room to spare
};
class FaixaCurta : public testing::TestWithParam<caso_faixa> {};

TEST_P(FaixaCurta, DosDoisLadosDaLargura)
{
    const caso_faixa &p = GetParam();
    constexpr int n1 = 150;
    constexpr int n2 = 100;
    const long long valores_em_bits =
        p.de_quem == faixa_do_caso::filtros ? n2 : valores_da_uniao(n1 + n2);
    const long long largura = b::BITS_POR_VALOR * valores_em_bits + p.alem;
    const long long base = p.onde == ponta::fundo                ? INT_MIN
                           : p.onde == ponta::topo               ? INT_MAX - (largura - 1)
                           : p.de_quem == faixa_do_caso::filtros ? 0
                                                                 : -5000;
    const auto em = [&](long long k) { return static_cast<int>(base + k); };
    std::mt19937 gerador(static_cast<unsigned>(base) + static_cast<unsigned>(p.alem));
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
    v1.push_back(base > 0 ? INT_MIN : INT_MAX);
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
        caso_faixa{{"filtros_em_bits"}, faixa_do_caso::filtros, 0, ponta::meio},
        caso_faixa{{"filtros_numa_tabela"}, faixa_do_caso::filtros, 1, ponta::meio},
        caso_faixa{{"filtros_em_bits_no_fundo"}, faixa_do_caso::filtros, 0, ponta::fundo},
        caso_faixa{{"filtros_em_bits_no_topo"}, faixa_do_caso::filtros, 0, ponta::topo},
        caso_faixa{{"uniao_em_bits"}, faixa_do_caso::uniao, 0, ponta::meio},
        caso_faixa{{"uniao_numa_tabela"}, faixa_do_caso::uniao, 1, ponta::meio},
        caso_faixa{{"uniao_em_bits_no_fundo"}, faixa_do_caso::uniao, 0, ponta::fundo},
        caso_faixa{{"uniao_em_bits_no_topo"}, faixa_do_caso::uniao, 0, ponta::topo},
        caso_faixa{{"uniao_sem_folga_em_bits"}, faixa_do_caso::uniao, 0, ponta::meio, true},
        caso_faixa{{"uniao_sem_folga_numa_tabela"}, faixa_do_caso::uniao, 1, ponta::meio, true}),
    caso_faixa::nome_do_teste);

// Two sets of n where the filters' or the relations' bits pay and a table does not (n = 2k, k
// being BITS_FILTROS_DESDE or BITS_RELACOES_DESDE), every operation on them: c2's values over the
// widest range that takes bits, and over one a value wider, which the scans take; c1 is c2
// reversed, c2 with the values just past both ends of the range in place of two of its own, and c2
// with a value of the range that it lacks in place of one.
TEST(Escala, OndeSoOsBitsPagam)
{
    std::mt19937 gerador(7);
    for (int n : {so_bits_filtros, so_bits_relacoes})
        for (long long alem : {0LL, 1LL}) {
            const long long largura = b::BITS_POR_VALOR * n + alem;
            SCOPED_TRACE("n = " + std::to_string(n) + ", a range of " + std::to_string(largura) +
                         " (BITS_POR_VALOR n + " + std::to_string(alem) + ")");
            std::vector<int> v2(static_cast<std::size_t>(n));
            for (int k = 0; k < n; k++)
                v2[static_cast<std::size_t>(k)] = static_cast<int>(k * (largura - 1) / (n - 1));
            std::shuffle(v2.begin(), v2.end(), gerador);
            std::vector<int> invertido(v2.rbegin(), v2.rend());
            std::vector<int> fora = v2;
            fora[1] = -1;
            fora[static_cast<std::size_t>(n / 2)] = static_cast<int>(largura);
            std::vector<int> falta = v2;
            falta[static_cast<std::size_t>(n - 1)] = 1;
            for (const std::vector<int> &v1 : {invertido, fora, falta}) {
                confere_operacoes(cria(n + 1, v1, 0), cria(n + 1, v2, 0));
                confere_operacoes(cria(2 * n, v2, 0), cria(n + 1, v1, 0));
            }
        }
}

// ---- The value that marks a free slot

// The value that marks a free slot of the hash tables, VAZIO.
const int vaga_livre = static_cast<int>(static_cast<std::uint32_t>(b::VAZIO));

// A lookup of that value, or a table that holds it, takes its own way. It is
// an element of c1, of c2, of both or of neither, among spread values, with
// tables of c2 and of the union filled slot by slot and by steps of slots,
// and a large one; c1 is half of c2 and half new, or all of c2 reversed, with
// the value in place of one in the middle, so that the relations look it up
// past the scans before the table (c2 holds it already where it is in both).
TEST(Escala, OValorDaVagaLivreComoElemento)
{
    for (int n : {tabela_em_passos_desde - 1, tabela_em_passos_desde, uniao_em_passos_desde() - 1,
                  uniao_em_passos_desde(), 65536})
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

// The set that the model makes of e, or NULL for a negative capacity, and no
// block kept but the set's two.
void confere_vetor(const entrada &e)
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
    EXPECT_EQ(r.vivos, 2) << "blocks beyond the set's";
}

// Whether the set made from e takes an index (medida_do_vetor): any from VETOR_EM_TABELA_DESDE, and
// from VETOR_EM_BITS_DESDE the bits of its values' range where that spans fewer than BITS_POR_VALOR
// m values.
bool vetor_indexado(const entrada &e)
{
    const long long n = std::max(e.n, 0);
    const long long medida = medida_do_vetor(n, e.max);
    if (n == 0 || medida < b::VETOR_EM_BITS_DESDE)
        return false;
    const auto [menor, maior] = std::minmax_element(e.v.begin(), e.v.begin() + n);
    const auto m = static_cast<std::uint64_t>(std::min<long long>(n, e.max));
    return medida >= b::VETOR_EM_TABELA_DESDE ||
           static_cast<std::uint64_t>(static_cast<long long>(*maior) - *menor) <
               b::BITS_POR_VALOR * m;
}

// The way that e takes: the set's two blocks alone where vetor_indexado says that no index pays,
// and else an index, which held every value placed unless desistiu says that its table gave up for
// the sorted copy.
void confere_caminho_do_vetor(const entrada &e, bool desistiu = false)
{
    if (e.max < 0)
        return;
    const vetor_visto r = cria_de_vetor_visto(e);
    ASSERT_NE(r.c, nullptr);
    const bool tabela = vetor_indexado(e);
    EXPECT_EQ(r.chamadas, !tabela    ? 2
                          : desistiu ? 4
                                     : 3)
        << "an index where m = min(n, max), times VETOR_REPETIDO_PESA = " << b::VETOR_REPETIDO_PESA
        << " where n >= 2m, reaches VETOR_EM_TABELA_DESDE = " << vetor_em_tabela_desde
        << ", or the bits of a short range (BITS_POR_VALOR m) from "
        << "VETOR_EM_BITS_DESDE = " << b::VETOR_EM_BITS_DESDE
        << (desistiu ? ", given up for the sorted copy" : "") << disposicao;
    if (tabela && !desistiu) {
        EXPECT_EQ(r.card_na_tabela, r.c->card)
            << "the table gave up on values that do not collide" << disposicao;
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

// Every size up to 40 (the bits' sizes among them), every size on both sides of the table's for
// arrays of distinct values, for those of 2s values into s slots and for those that fill half of
// their set, and large ones.
std::vector<int> tamanhos_de_vetor()
{
    std::vector<int> r;
    for (int s = 0; s <= 40; s++)
        r.push_back(s);
    for (int s = vetor_em_tabela_desde - 3; s <= vetor_em_tabela_desde + 2; s++)
        r.push_back(s);
    for (int s = repetido_em_tabela_desde - 1; s <= repetido_em_tabela_desde + 1; s++)
        r.push_back(s);
    for (int s = 2 * repetido_em_tabela_desde - 2; s <= 2 * repetido_em_tabela_desde + 1; s++)
        r.push_back(s);
    r.insert(r.end(), {1000, 2049});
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

TEST_P(DeVetor, PelaTabelaDesdeSeuTamanho)
{
    for (int s : tamanhos_de_vetor()) {
        SCOPED_TRACE("s = " + std::to_string(s));
        const caso_vetor &p = GetParam();
        confere_caminho_do_vetor(p.monta(s));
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
// 2s values, s distinct, into s slots: weighed as repeats; and one value fewer, not.
entrada o_dobro_da_capacidade(int s) { return {s, com_repeticoes(s), 2 * s}; }
entrada um_a_menos_que_o_dobro(int s) { return {s, com_repeticoes(s), std::max(2 * s - 1, 0)}; }
// s distinct values over a range of largura + 1 >= s from menor, both ends among them: the lowest,
// the highest, the second, the one below the highest, and so on.
std::vector<int> sobre_a_faixa(int s, long long menor, long long largura)
{
    std::vector<int> v;
    for (int k = 0; k < s; k++) {
        const long long j = k % 2 == 0 ? k / 2 : s - 1 - k / 2;
        v.push_back(static_cast<int>(menor + (s > 1 ? largura * j / (s - 1) : 0)));
    }
    return v;
}
// The widest range that takes the bits (BITS_POR_VALOR s values), at the top of the int range, and
// one value wider at its bottom.
entrada faixa_no_limite(int s)
{
    const auto largura = static_cast<long long>(b::BITS_POR_VALOR) * s - 1;
    return {s, sobre_a_faixa(s, INT_MAX - largura, largura), s};
}
entrada faixa_alem_do_limite(int s)
{
    return {s, sobre_a_faixa(s, INT_MIN, static_cast<long long>(b::BITS_POR_VALOR) * s), s};
}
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
                    caso_vetor{{"o_dobro_da_capacidade"}, o_dobro_da_capacidade},
                    caso_vetor{{"um_a_menos_que_o_dobro"}, um_a_menos_que_o_dobro},
                    caso_vetor{{"faixa_no_limite"}, faixa_no_limite},
                    caso_vetor{{"faixa_alem_do_limite"}, faixa_alem_do_limite},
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

// Values built to collide in the array's table, laid out for as many values
// as the set may take: a search looks at the BUSCA_NA_TABELA_ATE slots from
// its value's home. That window full, from a home in the middle or from the
// last one: values of that home, or of a run of neighbouring homes, one each;
// then repeats of its last and first values, found again at the window's
// ends, and a value far from it. Then new values of the window's first home,
// for which no slot of the window is free, kept apart: in the cases past the
// bound one more than APARTADOS_ATE, and the table gives up on the last, so
// that the sorted copy makes the set again from the first value; in those at
// the bound one fewer, and the free slot's value, which comes later, fills
// the values kept apart. Then far values, repeats of the window's and the free
// slot's value, past the set's capacity. The set that the model makes; apart
// from it, the allocations that show that the table kept the full window and gave up on
// the value past it.
struct caso_colisao_vetor : caso_nomeado<caso_colisao_vetor> {
    int passo;      // as colidem's
    bool na_ultima; // the window from the last home
    bool alem;      // a new value of the window's first home follows
};
class ColisaoNoVetor : public testing::TestWithParam<caso_colisao_vetor> {};

entrada vetor_em_colisao(const caso_colisao_vetor &p)
{
    constexpr int max = 200;
    const std::uint64_t casas = casas_para(max);
    const auto janela = static_cast<std::size_t>(b::BUSCA_NA_TABELA_ATE);
    const std::uint64_t casa = p.na_ultima ? casas - 1 : 37;
    std::vector<int> v = colidem(casas, casa, static_cast<int>(janela), p.passo);
    v.insert(v.end(), {v[janela - 1], v[0]});
    const std::vector<int> longe = com_casas_em(casas, longe_da_janela(casas, casa), 150, 41);
    v.push_back(longe[0]);
    // The values kept apart: the new ones, and the free slot's value below.
    int nova = 1;
    for (int k = 0; k < (p.alem ? apartados + 1 : apartados - 1); k++) {
        while (casa_na_tabela(nova, casas) != casa ||
               std::find(v.begin(), v.end(), nova) != v.end())
            nova++;
        v.push_back(nova);
    }
    for (std::size_t k = 1; k < longe.size(); k++) {
        v.push_back(longe[k]);
        if (k % 5 == 0)
            v.insert(v.end(), {v[k % janela], vaga_livre});
    }
    return {max, v, static_cast<int>(v.size())};
}

TEST_P(ColisaoNoVetor, ComoOModelo)
{
    SCOPED_TRACE(disposicao);
    confere_vetor(vetor_em_colisao(GetParam()));
}

TEST_P(ColisaoNoVetor, ATabelaCedeAoPrimeiroAlemDaJanela)
{
    SCOPED_TRACE(disposicao);
    confere_caminho_do_vetor(vetor_em_colisao(GetParam()), GetParam().alem);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ColisaoNoVetor,
    testing::Values(caso_colisao_vetor{{"numa_casa"}, 0, false, true},
                    caso_colisao_vetor{{"numa_sequencia"}, 1, false, true},
                    caso_colisao_vetor{{"ultima_casa"}, 0, true, true},
                    caso_colisao_vetor{{"numa_casa_no_limite"}, 0, false, false},
                    caso_colisao_vetor{{"numa_sequencia_no_limite"}, 1, false, false},
                    caso_colisao_vetor{{"ultima_casa_no_limite"}, 0, true, false}),
    caso_colisao_vetor::nome_do_teste);

// Arrays of a few thousand values built to collide in the table: all of them
// in clusters of many more values of one home than the window holds, so that
// the table gives up early, or the colliding ones after thousands that it placed,
// so that it gives up late; with repeats, and into a set that fills at half
// of the distinct values. The sorted copy makes the set, in n log n where
// scans would take n max steps. The set that the model makes, with every
// allocation failed in turn; apart from it, the allocations that show the
// sorted copy.
struct caso_vetor_colidindo : caso_nomeado<caso_vetor_colidindo> {
    bool tarde;  // the colliding values after the others
    bool repete; // each value followed by a repeat of an earlier one
    bool cheio;  // the set fills at half of the distinct values
};
class DeVetorColidindo : public testing::TestWithParam<caso_vetor_colidindo> {};

entrada vetor_colidindo(const caso_vetor_colidindo &p)
{
    constexpr int s = 4000;
    const int max = p.cheio ? s / 2 : s;
    const int n = p.repete ? 2 * s : s;
    const std::uint64_t casas = casas_para(std::min(n, max));
    const int janela = static_cast<int>(b::BUSCA_NA_TABELA_ATE);
    std::vector<int> d;
    if (p.tarde) {
        constexpr std::uint64_t casa = 37;
        d = com_casas_em(casas, longe_da_janela(casas, casa),
                         static_cast<std::size_t>(s - janela - apartados - 1), 43);
        const std::vector<int> c = colidem(casas, casa, janela + apartados + 1, 0);
        d.insert(d.end(), c.begin(), c.end());
    } else {
        // Clusters of more than twice what the window holds: one fills it
        // before half of the values come.
        const int cacho = 2 * (janela + 16);
        const int cachos = (s + cacho - 1) / cacho;
        const std::uint64_t espaco = casas / static_cast<std::uint64_t>(cachos);
        std::vector<int> em_cada(static_cast<std::size_t>(cachos), 0);
        for (int x = 1; d.size() < static_cast<std::size_t>(s); x++) {
            const std::uint64_t c = casa_na_tabela(x, casas);
            const auto k = static_cast<std::size_t>(c / espaco);
            if (c % espaco == 0 && k < em_cada.size() && em_cada[k] < cacho) {
                em_cada[k]++;
                d.push_back(x);
            }
        }
        std::shuffle(d.begin(), d.end(), std::mt19937(44));
    }
    std::vector<int> v = d;
    if (p.repete) {
        v.clear();
        for (std::size_t k = 0; k < d.size(); k++)
            v.insert(v.end(), {d[k], d[k / 2]});
    }
    return {max, v, n};
}

TEST_P(DeVetorColidindo, PelaCopiaOrdenada)
{
    SCOPED_TRACE(disposicao);
    confere_caminho_do_vetor(vetor_colidindo(GetParam()), true);
}

TEST_P(DeVetorColidindo, ComoOModeloComCadaFalha)
{
    const entrada e = vetor_colidindo(GetParam());
    {
        SCOPED_TRACE(disposicao);
        confere_vetor(e);
    }
    falha_cada_alocacao<conjunto_feito>(
        [&] { return conjunto_feito{cjt(cria_de_vetor_cjt(e.max, e.v.data(), e.n))}; },
        "cria_de_vetor_cjt");
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DeVetorColidindo,
    testing::Values(caso_vetor_colidindo{{"cedo"}, false, false, false},
                    caso_vetor_colidindo{{"cedo_com_repeticoes_e_cheio"}, false, true, true},
                    caso_vetor_colidindo{{"tarde_com_repeticoes"}, true, true, false}),
    caso_vetor_colidindo::nome_do_teste);

// A million values, 600,000 distinct ones and after two in three of them a
// repeat of an earlier one, into a set with room for all and into one that
// fills at 400,000.
const std::vector<int> &um_milhao()
{
    static const std::vector<int> v = [] {
        const std::vector<int> d = espalhados(600000);
        std::vector<int> r;
        for (std::size_t k = 0; k < d.size(); k++) {
            r.push_back(d[k]);
            if (k % 3 != 0)
                r.push_back(d[k / 2]);
        }
        return r;
    }();
    return v;
}
const int capacidades_do_milhao[] = {1000000, 400000};

// The distinct values in their order, as far as the capacity, and no block
// kept but the result's record and array.
TEST(DeVetorGrande, UmMilhaoDeValores)
{
    const std::vector<int> &v = um_milhao();
    ASSERT_EQ(v.size(), 1000000U);
    const std::vector<int> d = espalhados(600000);
    for (int max : capacidades_do_milhao) {
        SCOPED_TRACE("max = " + std::to_string(max));
        entregues().clear();
        falha_malloc::observa({anota, nullptr});
        falha_malloc::arma(0);
        cjt c(cria_de_vetor_cjt(max, v.data(), static_cast<int>(v.size())));
        falha_malloc::desarma();
        falha_malloc::observa({nullptr, nullptr});
        ASSERT_NE(c, nullptr);
        const std::vector<int> esperados(d.begin(),
                                         d.begin() + std::min(static_cast<int>(d.size()), max));
        EXPECT_TRUE(mesmo_retrato(retrata(c.get()),
                                  retrato{max, static_cast<int>(esperados.size()), 0, esperados}));
        EXPECT_EQ(falha_malloc::vivos(), 2) << "blocks beyond the set's";
        EXPECT_EQ(chamadas_de({c.get(), c->v}).size(), 2U)
            << "the set's record and array are not among the blocks made";
    }
}

// The way: a few milliseconds through the table (VETOR_EM_TABELA_DESDE), its
// one scratch block, which never gives up on these values.
TEST(DeVetorGrande, UmMilhaoPelaTabela)
{
    const std::vector<int> &v = um_milhao();
    for (int max : capacidades_do_milhao) {
        SCOPED_TRACE("max = " + std::to_string(max));
        const vetor_visto r = cria_de_vetor_visto(entrada{max, v, static_cast<int>(v.size())});
        ASSERT_NE(r.c, nullptr);
        EXPECT_EQ(r.chamadas, 3) << "the record, the array and the table (VETOR_EM_TABELA_DESDE)"
                                 << disposicao;
        EXPECT_EQ(r.card_na_tabela, r.c->card)
            << "the table gave up on values that do not collide" << disposicao;
    }
}

// The way where the table cannot be had: the sorted copy, not the scans of the
// set, which take n min(n, max) steps. Its allocation follows the refused table's.
TEST(DeVetorGrande, SemTabelaPelaCopiaOrdenada)
{
    const std::vector<int> v = espalhados(200000);
    falha_malloc::arma(3);
    const cjt c(cria_de_vetor_cjt(200000, v.data(), 200000));
    falha_malloc::desarma();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->card, 200000);
    EXPECT_EQ(falha_malloc::chamadas(), 4)
        << "the set's two blocks, the table (refused) and the sorted copy";
    EXPECT_EQ(falha_malloc::vivos(), 2) << "blocks beyond the set's";
}

} // namespace
