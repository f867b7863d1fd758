// Long random sequences of operations checked step by step against the model.
#include "modelo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

TEST(Modelo, SequenciasAleatoriasConcordamComOModelo)
{
    for (unsigned semente = 1; semente <= 300; semente++) {
        std::mt19937 gerador(semente);
        std::vector<std::uint8_t> bytes(3000);
        std::generate(bytes.begin(), bytes.end(),
                      [&] { return static_cast<std::uint8_t>(gerador()); });
        EXPECT_EQ(modelo::executa(bytes.data(), bytes.size()), "") << "seed " << semente;
    }
}

// Long runs of insertions between removals, so that sets fill up and grow
// through unions.
TEST(Modelo, ConjuntosCheiosEUnioesQueCrescem)
{
    for (unsigned semente = 1; semente <= 100; semente++) {
        std::mt19937 gerador(semente);
        std::vector<std::uint8_t> bytes;
        while (bytes.size() < 3000) {
            const unsigned op = gerador() % 4 == 0 ? gerador() % 15 : (gerador() % 2 ? 1 : 4);
            bytes.push_back(static_cast<std::uint8_t>(op));
            const int argumentos = op == 1 ? 4 : op == 4 ? 3 : 5;
            for (int k = 0; k < argumentos; k++)
                bytes.push_back(static_cast<std::uint8_t>(gerador()));
        }
        EXPECT_EQ(modelo::executa(bytes.data(), bytes.size()), "") << "seed " << semente;
    }
}

} // namespace
