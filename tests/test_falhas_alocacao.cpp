// SPDX-License-Identifier: MIT
// Every operation that makes a set, failed at each of its allocations in turn:
// NULL, nothing left allocated, operands unchanged.
#include "apoio.h"
#include "falha_malloc.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdint>

namespace {

// Checks that an operation which runs out of memory returns NULL, frees what it had taken and
// leaves its operands alone. A first run with arma(0) lets every allocation succeed and counts
// them; then one run per allocation makes the n-th fail. Operands are built, and snapshots taken,
// before arming, so that only the operation's own blocks count. Small wrappers give library
// functions of other signatures the two-operand shape that faz needs. The tests below the table
// apply the same scheme to the printers and to capacities at the edge of size_t.
struct operacao : caso_nomeado<operacao> {
    conjunto_t *(*faz)(conjunto_t *c1, conjunto_t *c2);
    int max1;
    std::vector<int> v1;
    std::vector<int> v2;
};

class FalhaDeAlocacao : public testing::TestWithParam<operacao> {};

TEST_P(FalhaDeAlocacao, DevolveNuloSemDeixarBlocos)
{
    const operacao &op = GetParam();
    cjt c1 = cria_com(op.max1, op.v1);
    cjt c2 = cria_com(21, op.v2);
    // Cursors that are neither 0 nor equal to each other, so that an operation which reset or
    // mixed them would show in the snapshots.
    c1->ptr = 1;
    c2->ptr = 2;
    const retrato antes1 = retrata(c1.get());
    const retrato antes2 = retrata(c2.get());

    falha_malloc::arma(0);
    cjt feito(op.faz(c1.get(), c2.get()));
    falha_malloc::desarma();
    ASSERT_NE(feito, nullptr);
    // Holds for capacity 0 as well, and shows that any working block besides the result's record
    // and array was released.
    EXPECT_EQ(falha_malloc::vivos(), 2) << "a set is two blocks";
    const long total = falha_malloc::chamadas();
    ASSERT_GE(total, 2);

    // feito is still alive here, yet vivos must be 0: the count covers only blocks taken since the
    // latest arma. The loop also relies on the number of allocations being the same in every run,
    // even for cria_subcjt_cjt, whose draws differ because rand is not reseeded.
    for (long n = 1; n <= total; n++) {
        falha_malloc::arma(n);
        conjunto_t *r = op.faz(c1.get(), c2.get());
        falha_malloc::desarma();
        EXPECT_EQ(r, nullptr) << "allocation " << n << " of " << total;
        EXPECT_EQ(falha_malloc::vivos(), 0) << "allocation " << n << " of " << total;
        EXPECT_EQ(retrata(c1.get()), antes1) << "allocation " << n;
        EXPECT_EQ(retrata(c2.get()), antes2) << "allocation " << n;
        // Reached with a set only when the expectation above has already failed, since EXPECT lets
        // the loop go on.
        if (r != nullptr)
            destroi_cjt(r);
    }
}

conjunto_t *cria_21(conjunto_t * /*c1*/, conjunto_t * /*c2*/) { return cria_cjt(21); }
conjunto_t *cria_0(conjunto_t * /*c1*/, conjunto_t * /*c2*/) { return cria_cjt(0); }
conjunto_t *copia(conjunto_t *c, conjunto_t * /*c2*/) { return copia_cjt(c); }
// c1 lends nothing but its capacity and c2 nothing but its values, so a case can offer an array
// longer than the set has room for: four values for capacity 3.
conjunto_t *de_vetor(conjunto_t *c1, conjunto_t *c2)
{
    return cria_de_vetor_cjt(c1->max, c2->v, c2->card);
}
conjunto_t *ordena(conjunto_t *c, conjunto_t * /*c2*/) { return ordena_cjt(c); }
conjunto_t *sub_zero(conjunto_t *c, conjunto_t * /*c2*/) { return cria_subcjt_cjt(c, 0); }
conjunto_t *sub_dois(conjunto_t *c, conjunto_t * /*c2*/) { return cria_subcjt_cjt(c, 2); }
conjunto_t *sub_todos(conjunto_t *c, conjunto_t * /*c2*/) { return cria_subcjt_cjt(c, 3); }

const std::vector<int> alguns = {4, 1, 3};
// Shares 3 and 4 with alguns: the union has 3 + 4 - 2 = 5 elements, the intersection two and the
// difference one. With max1 = 3 the first operand is full and the union must outgrow its capacity.
const std::vector<int> outros = {3, 9, 2, 4};

INSTANTIATE_TEST_SUITE_P(
    Operacoes, FalhaDeAlocacao,
    testing::Values(operacao{{"cria_cjt"}, cria_21, 21, {}, {}},
                    operacao{{"cria_cjt_capacidade_zero"}, cria_0, 21, {}, {}},
                    operacao{{"copia_cjt"}, copia, 21, alguns, {}},
                    operacao{{"copia_cjt_vazio"}, copia, 5, {}, {}},
                    operacao{{"cria_de_vetor_cjt"}, de_vetor, 3, {}, outros},
                    operacao{{"cria_de_vetor_cjt_vazio"}, de_vetor, 21, {}, {}},
                    operacao{{"ordena_cjt"}, ordena, 21, alguns, {}},
                    operacao{{"uniao_cjt"}, uniao_cjt, 21, alguns, outros},
                    operacao{{"uniao_cjt_maior_que_a_capacidade"}, uniao_cjt, 3, alguns, outros},
                    operacao{{"interseccao_cjt"}, interseccao_cjt, 21, alguns, outros},
                    operacao{{"diferenca_cjt"}, diferenca_cjt, 21, alguns, outros},
                    operacao{{"cria_subcjt_cjt_vazio"}, sub_zero, 21, alguns, {}},
                    operacao{{"cria_subcjt_cjt_sorteado"}, sub_dois, 21, alguns, {}},
                    operacao{{"cria_subcjt_cjt_copia"}, sub_todos, 21, alguns, {}}),
    operacao::nome_do_teste);

TEST(FalhaDeAlocacao, ImpressaoAvisaSemQuebraDeLinha)
{
    cjt c = cria_com(21, {3, 1, 2});
    c->ptr = 2;
    const retrato antes = retrata(c.get());
    // Two allocations, the record and the array of the sorted copy; the message replaces the
    // elements whichever of them fails.
    for (long n = 1; n <= 2; n++) {
        falha_malloc::arma(n);
        std::string texto = saida_de([&] { imprime_cjt(c.get()); });
        falha_malloc::desarma();
        EXPECT_EQ(texto, "Erro na alocacao do conjunto.") << "allocation " << n;
        EXPECT_EQ(falha_malloc::vivos(), 0) << "allocation " << n;
        EXPECT_EQ(retrata(c.get()), antes);
    }
}

// escreve_cjt, each allocation of its sorted copy failing: 0, nothing written,
// nothing left allocated, the set as it was.
TEST(FalhaDeAlocacao, EscritaDevolveZeroSemEscreverNada)
{
    cjt c = cria_com(21, {3, 1, 2});
    c->ptr = 2;
    const retrato antes = retrata(c.get());
    falha_malloc::arma(0);
    const escrita sa = escrita_de(c.get());
    falha_malloc::desarma();
    ASSERT_EQ(sa.retorno, 1);
    EXPECT_EQ(sa.texto, "1 2 3\n");
    // The loop below expects 0 for every call counted here, so the capture done by escrita_de must
    // not add calls of its own to the count.
    const long total = falha_malloc::chamadas();
    ASSERT_GE(total, 2);
    for (long n = 1; n <= total; n++) {
        falha_malloc::arma(n);
        const escrita e = escrita_de(c.get());
        falha_malloc::desarma();
        EXPECT_EQ(e.retorno, 0) << "allocation " << n << " of " << total;
        // Empty because the sorted copy is complete before the first byte is written; a failure
        // can't leave half a line.
        EXPECT_EQ(e.texto, "") << "allocation " << n << " of " << total;
        EXPECT_EQ(falha_malloc::vivos(), 0) << "allocation " << n << " of " << total;
        EXPECT_EQ(retrata(c.get()), antes);
    }
}

TEST(FalhaDeAlocacao, ImpressaoDeVazioNaoAloca)
{
    cjt c(cria_cjt(21));
    // The very first allocation would fail, so the normal text and the result 1 already show that
    // an empty set is printed without a copy.
    falha_malloc::arma(1);
    std::string texto = saida_de([&] { imprime_cjt(c.get()); });
    const escrita e = escrita_de(c.get());
    falha_malloc::desarma();
    EXPECT_EQ(texto, "Conjunto vazio.\n");
    EXPECT_EQ(e.retorno, 1);
    EXPECT_EQ(e.texto, "Conjunto vazio.\n");
    EXPECT_EQ(falha_malloc::chamadas(), 0);
}

// Where size_t is as narrow as int, a capacity whose bytes do not fit in it
// must fail before any allocation instead of asking for a wrapped-around size.
TEST(FalhaDeAlocacao, CapacidadeCujosBytesNaoCabemEmSizeT)
{
    if (sizeof(std::size_t) > sizeof(int))
        GTEST_SKIP() << "every int capacity fits in a " << 8 * sizeof(std::size_t) << "-bit size_t";
    // With 32-bit size_t and 4-byte int this is 4294967295 / 4 = 1073741823. One more element
    // needs 4294967296 bytes, which wraps to 0.
    const long maior_que_cabe = static_cast<long>(SIZE_MAX / sizeof(int));
    for (long max : {maior_que_cabe + 1, static_cast<long>(INT_MAX)}) {
        // No failure is armed, so a NULL can come only from the library's own check, and chamadas
        // must stay 0.
        falha_malloc::arma(0);
        conjunto_t *c = cria_cjt(static_cast<int>(max));
        falha_malloc::desarma();
        EXPECT_EQ(c, nullptr) << max;
        EXPECT_EQ(falha_malloc::chamadas(), 0) << max;
    }
    // The largest capacity that fits asks malloc for its bytes, which a 32-bit
    // address space cannot give, and releases the record again.
    falha_malloc::arma(0);
    conjunto_t *c = cria_cjt(static_cast<int>(maior_que_cabe));
    falha_malloc::desarma();
    EXPECT_EQ(c, nullptr);
    // The record's request and the array's; the refused one counts too.
    EXPECT_EQ(falha_malloc::chamadas(), 2);
    EXPECT_EQ(falha_malloc::vivos(), 0);
}

} // namespace
