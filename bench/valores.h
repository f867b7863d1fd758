// SPDX-License-Identifier: MIT
// The values that the benchmarks fill their sets with.
#ifndef CONJUNTO_BENCH_VALORES_H
#define CONJUNTO_BENCH_VALORES_H

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

// The values desde .. desde + n-1 in a fixed shuffled order, one per semente.
inline std::vector<int> valores(int n, int desde = 0, unsigned semente = 12345)
{
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), desde);
    std::shuffle(v.begin(), v.end(), std::mt19937(semente));
    return v;
}

// Shuffles of 0 .. n-1 for a sort to take in turn, as many as fit in 4,096
// elements (1 to 64): one array sorted again and again would let the branch
// predictor learn its comparisons, which no program sorting its data once
// gets.
inline std::vector<std::vector<int>> embaralhados(int n)
{
    const int quantos = std::max(1, std::min(64, 4096 / std::max(n, 1)));
    std::vector<std::vector<int>> r;
    r.reserve(static_cast<std::size_t>(quantos));
    for (int s = 0; s < quantos; s++)
        r.push_back(valores(n, 0, 12345 + static_cast<unsigned>(s)));
    return r;
}

#endif
