// SPDX-License-Identifier: MIT
// The whole-set operations on sets of every size from empty to thousands of
// elements, against the model: the library changes its way of computing them
// as sets grow, and every way must give the same sets, answers and draws. The
// sizes come in runs around the places where that happens; the values take
// every shape that a sort by bytes can meet. Then every allocation of those
// operations on large sets, failed in turn.
#include "apoio.h"
#include "falha_malloc.h"
#include "modelo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using modelo::cjt_modelo;

// The sizes at which the library may change its way, and why; the tests take
// the run of sizes around each.
const int limiares[] = {
    4,    // the short sorted copy by ranks, below it by insertion
    16,   // the lookups that inclusion makes before it builds an index
    32,   // the union's hash table, two sets of the same size
    48,   // the sort by bytes of the sorted copy
    56,   // the hash table of intersection and difference, two sets of the same size
    128,  // the relations' hash table, two sets of the same size
    192,  // the relations' hash table, a set and one twice its size
    1536, // the subset drawn through a tree of positions
};

// Every size within two of a threshold, a few between them, and large ones.
std::vector<int> tamanhos()
{
    std::vector<int> r = {0, 1, 7, 50, 100, 180, 400, 1000, 2500, 4096, 5000};
    for (int limiar : limiares)
        for (int n = limiar - 2; n <= limiar + 2; n++)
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
        EXPECT_EQ(retrata(r.get()), de(esperados[k])) << construtores[k].first;
    }
    EXPECT_EQ(contido_cjt(a, b), modelo::contido(c1.m, c2.m) ? 1 : 0) << "contido_cjt";
    EXPECT_EQ(sao_iguais_cjt(a, b), modelo::iguais(c1.m, c2.m) ? 1 : 0) << "sao_iguais_cjt";
    EXPECT_EQ(retrata(a), antes1);
    EXPECT_EQ(retrata(b), antes2);
}

// Each size of the first operand against each size of the second, with half of
// the smaller one shared, in each shape; c1 with and without room for the
// whole union.
TEST(Escala, DoisConjuntosDeCadaTamanho)
{
    const std::vector<int> ns = tamanhos();
    const std::vector<int> segundos = {0, 1, 17, 100, 130, 257, 1000, 4096};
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
            EXPECT_EQ(retrata(ord.get()), de(modelo::ordena(c.m)));
            EXPECT_EQ(retrata(c.real.get()), antes);
        }
    });
}

// The subset draws exactly what the model draws, and as many times: the value
// that rand gives next is the same after both.
TEST(Escala, SubconjuntoDeCadaTamanhoSorteiaComoOModelo)
{
    unsigned semente = 300;
    for (int n : tamanhos()) {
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
            EXPECT_EQ(retrata(sub.get()), de(esperado));
            EXPECT_EQ(proximo, proximo_do_modelo) << "a different number of draws";
            EXPECT_EQ(retrata(c.real.get()), antes);
        }
    }
}

// ---- Allocation failures on large sets

// An operation run with nothing failing, then with each of its allocations
// failing in turn: each run gives either what the sound run gave, having kept
// only its result's blocks, or nothing, having kept no block. Returns how many
// runs still gave the sound result.
template <class Resultado, class Roda> int falha_cada_alocacao(Roda roda, const char *o_que)
{
    falha_malloc::arma(0);
    Resultado sao = roda();
    falha_malloc::desarma();
    const long total = falha_malloc::chamadas();
    const long vivos = falha_malloc::vivos();
    int iguais = 0;
    for (long n = 1; n <= total; n++) {
        SCOPED_TRACE(std::string(o_que) + ", allocation " + std::to_string(n) + " of " +
                     std::to_string(total));
        falha_malloc::arma(n);
        Resultado r = roda();
        falha_malloc::desarma();
        if (r.feito()) {
            EXPECT_EQ(r, sao);
            EXPECT_EQ(falha_malloc::vivos(), vivos);
            iguais++;
        } else {
            EXPECT_EQ(falha_malloc::vivos(), 0);
        }
    }
    return iguais;
}

// What an operation that makes a set gave: the set, or none.
struct conjunto_feito {
    cjt c;
    [[nodiscard]] bool feito() const { return c != nullptr; }
    bool operator==(const conjunto_feito &o) const
    {
        return feito() && o.feito() && retrata(c.get()) == retrata(o.c.get());
    }
};
void PrintTo(const conjunto_feito &f, std::ostream *os)
{
    if (f.feito())
        PrintTo(retrata(f.c.get()), os);
    else
        *os << "NULL";
}

// What a relation answered; it always answers.
struct resposta {
    int valor;
    [[nodiscard]] static bool feito() { return true; }
    bool operator==(const resposta &o) const { return valor == o.valor; }
};

// Sets above every size from which an operation takes a scratch buffer, where
// each operation here has one that can fail without failing it, and sets just
// below all of those sizes, where every failure fails the operation.
struct caso_grande : caso_nomeado<caso_grande> {
    int n1, n2;
    int folga;      // room in c1 beyond its elements
    bool rascunhos; // above the sizes: each set-making operation takes a scratch buffer
};
class FalhaEmConjuntosGrandes : public testing::TestWithParam<caso_grande> {};

TEST_P(FalhaEmConjuntosGrandes, CadaAlocacaoFalhandoDaONuloOuOMesmo)
{
    const caso_grande &p = GetParam();
    const std::vector<int> v1 = valores(forma::negativos_pequenos, p.n1, 0, 7);
    const std::vector<int> v2 = valores(forma::negativos_pequenos, p.n2, p.n1 / 2, 8);
    cjt c1 = cria_distintos(p.n1 + p.folga, v1);
    cjt c2 = cria_distintos(p.n2 + 1, v2);
    cjt igual = cria_distintos(p.n1, std::vector<int>(v1.rbegin(), v1.rend()));
    conjunto_t *a = c1.get();
    conjunto_t *b = c2.get();
    conjunto_t *ai = igual.get();
    const retrato antes1 = retrata(a);
    const retrato antes2 = retrata(b);

    // Set-making operations: a failed scratch must leave the result as it is.
    const std::pair<const char *, std::function<conjunto_t *()>> fazem[] = {
        {"uniao_cjt", [&] { return uniao_cjt(a, b); }},
        {"interseccao_cjt", [&] { return interseccao_cjt(a, b); }},
        {"diferenca_cjt", [&] { return diferenca_cjt(a, b); }},
        {"ordena_cjt", [&] { return ordena_cjt(a); }},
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
    const std::pair<const char *, std::function<int()>> respondem[] = {
        {"contido_cjt", [&] { return contido_cjt(a, b); }},
        {"contido_cjt, a subset", [&] { return contido_cjt(ai, a); }},
        {"sao_iguais_cjt", [&] { return sao_iguais_cjt(ai, a); }}};
    for (const auto &op : respondem)
        falha_cada_alocacao<resposta>([&] { return resposta{op.second()}; }, op.first);
    EXPECT_EQ(retrata(a), antes1);
    EXPECT_EQ(retrata(b), antes2);
}

INSTANTIATE_TEST_SUITE_P(Tamanhos, FalhaEmConjuntosGrandes,
                         testing::Values(caso_grande{{"abaixo_de_todos"}, 31, 31, 0, false},
                                         caso_grande{{"medios"}, 2000, 2000, 1, true},
                                         caso_grande{{"uniao_cresce"}, 2000, 2000, 0, true},
                                         caso_grande{{"desiguais"}, 4096, 700, 0, true},
                                         caso_grande{{"grandes"}, 4096, 4096, 5, true}),
                         caso_grande::nome_do_teste);

} // namespace
