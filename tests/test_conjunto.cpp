// SPDX-License-Identifier: MIT
// The set record: creation, membership, insertion, removal, copy, printing.
#include "apoio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace {

// The probes include 0 and both ends of int because a new array's unused slots may hold anything:
// a lookup has to stop at card, not at max. Absence is reported as -1, since 0 is already the
// position of the first element.
TEST(Criacao, ConjuntoNovoEstaVazioComCursorNoInicio)
{
    cjt c(cria_cjt(21));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->max, 21);
    EXPECT_EQ(c->ptr, 0);
    EXPECT_EQ(vazio_cjt(c.get()), 1);
    EXPECT_EQ(cardinalidade_cjt(c.get()), 0);
    for (int x : {0, 1, -1, INT_MIN, INT_MAX})
        EXPECT_EQ(busca_cjt(c.get(), x), -1) << x;
}

// Capacity zero is a valid set that is both empty and full, so creation succeeds and each
// insertion is refused with 0, leaving card at 0.
TEST(Criacao, CapacidadeZeroNaoTemEspaco)
{
    cjt c(cria_cjt(0));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(vazio_cjt(c.get()), 1);
    for (int x : {0, 7, INT_MIN})
        EXPECT_EQ(insere_cjt(c.get(), x), 0) << x;
    EXPECT_EQ(cardinalidade_cjt(c.get()), 0);
}

// Capacity zero is the lowest accepted; below it creation returns NULL, so there is no record to
// release here.
TEST(Criacao, CapacidadeNegativaNaoCria)
{
    for (int max : {-1, -21, INT_MIN})
        EXPECT_EQ(cria_cjt(max), nullptr) << max;
}

TEST(Criacao, DestroiDevolveNulo)
{
    // The raw pointer goes straight to destroi_cjt, with no cjt owning it, because an owner would
    // release the same record again at the end of the scope.
    EXPECT_EQ(destroi_cjt(cria_cjt(3)), nullptr);
    // Like free(NULL): nothing to release, no assertion, NULL back.
    EXPECT_EQ(destroi_cjt(nullptr), nullptr);
}

// Every size from 0 to 130 and every position in each: a scan that takes the
// array in steps of several elements meets whole steps, a part of one and
// none at some of these sizes. Values of both signs, the extremes among them.
TEST(Busca, CadaPosicaoDeCadaTamanho)
{
    for (int n = 0; n <= 130; n++) {
        SCOPED_TRACE("n = " + std::to_string(n));
        std::vector<int> valores(static_cast<std::size_t>(n));
        // Multiples of 3 give zero or negative values and the rest positive multiples of 7: k = 3
        // gives -3000009, k = 4 gives 28. All are distinct, so each has one position, and the
        // largest product, 129 * 1000003, fits in an int.
        for (int k = 0; k < n; k++)
            valores[static_cast<std::size_t>(k)] = k % 3 == 0 ? -k * 1000003 : k * 7;
        // With a single element, front and back are the same slot and the second write would undo
        // the first, so INT_MIN goes in only from two elements on.
        if (n > 1) {
            valores.front() = INT_MIN;
            valores.back() = INT_MAX;
        }
        // One more, then removed: it stays in the slot past the last element,
        // where a scan that reads too far would find it.
        valores.push_back(424242);
        cjt c = cria_com(n + 1, valores);
        ASSERT_EQ(retira_cjt(c.get(), 424242), 1);
        // This guards the test itself: if removal cleared the freed slot, the lookup of 424242
        // below would pass without proving that the scan stops at card.
        ASSERT_EQ(c->v[n], 424242);
        for (int k = 0; k < n; k++)
            ASSERT_EQ(busca_cjt(c.get(), valores[static_cast<std::size_t>(k)]), k) << k;
        EXPECT_EQ(busca_cjt(c.get(), 424242), -1);
        // 1 is absent at every size, as the positive values are multiples of 7 or INT_MAX.
        EXPECT_EQ(busca_cjt(c.get(), 1), -1);
        if (n <= 1) {
            EXPECT_EQ(busca_cjt(c.get(), INT_MIN), -1);
        }
    }
}

// Cases are filled by position, the base's name first in its own braces, so the order of these
// fields must match the lists in the instantiation.
struct caso_insercao : caso_nomeado<caso_insercao> {
    int max;
    std::vector<int> antes;
    int elemento;
    int resultado;
    std::vector<int> depois;
};

class Insercao : public testing::TestWithParam<caso_insercao> {};

TEST_P(Insercao, ResultadoEArranjo)
{
    const caso_insercao &p = GetParam();
    cjt c = cria_com(p.max, p.antes);
    // A cursor other than 0 makes both a reset and an advance visible.
    c->ptr = 1;
    EXPECT_EQ(insere_cjt(c.get(), p.elemento), p.resultado);
    EXPECT_EQ(elementos(c.get()), p.depois);
    EXPECT_EQ(c->max, p.max);
    EXPECT_EQ(c->ptr, 1) << "insertion moved the cursor";
    // Present exactly where the expected array holds it, refused or not.
    auto onde = std::find(p.depois.begin(), p.depois.end(), p.elemento);
    // Presence is taken from the expected array, not from the return value: in
    // cheio_recusa_presente the insertion of 1 gives 0, yet 1 is still found at position 1.
    const bool presente = onde != p.depois.end();
    EXPECT_EQ(pertence_cjt(c.get(), p.elemento), presente ? 1 : 0);
    EXPECT_EQ(busca_cjt(c.get(), p.elemento), presente ? onde - p.depois.begin() : -1);
}

// The two "presente" and "cheio" cases with element 1 differ only in capacity, 5 against 3, and
// fix the order of the checks: fullness is decided before membership.
INSTANTIATE_TEST_SUITE_P(
    Casos, Insercao,
    testing::Values(caso_insercao{{"novo_vai_para_o_fim"}, 5, {3, 1}, 2, 1, {3, 1, 2}},
                    caso_insercao{{"presente_nao_muda"}, 5, {3, 1, 2}, 1, 1, {3, 1, 2}},
                    caso_insercao{{"cheio_recusa_novo"}, 3, {3, 1, 2}, 9, 0, {3, 1, 2}},
                    caso_insercao{{"cheio_recusa_presente"}, 3, {3, 1, 2}, 1, 0, {3, 1, 2}},
                    caso_insercao{{"preenche_ultima_vaga"}, 3, {3, 1}, 2, 1, {3, 1, 2}},
                    caso_insercao{{"negativo"}, 4, {5}, -5, 1, {5, -5}},
                    caso_insercao{{"zero"}, 4, {5}, 0, 1, {5, 0}},
                    caso_insercao{{"int_min"}, 4, {INT_MAX}, INT_MIN, 1, {INT_MAX, INT_MIN}},
                    caso_insercao{{"int_max"}, 4, {INT_MIN}, INT_MAX, 1, {INT_MIN, INT_MAX}},
                    caso_insercao{{"int_min_presente"}, 4, {INT_MIN, 0}, INT_MIN, 1, {INT_MIN, 0}}),
    caso_insercao::nome_do_teste);

struct caso_remocao : caso_nomeado<caso_remocao> {
    std::vector<int> antes;
    int elemento;
    int resultado;
    std::vector<int> depois;
};

class Remocao : public testing::TestWithParam<caso_remocao> {};

// Later elements move down one place, so {2, 4, 6, 8} without 4 is {2, 6, 8}; filling the gap with
// the last element would give {2, 8, 6} and fail.
TEST_P(Remocao, FechaALacunaNaOrdem)
{
    const caso_remocao &p = GetParam();
    cjt c = cria_com(21, p.antes);
    // The cursor stays put even when the set shrinks below it: removing 7 from {7} leaves card 0
    // and ptr 2.
    c->ptr = 2;
    EXPECT_EQ(retira_cjt(c.get(), p.elemento), p.resultado);
    EXPECT_EQ(elementos(c.get()), p.depois);
    EXPECT_EQ(pertence_cjt(c.get(), p.elemento), 0);
    EXPECT_EQ(c->ptr, 2) << "removal moved the cursor";
    EXPECT_EQ(retira_cjt(c.get(), p.elemento), 0) << "removed twice";
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Remocao,
    testing::Values(caso_remocao{{"do_meio"}, {2, 4, 6, 8}, 4, 1, {2, 6, 8}},
                    caso_remocao{{"o_primeiro"}, {2, 4, 6, 8}, 2, 1, {4, 6, 8}},
                    caso_remocao{{"o_ultimo"}, {2, 4, 6, 8}, 8, 1, {2, 4, 6}},
                    caso_remocao{{"o_unico"}, {7}, 7, 1, {}},
                    caso_remocao{{"ausente"}, {2, 4}, 3, 0, {2, 4}},
                    caso_remocao{{"de_vazio"}, {}, 7, 0, {}},
                    caso_remocao{{"int_min"}, {INT_MAX, INT_MIN, 0}, INT_MIN, 1, {INT_MAX, 0}},
                    caso_remocao{{"zero"}, {-1, 0, 1}, 0, 1, {-1, 1}}),
    caso_remocao::nome_do_teste);

TEST(Copia, MesmaOrdemECapacidadeComCursorZerado)
{
    cjt c = cria_com(21, {9, -4, 0, INT_MIN, 3, INT_MAX});
    c->ptr = 5;
    // The snapshot holds capacity, card, cursor and elements, so one comparison covers the whole
    // record.
    const retrato antes = retrata(c.get());
    cjt copia(copia_cjt(c.get()));
    ASSERT_NE(copia, nullptr);
    // The source's cursor is at 5, so a copy that took every field over unchanged would fail here.
    EXPECT_EQ(retrata(copia.get()), (retrato{21, 6, 0, antes.v}));
    EXPECT_EQ(retrata(c.get()), antes);
    EXPECT_NE(copia->v, c->v);

    EXPECT_EQ(insere_cjt(copia.get(), 77), 1);
    // 9 is the first element, so its removal shifts all the others; in a shared array the source's
    // elements would change too.
    EXPECT_EQ(retira_cjt(copia.get(), 9), 1);
    EXPECT_EQ(retrata(c.get()), antes) << "the copy shares state with its source";
}

TEST(Copia, DeConjuntoVazioECheio)
{
    // Each set is filled to its capacity, which makes 0 both the empty and a full case. The
    // source's cursor has not moved from 0, so the two snapshots can be compared whole.
    for (int max : {0, 1, 4}) {
        std::vector<int> valores;
        valores.reserve(static_cast<std::size_t>(max));
        for (int k = 0; k < max; k++)
            valores.push_back(10 - k);
        cjt c = cria_com(max, valores);
        cjt copia(copia_cjt(c.get()));
        ASSERT_NE(copia, nullptr);
        EXPECT_EQ(retrata(copia.get()), retrata(c.get())) << max;
    }
}

struct caso_impressao : caso_nomeado<caso_impressao> {
    std::vector<int> valores;
    // The exact output: one space between numbers, none before the newline.
    const char *texto;
};

class Impressao : public testing::TestWithParam<caso_impressao> {};

// Printing in order must not reorder the set's own array, nor use its cursor to walk it; the
// snapshot taken before the call shows either.
TEST_P(Impressao, EmOrdemCrescenteSemAlterarOConjunto)
{
    const caso_impressao &p = GetParam();
    cjt c = cria_com(21, p.valores);
    c->ptr = 1;
    const retrato antes = retrata(c.get());
    EXPECT_EQ(saida_de([&] { imprime_cjt(c.get()); }), p.texto);
    EXPECT_EQ(retrata(c.get()), antes);
}

// The values 20, 2, 10 tell numeric order from text order, which would put 10 before 2.
INSTANTIATE_TEST_SUITE_P(
    Casos, Impressao,
    testing::Values(caso_impressao{{"vazio"}, {}, "Conjunto vazio.\n"},
                    caso_impressao{{"um_elemento"}, {7}, "7\n"},
                    caso_impressao{{"com_negativos"}, {5, -3, 0}, "-3 0 5\n"},
                    caso_impressao{{"desordenado"}, {20, 2, 10}, "2 10 20\n"},
                    caso_impressao{{"ja_crescente"}, {1, 2, 3, 4}, "1 2 3 4\n"},
                    caso_impressao{{"decrescente"}, {5, 4, 3, 2, 1}, "1 2 3 4 5\n"},
                    caso_impressao{
                        {"extremos"}, {INT_MAX, 0, INT_MIN}, "-2147483648 0 2147483647\n"}),
    caso_impressao::nome_do_teste);

// The library's own troca (no program here defines one to replace it): the
// two integers change places, equal ones and the ends of the int range
// included, and one integer given as both stays as it is.
TEST(Troca, OsDoisInteirosTrocamDeLugar)
{
    const std::pair<int, int> pares[] = {{1, 2}, {-7, 7}, {5, 5}, {0, INT_MIN}, {INT_MIN, INT_MAX}};
    for (const auto &[x, y] : pares) {
        int a = x;
        int b = y;
        troca(&a, &b);
        EXPECT_EQ(std::make_pair(a, b), std::make_pair(y, x)) << "troca of " << x << " and " << y;
    }
    int so = 42;
    troca(&so, &so);
    EXPECT_EQ(so, 42) << "troca of one integer with itself";
}

TEST(Ordenacao, CopiaOrdenadaComCursorZerado)
{
    cjt c = cria_com(21, {8, -1, 5, INT_MIN, 3});
    c->ptr = 3;
    const retrato antes = retrata(c.get());
    cjt ord(ordena_cjt(c.get()));
    ASSERT_NE(ord, nullptr);
    EXPECT_EQ(retrata(ord.get()), (retrato{21, 5, 0, {INT_MIN, -1, 3, 5, 8}}));
    EXPECT_EQ(retrata(c.get()), antes);
}

// Arrays of each shape at every length from 0 to 130, so that whatever
// method a sort takes for short arrays, and where it changes method, is met;
// and at a length that a sort must split many times.
TEST(Ordenacao, CadaFormaECadaTamanho)
{
    std::vector<int> tamanhos(131);
    std::iota(tamanhos.begin(), tamanhos.end(), 0);
    tamanhos.push_back(1000);
    // Each function maps position k of n to a value. The zigzag runs 0, -1, 2, -3; the shuffle
    // relies on unsigned wraparound before the remainder, and subtracting n brings in negative
    // values. The last shape alternates between the two ends of int, where a comparison by
    // subtraction would overflow.
    const std::vector<std::pair<const char *, int (*)(int, int)>> formas = {
        {"crescente", [](int k, int) { return k; }},
        {"decrescente", [](int k, int n) { return n - k; }},
        {"serrilhado", [](int k, int) { return k % 2 == 0 ? k : -k; }},
        {"embaralhado",
         [](int k, int n) { return static_cast<int>((k * 2654435761U) % 100003U) - n; }},
        {"extremos", [](int k, int) { return k % 2 == 0 ? INT_MIN + k : INT_MAX - k; }},
    };
    for (const auto &forma : formas)
        for (int n : tamanhos) {
            SCOPED_TRACE(std::string(forma.first) + ", n = " + std::to_string(n));
            std::vector<int> valores(static_cast<std::size_t>(n));
            for (int k = 0; k < n; k++)
                valores[static_cast<std::size_t>(k)] = forma.second(k, n);
            // Three spare places keep max apart from card, so a sorted copy sized by its elements
            // alone would be caught.
            cjt c = cria_com(n + 3, valores);
            // Insertion drops repeats, so a shape that produced one would leave card below n and
            // make the expected array wrong.
            ASSERT_EQ(cardinalidade_cjt(c.get()), n) << "the shape repeats a value";
            c->ptr = 1;
            const retrato antes = retrata(c.get());
            cjt ord(ordena_cjt(c.get()));
            ASSERT_NE(ord, nullptr);
            std::sort(valores.begin(), valores.end());
            EXPECT_EQ(retrata(ord.get()), (retrato{n + 3, n, 0, valores}));
            EXPECT_EQ(retrata(c.get()), antes);
        }
}

// No operation repeats a value, but a program that fills the array itself
// may: the sorted copy still holds each value as often as the array does, in
// order, at the short lengths and past them.
TEST(Ordenacao, ValoresRepetidosNoVetor)
{
    for (int n : {2, 4, 7, 17, 47, 48, 200}) {
        SCOPED_TRACE("n = " + std::to_string(n));
        cjt c(cria_cjt(n));
        ASSERT_NE(c, nullptr);
        std::vector<int> valores(static_cast<std::size_t>(n));
        // The values cycle through -2, 0, 2, -1, 1, so repeats begin at the sixth element: lengths
        // 2 and 4 have none, 7 has two.
        for (int k = 0; k < n; k++)
            valores[static_cast<std::size_t>(k)] = k * 7 % 5 - 2;
        // The array is written directly because insertion would discard the repeats; card then has
        // to be set by hand, and n equals the capacity, so the copy fits exactly.
        std::copy(valores.begin(), valores.end(), c->v);
        c->card = n;
        cjt ord(ordena_cjt(c.get()));
        ASSERT_NE(ord, nullptr);
        std::sort(valores.begin(), valores.end());
        EXPECT_EQ(retrata(ord.get()), (retrato{n, n, 0, valores}));
    }
}

TEST(Ordenacao, DeVazioEUmConjuntoVazioNovo)
{
    cjt c(cria_cjt(6));
    cjt ord(ordena_cjt(c.get())); // owned apart from c: the same set would be freed twice
    ASSERT_NE(ord, nullptr);
    // The empty result still carries the source's capacity of 6.
    EXPECT_EQ(retrata(ord.get()), (retrato{6, 0, 0, {}}));
}

} // namespace
