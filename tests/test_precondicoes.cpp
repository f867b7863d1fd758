// SPDX-License-Identifier: MIT
// The library's checks of its arguments. This binary links a build of the
// library with its assertions on, whatever the build type, so that these run
// in every configuration.
#include "apoio.h"

#include <gtest/gtest.h>

namespace {

// A broken set or a NULL one, or a NULL array of values, stops the program.
TEST(Precondicoes, ConjuntoInvalidoParaNaAssercao)
{
    cjt c = cria_com(4, {1, 2});
    int x = 0;
    EXPECT_DEATH(vazio_cjt(nullptr), "valido");
    EXPECT_DEATH(incrementa_iterador_cjt(c.get(), nullptr), "ret_iterador");
    EXPECT_DEATH(cria_de_vetor_cjt(4, nullptr, 1), "v != nullptr");
    c->card = 5;
    EXPECT_DEATH(busca_cjt(c.get(), 1), "valido");
    c->card = -1;
    EXPECT_DEATH(retira_um_elemento_cjt(c.get()), "valido");
    EXPECT_DEATH(copia_cjt(c.get()), "valido");
    c->card = 2;
    EXPECT_EQ(incrementa_iterador_cjt(c.get(), &x), 1);
}

} // namespace
