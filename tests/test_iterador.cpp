// SPDX-License-Identifier: MIT
// The cursor-style iterator and the random choices.
#include "apoio.h"
#include "sorteio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Everything that a walk from the current cursor delivers, until it returns 0.
std::vector<int> caminha(conjunto_t *c)
{
    std::vector<int> r;
    // The call itself advances the cursor, so the loop has no step of its own. It starts wherever
    // the cursor stands and leaves it past the end: a second walk without inicia_iterador_cjt
    // gives nothing.
    for (int x = 0; incrementa_iterador_cjt(c, &x);)
        r.push_back(x);
    return r;
}

TEST(Iterador, ConjuntoVazioNaoEntregaNada)
{
    cjt c(cria_cjt(4));
    inicia_iterador_cjt(c.get());
    int x = 99;
    EXPECT_EQ(incrementa_iterador_cjt(c.get(), &x), 0);
    EXPECT_EQ(x, 99) << "stored a value at the end of the walk";
    // The call that returns 0 advances the cursor as well, here from 0 to 1.
    EXPECT_EQ(c->ptr, 1);
}

TEST(Iterador, CaminhaNaOrdemDeInsercaoERecomeca)
{
    std::vector<int> valores;
    for (int k = 1; k <= 20; k++)
        valores.push_back(k);
    // Capacity 21 for 20 values leaves a free slot, so the walk must end at the number of elements
    // and not at the capacity.
    cjt c = cria_com(21, valores);
    inicia_iterador_cjt(c.get());
    EXPECT_EQ(caminha(c.get()), valores);
    int x = 0;
    // The walk left the cursor at 21, beyond the 20 elements; only going back to 0 restarts it.
    EXPECT_EQ(incrementa_iterador_cjt(c.get(), &x), 0) << "the ended walk goes on";
    inicia_iterador_cjt(c.get());
    EXPECT_EQ(c->ptr, 0);
    EXPECT_EQ(caminha(c.get()), valores);
}

TEST(Iterador, ConjuntoCheioAteOUltimoENaoAlem)
{
    // No free slot follows the last element. The 0 among the values must be delivered like the
    // others, since the end is told by the return value and not by what is stored in x.
    cjt c = cria_com(5, {9, -3, 7, INT_MIN, 0});
    inicia_iterador_cjt(c.get());
    EXPECT_EQ(caminha(c.get()), (std::vector<int>{9, -3, 7, INT_MIN, 0}));
    // Five deliveries and the call that ended the walk.
    EXPECT_EQ(c->ptr, 6);
}

// A set changed during a walk: the cursor is a position, which insertions and
// removals leave where it is, so that the walk goes on with what the array
// then holds from there.
struct caso_mudanca : caso_nomeado<caso_mudanca> {
    // Capacity of the set; equal to the number of valores where an insertion has to find the set
    // full.
    int max;
    std::vector<int> valores;
    int passos; // calls of incrementa_iterador_cjt before the change
    std::function<void(conjunto_t *)> muda;
    std::vector<int> depois; // what the walk yields after the change
};

class MudancaNoCaminho : public testing::TestWithParam<caso_mudanca> {};

TEST_P(MudancaNoCaminho, OCaminhoSegueDaMesmaPosicao)
{
    const caso_mudanca &p = GetParam();
    cjt c = cria_com(p.max, p.valores);
    inicia_iterador_cjt(c.get());
    // Results are ignored because passos may go beyond the last element. Each call advances the
    // cursor even when it returns 0, which is why ptr can be compared with passos below.
    for (int k = 0, x = 0; k < p.passos; k++)
        incrementa_iterador_cjt(c.get(), &x);
    p.muda(c.get());
    EXPECT_EQ(c->ptr, p.passos) << "the change moved the cursor";
    EXPECT_EQ(caminha(c.get()), p.depois);
}

// The lambda captures the values by copy: it is kept in the test's parameters and runs long after
// the argument, often a temporary, is gone.
std::function<void(conjunto_t *)> insere(const std::vector<int> &valores)
{
    return [valores](conjunto_t *c) {
        for (int x : valores)
            insere_cjt(c, x);
    };
}
// A removal closes the gap by moving the later elements down one place. After two steps over {1,
// 2, 3, 4} the cursor is 2; removing 2 leaves {1, 3, 4}, whose position 2 holds 4, so 3 is never
// delivered.
std::function<void(conjunto_t *)> retira(int x)
{
    return [x](conjunto_t *c) { retira_cjt(c, x); };
}

// In insercao_depois_do_fim_pula_uma, four calls on three elements leave the cursor at 4. The new
// 4 and 5 land at positions 3 and 4, so the walk delivers only 5.
INSTANTIATE_TEST_SUITE_P(
    Regras, MudancaNoCaminho,
    testing::Values(
        // An insertion appends, and is yielded unless the cursor is past it.
        caso_mudanca{{"insercao_antes_do_fim"}, 9, {1, 2, 3}, 1, insere({4}), {2, 3, 4}},
        caso_mudanca{{"insercao_com_o_cursor_no_fim"}, 9, {1, 2, 3}, 3, insere({4}), {4}},
        caso_mudanca{{"insercao_depois_do_fim_pula_uma"}, 9, {1, 2, 3}, 4, insere({4, 5}), {5}},
        caso_mudanca{{"insercao_de_presente"}, 9, {1, 2, 3}, 1, insere({3}), {2, 3}},
        caso_mudanca{{"insercao_em_cheio"}, 3, {1, 2, 3}, 1, insere({4}), {2, 3}},
        // A removal before the cursor skips the element at the cursor.
        caso_mudanca{{"retira_o_que_acabou_de_sair"}, 9, {1, 2, 3, 4}, 2, retira(2), {4}},
        caso_mudanca{{"retira_antes_do_cursor"}, 9, {1, 2, 3, 4, 5}, 3, retira(1), {5}},
        // A removal at or after the cursor skips nothing but itself.
        caso_mudanca{{"retira_no_cursor"}, 9, {1, 2, 3, 4}, 1, retira(2), {3, 4}},
        caso_mudanca{{"retira_depois_do_cursor"}, 9, {1, 2, 3, 4}, 1, retira(4), {2, 3}},
        caso_mudanca{{"retira_ausente"}, 9, {1, 2, 3, 4}, 1, retira(8), {2, 3, 4}}),
    caso_mudanca::nome_do_teste);

// retira_um_elemento_cjt is a removal at the position that it draws: the walk
// goes on from the same position of what remains, skipping the element at the
// cursor when the drawn position was before it.
TEST(MudancaNoCaminho, RetiraUmComoARemocaoNaPosicaoSorteada)
{
    const std::vector<int> valores = {10, 20, 30, 40, 50, 60};
    // Record on which side of the cursor the draws fell; without them the test could pass having
    // tried only one of the two rules.
    bool antes = false;
    bool no_cursor_ou_depois = false;
    for (unsigned semente = 1; semente <= 20; semente++)
        for (int passos = 0; passos <= static_cast<int>(valores.size()); passos++) {
            // sorteia takes the drawn value out of resto, which then serves as the model of what
            // the set holds after the removal.
            std::vector<int> resto = valores;
            std::srand(semente);
            const int sorteado = sorteia(resto, 1).at(0);
            // Position of the drawn value before the removal; searching by value finds it because
            // the values are distinct.
            const auto q = std::find(valores.begin(), valores.end(), sorteado) - valores.begin();
            (q < passos ? antes : no_cursor_ou_depois) = true;

            cjt c = cria_com(9, valores);
            inicia_iterador_cjt(c.get());
            for (int k = 0, x = 0; k < passos; k++)
                incrementa_iterador_cjt(c.get(), &x);
            // Seeded again so that the library's draw repeats the one that sorteia made with this
            // seed.
            std::srand(semente);
            ASSERT_EQ(retira_um_elemento_cjt(c.get()), sorteado);
            EXPECT_EQ(c->ptr, passos);
            // passos goes up to 6 while resto has 5 elements; without the limit the iterator would
            // be moved past end().
            const auto desde = static_cast<std::ptrdiff_t>(
                std::min(static_cast<std::size_t>(passos), resto.size()));
            EXPECT_EQ(caminha(c.get()), std::vector<int>(resto.begin() + desde, resto.end()))
                << "seed " << semente << ", " << passos << " steps, position " << q << " drawn";
        }
    EXPECT_TRUE(antes && no_cursor_ou_depois) << "the draws did not fall on both sides";
}

// A set that an operation makes starts its walk at the first element, and
// the set that it reads goes on from where its walk was.
TEST(MudancaNoCaminho, OperacoesQueLeemNaoMovemOCursor)
{
    // Operations on two sets get the same set twice, so a cursor moved through either operand
    // shows. Sets that are made are destroyed at once, and the name serves only the failure
    // message.
    const std::pair<const char *, std::function<void(conjunto_t *)>> leem[] = {
        {"copia_cjt", [](conjunto_t *c) { destroi_cjt(copia_cjt(c)); }},
        {"ordena_cjt", [](conjunto_t *c) { destroi_cjt(ordena_cjt(c)); }},
        {"uniao_cjt", [](conjunto_t *c) { destroi_cjt(uniao_cjt(c, c)); }},
        {"interseccao_cjt", [](conjunto_t *c) { destroi_cjt(interseccao_cjt(c, c)); }},
        {"diferenca_cjt", [](conjunto_t *c) { destroi_cjt(diferenca_cjt(c, c)); }},
        {"cria_subcjt_cjt", [](conjunto_t *c) { destroi_cjt(cria_subcjt_cjt(c, 2)); }},
        {"contido_cjt", [](conjunto_t *c) { contido_cjt(c, c); }},
        {"sao_iguais_cjt", [](conjunto_t *c) { sao_iguais_cjt(c, c); }},
        {"pertence_cjt", [](conjunto_t *c) { pertence_cjt(c, 4); }},
        {"imprime_cjt", [](conjunto_t *c) { saida_de([c] { imprime_cjt(c); }); }},
        {"escreve_cjt", [](conjunto_t *c) { escrita_de(c); }}};
    for (const auto &op : leem) {
        // The order is deliberately unsorted. If ordena_cjt or a printer sorted the set itself
        // instead of a copy, positions 2 and 3 would give 3, 4 and not 3, 2.
        cjt c = cria_com(9, {4, 1, 3, 2});
        inicia_iterador_cjt(c.get());
        int x = 0;
        incrementa_iterador_cjt(c.get(), &x);
        incrementa_iterador_cjt(c.get(), &x);
        op.second(c.get());
        EXPECT_EQ(caminha(c.get()), (std::vector<int>{3, 2})) << op.first;
    }
    cjt c = cria_com(9, {4, 1, 3, 2});
    inicia_iterador_cjt(c.get());
    int x = 0;
    incrementa_iterador_cjt(c.get(), &x);
    // Copied with the original's cursor at 1: the copy must start at 0 and deliver all four
    // elements, while the original goes on with its remaining three.
    cjt copia(copia_cjt(c.get()));
    ASSERT_NE(copia, nullptr);
    EXPECT_EQ(caminha(copia.get()), (std::vector<int>{4, 1, 3, 2})) << "the copy's own walk";
    EXPECT_EQ(caminha(c.get()), (std::vector<int>{1, 3, 2})) << "the walk of the original";
}

TEST(Iterador, CursorParaEmIntMax)
{
    cjt c = cria_com(3, {1, 2});
    for (int inicio : {INT_MAX - 1, INT_MAX}) {
        // Set directly, as reaching it by calls would take some two thousand million of them. From
        // INT_MAX - 1 the first call moves to INT_MAX and the second must stay there, because one
        // more increment would overflow a signed int, which is undefined.
        c->ptr = inicio;
        int x = 7;
        EXPECT_EQ(incrementa_iterador_cjt(c.get(), &x), 0);
        EXPECT_EQ(incrementa_iterador_cjt(c.get(), &x), 0);
        EXPECT_EQ(c->ptr, INT_MAX);
        EXPECT_EQ(x, 7);
    }
}

const unsigned sementes[] = {1, 42, 1700000000U, 4000000000U};

// The first value that rand gives after n further draws from seed.
int sorteio_apos(unsigned semente, int n)
{
    // Reseeds the global generator, so a test must take its own next value from rand before
    // calling this. Equal values then tell that the library made n draws.
    std::srand(semente);
    for (int k = 0; k < n; k++)
        std::rand();
    return std::rand();
}

TEST(RetiraUm, SegueARegraDoRestoDaDivisaoAteEsvaziar)
{
    const std::vector<int> valores = {5, -1, 8, 0, INT_MAX, 3, INT_MIN, 12};
    for (unsigned semente : sementes) {
        std::vector<int> modelo = valores;
        std::srand(semente);
        const std::vector<int> esperados = sorteia(modelo, static_cast<int>(valores.size()));

        cjt c = cria_com(9, valores);
        c->ptr = 2;
        std::srand(semente);
        // sorteia used modelo up while giving the expected draws; refilled, it follows the set
        // removal by removal.
        modelo = valores;
        std::vector<int> retirados;
        while (!vazio_cjt(c.get())) {
            int x = retira_um_elemento_cjt(c.get());
            retirados.push_back(x);
            modelo.erase(std::find(modelo.begin(), modelo.end(), x));
            EXPECT_EQ(elementos(c.get()), modelo) << "the others lost their order";
        }
        EXPECT_EQ(retirados, esperados) << "seed " << semente;
        // The cursor stays at 2 even when no element is left.
        EXPECT_EQ(c->ptr, 2);
    }
}

TEST(RetiraUm, ConjuntoVazioDevolveZeroSemSortear)
{
    cjt c(cria_cjt(3));
    std::srand(7);
    // 0 may also be an element, so the result alone does not tell an empty set; the loop in the
    // test above asks vazio_cjt first.
    EXPECT_EQ(retira_um_elemento_cjt(c.get()), 0);
    const int seguinte = std::rand();
    EXPECT_EQ(seguinte, sorteio_apos(7, 0)) << "drew from rand";
    // The fields are capacity, number of elements, cursor and elements.
    EXPECT_EQ(retrata(c.get()), (retrato{3, 0, 0, {}}));
}

TEST(RetiraUm, UnicoElemento)
{
    cjt c = cria_com(1, {INT_MIN});
    // With a single element every draw picks it, so no seed is needed.
    EXPECT_EQ(retira_um_elemento_cjt(c.get()), INT_MIN);
    EXPECT_EQ(vazio_cjt(c.get()), 1);
}

TEST(Subconjunto, CadaTamanhoSegueARegraSemAlterarAOrigem)
{
    const std::vector<int> valores = {4, 11, -6, 0, 9, INT_MAX, 2, INT_MIN};
    const int card = static_cast<int>(valores.size());
    for (unsigned semente : sementes) {
        // From -2 to 10 for 8 elements: negative sizes and 0 must give an empty set, sizes from 8
        // up the whole set in its own order, and those between a drawn subset.
        for (int n = -2; n <= card + 2; n++) {
            std::vector<int> disponiveis = valores;
            std::srand(semente);
            const std::vector<int> esperado = n >= card ? valores : sorteia(disponiveis, n);
            // One draw per element, and none when everything is copied. For n = 3 the next rand
            // must be the seed's fourth value; for n = 8 or n = -2 it must be the first.
            const int sorteios = n >= card ? 0 : std::max(n, 0);

            cjt c = cria_com(10, valores);
            c->ptr = 3;
            const retrato antes = retrata(c.get());
            std::srand(semente);
            cjt sub(cria_subcjt_cjt(c.get(), n));
            // Taken straight after the library call, before sorteio_apos reseeds the generator.
            const int seguinte = std::rand();
            ASSERT_NE(sub, nullptr);
            // The subset inherits the capacity 10 of its origin, whatever n is, but not the
            // cursor, which starts at 0 although the origin's is 3. Its elements stand in the
            // order in which they were drawn.
            EXPECT_EQ(retrata(sub.get()),
                      (retrato{10, static_cast<int>(esperado.size()), 0, esperado}))
                << "seed " << semente << ", n " << n;
            EXPECT_EQ(seguinte, sorteio_apos(semente, sorteios))
                << "seed " << semente << ", n " << n << ": not one draw per element";
            EXPECT_EQ(retrata(c.get()), antes);
        }
    }
}

} // namespace
