// SPDX-License-Identifier: MIT
// The cursor-style iterator and the random choices.
#include "apoio.h"
#include "sorteio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// Everything that a walk from the current cursor delivers, until it returns 0.
std::vector<int> caminha(conjunto_t *c)
{
    std::vector<int> r;
    // The call in the condition both advances the cursor and stores x, so the loop has no step of
    // its own; the cursor is not reset here, which lets callers test resuming.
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
    // The call that reports the end advances the cursor as well, from 0 to 1.
    EXPECT_EQ(c->ptr, 1);
}

TEST(Iterador, CaminhaNaOrdemDeInsercaoERecomeca)
{
    std::vector<int> valores;
    for (int k = 1; k <= 20; k++)
        valores.push_back(k);
    cjt c = cria_com(21, valores);
    inicia_iterador_cjt(c.get());
    EXPECT_EQ(caminha(c.get()), valores);
    int x = 0;
    EXPECT_EQ(incrementa_iterador_cjt(c.get(), &x), 0) << "the ended walk goes on";
    inicia_iterador_cjt(c.get());
    EXPECT_EQ(c->ptr, 0);
    EXPECT_EQ(caminha(c.get()), valores);
}

TEST(Iterador, ConjuntoCheioAteOUltimoENaoAlem)
{
    cjt c = cria_com(5, {9, -3, 7, INT_MIN, 0});
    inicia_iterador_cjt(c.get());
    EXPECT_EQ(caminha(c.get()), (std::vector<int>{9, -3, 7, INT_MIN, 0}));
    // Five deliveries and the call that found the end: the cursor rests one past the cardinality.
    EXPECT_EQ(c->ptr, 6);
}

TEST(Iterador, RetomaPorPosicaoDepoisDeInsercoes)
{
    cjt c = cria_com(21, {1, 2, 3});
    inicia_iterador_cjt(c.get());
    EXPECT_EQ(caminha(c.get()), (std::vector<int>{1, 2, 3}));
    insere_cjt(c.get(), 4);
    insere_cjt(c.get(), 5);
    // The first walk ended with the cursor at 4. The new values land at indexes 3 and 4, so the
    // walk resumes at the 5 and the 4 is skipped.
    EXPECT_EQ(caminha(c.get()), (std::vector<int>{5}));
}

TEST(Iterador, CursorParaEmIntMax)
{
    cjt c = cria_com(3, {1, 2});
    // From INT_MAX - 1 the first call reaches INT_MAX and the second must stay there; from INT_MAX
    // both must stay, since one more increment would overflow a signed int.
    for (int inicio : {INT_MAX - 1, INT_MAX}) {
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
    // Reseeds the global generator, so a caller must take the draw it wants to compare before
    // calling this.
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
        // Predicts the whole order of removal from the seed; the same seed is set again below so
        // that the library sees the same draws.
        const std::vector<int> esperados = sorteia(modelo, static_cast<int>(valores.size()));

        cjt c = cria_com(9, valores);
        c->ptr = 2;
        std::srand(semente);
        // Refilled because the prediction worked on modelo itself.
        modelo = valores;
        std::vector<int> retirados;
        while (!vazio_cjt(c.get())) {
            int x = retira_um_elemento_cjt(c.get());
            retirados.push_back(x);
            // Erasing shifts the later values down: 5, -1, 8 without -1 is 5, 8. A removal that
            // moved the last element into the gap would keep the right members and still fail
            // here.
            modelo.erase(std::find(modelo.begin(), modelo.end(), x));
            EXPECT_EQ(elementos(c.get()), modelo) << "the others lost their order";
        }
        EXPECT_EQ(retirados, esperados) << "seed " << semente;
        EXPECT_EQ(c->ptr, 2);
    }
}

TEST(RetiraUm, ConjuntoVazioDevolveZeroSemSortear)
{
    cjt c(cria_cjt(3));
    std::srand(7);
    // 0 can also be a genuine element, so the result alone does not tell an empty set; the loop in
    // the test above asks vazio_cjt first.
    EXPECT_EQ(retira_um_elemento_cjt(c.get()), 0);
    const int seguinte = std::rand();
    EXPECT_EQ(seguinte, sorteio_apos(7, 0)) << "drew from rand";
    EXPECT_EQ(retrata(c.get()), (retrato{3, 0, 0, {}}));
}

TEST(RetiraUm, UnicoElemento)
{
    cjt c = cria_com(1, {INT_MIN});
    EXPECT_EQ(retira_um_elemento_cjt(c.get()), INT_MIN);
    EXPECT_EQ(vazio_cjt(c.get()), 1);
}

TEST(Subconjunto, CadaTamanhoSegueARegraSemAlterarAOrigem)
{
    const std::vector<int> valores = {4, 11, -6, 0, 9, INT_MAX, 2, INT_MIN};
    const int card = static_cast<int>(valores.size());
    for (unsigned semente : sementes) {
        // With eight values, n from -2 to 0 gives an empty set, 1 to 7 a drawn one, and 8 to 10
        // all the values in their original order.
        for (int n = -2; n <= card + 2; n++) {
            std::vector<int> disponiveis = valores;
            std::srand(semente);
            const std::vector<int> esperado = n >= card ? valores : sorteia(disponiveis, n);
            // One draw per element chosen: 3 for n = 3, none for n = -2, and none for n = 8, where
            // nothing is left to chance.
            const int sorteios = n >= card ? 0 : std::max(n, 0);

            cjt c = cria_com(10, valores);
            c->ptr = 3;
            const retrato antes = retrata(c.get());
            std::srand(semente);
            cjt sub(cria_subcjt_cjt(c.get(), n));
            // Taken right after the call, so its value reveals how many draws the library
            // consumed.
            const int seguinte = std::rand();
            ASSERT_NE(sub, nullptr);
            // The subset inherits the capacity of 10 but starts with its own cursor at 0, not the
            // source's 3.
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
