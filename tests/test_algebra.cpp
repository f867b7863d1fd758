// SPDX-License-Identifier: MIT
// Relations between two sets and the sets built from them.
#include "apoio.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Checks inclusion, equality, union, intersection and difference against tables of small cases.
// Each test builds its operands with cria_com, takes a retrato of them, calls the library and
// compares the operands with the retrato afterwards, so a changed operand fails just as a wrong
// answer does. The relation cases carry the expected answers, and the algebra cases carry a
// function pointer with the exact set it must build. A final test passes one set as both operands.
struct caso_relacao : caso_nomeado<caso_relacao> {
    std::vector<int> v1, v2;
    // Expected return values, 1 or 0. Inclusion has one for each direction; equality is symmetric,
    // so its single value is checked with the operands both ways round.
    int contido_1_em_2, contido_2_em_1, iguais;
};
class Relacao : public testing::TestWithParam<caso_relacao> {};

TEST_P(Relacao, InclusaoNosDoisSentidosEIgualdade)
{
    const caso_relacao &p = GetParam();
    // Both sets get the same capacity, with room for every case, so the answers depend on the
    // elements alone.
    cjt c1 = cria_com(21, p.v1);
    cjt c2 = cria_com(21, p.v2);
    const retrato antes1 = retrata(c1.get());
    const retrato antes2 = retrata(c2.get());
    EXPECT_EQ(contido_cjt(c1.get(), c2.get()), p.contido_1_em_2);
    EXPECT_EQ(contido_cjt(c2.get(), c1.get()), p.contido_2_em_1);
    EXPECT_EQ(sao_iguais_cjt(c1.get(), c2.get()), p.iguais);
    EXPECT_EQ(sao_iguais_cjt(c2.get(), c1.get()), p.iguais);
    EXPECT_EQ(retrata(c1.get()), antes1);
    EXPECT_EQ(retrata(c2.get()), antes2);
}

// {1, 2, 3} against {1, 2, 4} catches an equality that looks only at the counts, and the reordered
// case one that compares position by position. The empty set is contained in any set. INT_MIN and
// INT_MAX are there because subtracting one from the other would overflow.
INSTANTIATE_TEST_SUITE_P(
    Casos, Relacao,
    testing::Values(caso_relacao{{"vazios"}, {}, {}, 1, 1, 1},
                    caso_relacao{{"vazio_e_nao_vazio"}, {}, {1}, 1, 0, 0},
                    caso_relacao{{"iguais_em_outra_ordem"}, {1, 2, 3}, {3, 1, 2}, 1, 1, 1},
                    caso_relacao{
                        {"mesma_cardinalidade_difere_em_um"}, {1, 2, 3}, {1, 2, 4}, 0, 0, 0},
                    caso_relacao{{"contido_mas_nao_igual"}, {2, 4}, {1, 2, 3, 4}, 1, 0, 0},
                    caso_relacao{{"disjuntos"}, {1}, {2}, 0, 0, 0},
                    caso_relacao{{"extremos"}, {INT_MIN, INT_MAX}, {INT_MAX, 0, INT_MIN}, 1, 0, 0}),
    caso_relacao::nome_do_teste);

using construtor = conjunto_t *(*)(conjunto_t *, conjunto_t *);

// For an operand, v is the order of insertion; for a result, it is the exact order expected in the
// array.
struct conteudo {
    int max;
    std::vector<int> v;
};

struct caso_algebra : caso_nomeado<caso_algebra> {
    construtor op;
    conteudo c1, c2, resultado;
};
class Algebra : public testing::TestWithParam<caso_algebra> {};

TEST_P(Algebra, ResultadoExatoSemAlterarOperandos)
{
    const caso_algebra &p = GetParam();
    cjt c1 = cria_com(p.c1.max, p.c1.v);
    cjt c2 = cria_com(p.c2.max, p.c2.v);
    // Different cursors, neither of them zero, show that the result starts at 0 instead of
    // inheriting one, and that the operands keep theirs. In the smaller cases 3 lies beyond the
    // last element, which must make no difference.
    c1->ptr = 1;
    c2->ptr = 3;
    const retrato antes1 = retrata(c1.get());
    const retrato antes2 = retrata(c2.get());
    cjt r(p.op(c1.get(), c2.get()));
    // Stops the test here, because the next check reads through r.
    ASSERT_NE(r, nullptr);
    const conteudo &e = p.resultado;
    // Compares capacity, cardinality, cursor and elements at once. The elements are compared as a
    // vector, so the right values in another order still fail.
    EXPECT_EQ(retrata(r.get()), (retrato{e.max, static_cast<int>(e.v.size()), 0, e.v}));
    EXPECT_EQ(retrata(c1.get()), antes1);
    EXPECT_EQ(retrata(c2.get()), antes2);
}

// Every even number here is also in um_a_vinte, so their intersection is pares again, and
// um_a_vinte minus pares is impares.
const std::vector<int> pares = {2, 4, 6, 8, 10, 12, 14, 16, 18, 20};
const std::vector<int> um_a_vinte = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                     11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

// The union of the even numbers from 2 to 20 with 1 to 20, in its order.
const std::vector<int> uniao_pares_e_um_a_vinte = {2, 1,  4,  6, 3,  8,  10, 5,  12, 14,
                                                   7, 16, 18, 9, 20, 11, 13, 15, 17, 19};
const std::vector<int> impares = {1, 3, 5, 7, 9, 11, 13, 15, 17, 19};

// The union takes positions in turn: {2, 4, 6} and {1, 2, 3, 4, 5} are visited as 2, 1, 4, 2, 6,
// 3, 4, 5, which leaves 2, 1, 4, 6, 3, 5. Its capacity is the first set's unless that is too
// small, as when {1, 2, 3} with capacity 3 and {4} give capacity 4. Intersection and difference
// keep the first set's order and capacity, even when the result is empty.
INSTANTIATE_TEST_SUITE_P(
    Casos, Algebra,
    testing::Values(
        caso_algebra{{"uniao_alterna_posicoes"},
                     uniao_cjt,
                     {21, {2, 4, 6}},
                     {21, {1, 2, 3, 4, 5}},
                     {21, {2, 1, 4, 6, 3, 5}}},
        caso_algebra{{"uniao_cardinalidades_iguais"},
                     uniao_cjt,
                     {21, {1, 3}},
                     {21, {3, 4}},
                     {21, {1, 3, 4}}},
        caso_algebra{{"uniao_maior_que_a_capacidade"},
                     uniao_cjt,
                     {3, {1, 2, 3}},
                     {21, {4}},
                     {4, {1, 4, 2, 3}}},
        caso_algebra{
            {"uniao_primeiro_vazio"}, uniao_cjt, {21, {}}, {21, {5, 1, 3}}, {21, {5, 1, 3}}},
        caso_algebra{{"uniao_primeiro_vazio_sem_espaco"},
                     uniao_cjt,
                     {1, {}},
                     {21, {5, 1, 3}},
                     {3, {5, 1, 3}}},
        caso_algebra{
            {"uniao_segundo_vazio"}, uniao_cjt, {21, {5, 1, 3}}, {21, {}}, {21, {5, 1, 3}}},
        caso_algebra{{"uniao_vazios_sem_espaco"}, uniao_cjt, {0, {}}, {0, {}}, {0, {}}},
        caso_algebra{{"uniao_pares_e_um_a_vinte"},
                     uniao_cjt,
                     {21, pares},
                     {21, um_a_vinte},
                     {21, uniao_pares_e_um_a_vinte}},
        caso_algebra{{"interseccao_ordem_do_primeiro"},
                     interseccao_cjt,
                     {21, {5, 2, 8, 1}},
                     {21, {1, 2, 3}},
                     {21, {2, 1}}},
        caso_algebra{{"interseccao_com_vazio"}, interseccao_cjt, {21, {1, 2}}, {21, {}}, {21, {}}},
        caso_algebra{{"interseccao_capacidade_do_primeiro"},
                     interseccao_cjt,
                     {4, {1, 2}},
                     {21, {2, 3}},
                     {4, {2}}},
        caso_algebra{{"interseccao_pares_e_um_a_vinte"},
                     interseccao_cjt,
                     {21, pares},
                     {21, um_a_vinte},
                     {21, pares}},
        caso_algebra{{"diferenca_ordem_do_primeiro"},
                     diferenca_cjt,
                     {21, {5, 2, 8, 1}},
                     {21, {1, 2, 3}},
                     {21, {5, 8}}},
        caso_algebra{{"diferenca_de_superconjunto"},
                     diferenca_cjt,
                     {7, {2, 4}},
                     {21, {1, 2, 3, 4}},
                     {7, {}}},
        caso_algebra{{"diferenca_com_vazio"}, diferenca_cjt, {3, {3, 1}}, {21, {}}, {3, {3, 1}}},
        caso_algebra{{"diferenca_um_a_vinte_menos_pares"},
                     diferenca_cjt,
                     {21, um_a_vinte},
                     {21, pares},
                     {21, impares}}),
    caso_algebra::nome_do_teste);

TEST(Algebra, OperandoComEleProprio)
{
    cjt c = cria_com(9, {7, -2, 5});
    const retrato antes = retrata(c.get());
    // The same pointer goes in twice, so a function that wrote to one operand while reading the
    // other would spoil its own input.
    cjt dif(diferenca_cjt(c.get(), c.get()));
    cjt inter(interseccao_cjt(c.get(), c.get()));
    cjt uniao(uniao_cjt(c.get(), c.get()));
    ASSERT_NE(dif, nullptr);
    ASSERT_NE(inter, nullptr);
    ASSERT_NE(uniao, nullptr);
    EXPECT_EQ(retrata(dif.get()), (retrato{9, 0, 0, {}}));
    EXPECT_EQ(retrata(inter.get()), (retrato{9, 3, 0, antes.v}));
    // Taken in turn the values come as 7, 7, -2, -2, 5, 5, so dropping repeats restores the
    // original order. Three elements fit in 9, and the capacity does not grow.
    EXPECT_EQ(retrata(uniao.get()), (retrato{9, 3, 0, antes.v}));
    EXPECT_EQ(retrata(c.get()), antes);
}

} // namespace
