/* SPDX-License-Identifier: MIT */
// The draw rule of retira_um_elemento_cjt and cria_subcjt_cjt, for the tests
// and the benchmarks that must draw exactly what the library draws.
#pragma once

#include <cstdlib>
#include <vector>

// Draws up to n elements from disponiveis, one rand() each: the element at
// position rand() % (the elements still available) is drawn and leaves
// disponiveis. Returns them in drawing order.
inline std::vector<int> sorteia(std::vector<int> &disponiveis, int n)
{
    std::vector<int> sorteados;
    for (int k = 0; k < n && !disponiveis.empty(); k++) {
        auto pos = disponiveis.begin() + std::rand() % static_cast<int>(disponiveis.size());
        sorteados.push_back(*pos);
        disponiveis.erase(pos);
    }
    return sorteados;
}
