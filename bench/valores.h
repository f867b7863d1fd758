// SPDX-License-Identifier: MIT
// The values that the benchmarks fill their sets with, and the inputs that
// each benchmark of bench_conjunto takes in turn.
#ifndef CONJUNTO_BENCH_VALORES_H
#define CONJUNTO_BENCH_VALORES_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <tuple>
#include <utility>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

// ---- The heap that every benchmark runs on ----

// glibc gives the free top of its heap back to the system and moves its
// thresholds as large blocks come and go, so whether a call finds its blocks'
// pages mapped or faults each one in anew hangs on what ran before it: the
// sorted copy of 262,144 values took 1.5 ms in one run and 3.0 ms in another,
// with 512 faults a call. Fixed thresholds keep every block of up to 32 MB in
// a heap that is not trimmed, for every container alike, as in a program that
// has run for a while.
inline void heap_assentado()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

// ---- The values of bench/limiares.cpp ----
// The library's size thresholds are measured on these, 0 .. n-1, each spread
// over int by mistura below.

// The values desde .. desde + n-1 in a fixed shuffled order, one per semente.
inline std::vector<int> valores(int n, int desde = 0, unsigned semente = 12345)
{
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), desde);
    std::shuffle(v.begin(), v.end(), std::mt19937(semente));
    return v;
}

// quantos shuffles of 0 .. n-1 for a sort to take in turn: one array sorted
// again and again would let the branch predictor learn its comparisons,
// which no program sorting its data once gets.
inline std::vector<std::vector<int>> embaralhados(int n, int quantos)
{
    std::vector<std::vector<int>> r;
    r.reserve(static_cast<std::size_t>(quantos));
    for (int s = 0; s < quantos; s++)
        r.push_back(valores(n, 0, 12345 + static_cast<unsigned>(s)));
    return r;
}

// ---- The inputs of bench_conjunto ----

// How many different inputs a benchmark of n elements takes in turn, one per
// iteration: enough to hold 131,072 elements together (8,192 inputs at
// n = 16, 8 at 16,384, one from 131,072 on). An input timed again and again
// lets the branch predictor learn its comparisons, which no program that
// works on its data once gets: on this machine std::sort of 1,024 random
// values took 9 µs on 4 arrays in turn and 35 µs on 128, std::set_union of
// two sorted vectors of 16,384 92 µs on one pair and 135 µs on 128.
constexpr int elementos_em_rodizio = 131072;

inline int quantas_entradas(int n)
{
    const int m = std::max(n, 1);
    return std::max(1, (elementos_em_rodizio + m - 1) / m);
}

// Where the values of a benchmark lie. espalhados: distinct values drawn over
// the whole range of int, as keys, identifiers or hashes are. densos: n
// distinct values drawn from 0 .. 1.5n, a set filling two thirds of a short
// range, as indices or small codes do.
enum class faixa { espalhados, densos };

// What an input is made of: lists of values, each in the order in which its
// values are inserted or looked up (n the benchmark's size, m a small set's):
enum class forma {
    um,        // {n}: one set
    dois,      // {n, n}: two sets, n/2 of their values shared
    metade_em, // {n/2, n}: n/2 of the second set's values, in another order; that set
    iguais,    // {n, n}: a set, and its values in another order
    busca,     // {n, n, n}: a set, its values in another order, n values not in it
    pequeno,   // {m, n}: m values, m/2 of them in the set of n that follows
    repetidos, // {n}: n values, the last tenth of them repeating earlier ones
};

// One step of a bijection of 32-bit words (the finaliser of MurmurHash3):
// distinct words give distinct words, spread over all of them.
constexpr std::uint32_t mistura(std::uint32_t x)
{
    x ^= x >> 16U;
    x *= 0x85ebca6bU;
    x ^= x >> 13U;
    x *= 0xc2b2ae35U;
    x ^= x >> 16U;
    return x;
}

// m distinct values in random order, drawn with g: anywhere in int
// (espalhados), or from 0 .. d-1 (densos, d >= m).
inline std::vector<int> distintos(int m, faixa f, int d, std::mt19937 &g)
{
    std::vector<int> v;
    if (f == faixa::espalhados) {
        // The images of 0 .. m-1 through the bijection, keyed by two draws.
        const auto k1 = static_cast<std::uint32_t>(g());
        const auto k2 = static_cast<std::uint32_t>(g());
        v.resize(static_cast<std::size_t>(m));
        for (std::size_t i = 0; i < v.size(); i++)
            v[i] = static_cast<int>(mistura(mistura(static_cast<std::uint32_t>(i) ^ k1) ^ k2));
    } else {
        v.resize(static_cast<std::size_t>(d));
        std::iota(v.begin(), v.end(), 0);
        std::shuffle(v.begin(), v.end(), g);
        v.resize(static_cast<std::size_t>(m));
    }
    return v;
}

// The inputs of one benchmark at one size, built before its loop: quantos()
// inputs of the same lists, each list's values laid out one after the other.
class lote {
  public:
    lote(forma f, faixa r, int n, int m) : quantos_(quantas_entradas(n))
    {
        const int metade = n / 2;
        switch (f) {
        case forma::um:
        case forma::repetidos:
            tamanhos_ = {n};
            break;
        case forma::metade_em:
            tamanhos_ = {metade, n};
            break;
        case forma::pequeno:
            tamanhos_ = {m, n};
            break;
        case forma::busca:
            tamanhos_ = {n, n, n};
            break;
        case forma::dois:
        case forma::iguais:
            tamanhos_ = {n, n};
            break;
        }
        for (int t : tamanhos_) {
            inicios_.push_back(passo_);
            passo_ += static_cast<std::size_t>(t);
        }
        dados_.reserve(passo_ * static_cast<std::size_t>(quantos_));
        // One generator for all the inputs, from a seed of the size alone, so
        // that every container gets the same inputs in the same order.
        std::mt19937 g(12345U + static_cast<unsigned>(n));
        for (int k = 0; k < quantos_; k++)
            poe_uma(f, r, n, m, g);
    }

    [[nodiscard]] std::size_t quantos() const { return static_cast<std::size_t>(quantos_); }
    [[nodiscard]] int tamanho(int parte) const
    {
        return tamanhos_[static_cast<std::size_t>(parte)];
    }
    // The values of list parte of input entrada.
    [[nodiscard]] const int *parte(std::size_t entrada, int parte) const
    {
        return dados_.data() + entrada * passo_ + inicios_[static_cast<std::size_t>(parte)];
    }

  private:
    int quantos_;
    std::vector<int> tamanhos_;
    std::vector<std::size_t> inicios_;
    std::size_t passo_ = 0;
    std::vector<int> dados_;

    // Appends the values of v at the positions [first, second) of um and of
    // outro, shuffled together with g.
    void junta(const std::vector<int> &v, std::pair<int, int> um, std::pair<int, int> outro,
               std::mt19937 &g)
    {
        const auto inicio = static_cast<std::ptrdiff_t>(dados_.size());
        dados_.insert(dados_.end(), v.begin() + um.first, v.begin() + um.second);
        dados_.insert(dados_.end(), v.begin() + outro.first, v.begin() + outro.second);
        std::shuffle(dados_.begin() + inicio, dados_.end(), g);
    }

    // Appends the lists of one more input.
    void poe_uma(forma f, faixa r, int n, int m, std::mt19937 &g)
    {
        const int metade = n / 2;
        const int resto = n - metade;
        // The values of a dense input lie in 0 .. 1.5n - 1.
        const auto sorteados = [&](int quantos) {
            return distintos(quantos, r, std::max(quantos, n + metade), g);
        };
        switch (f) {
        case forma::um: {
            const std::vector<int> u = sorteados(n);
            dados_.insert(dados_.end(), u.begin(), u.end());
            break;
        }
        case forma::dois: {
            // resto values of the first set only, metade shared, resto of the
            // second set only.
            const std::vector<int> u = sorteados(n + resto);
            junta(u, {0, resto}, {resto, n}, g);
            junta(u, {resto, n}, {n, n + resto}, g);
            break;
        }
        case forma::metade_em: {
            const std::vector<int> u = sorteados(n);
            junta(u, {0, metade}, {0, 0}, g);
            dados_.insert(dados_.end(), u.begin(), u.end());
            break;
        }
        case forma::iguais: {
            const std::vector<int> u = sorteados(n);
            dados_.insert(dados_.end(), u.begin(), u.end());
            junta(u, {0, n}, {0, 0}, g);
            break;
        }
        case forma::busca: {
            const std::vector<int> u = sorteados(2 * n);
            dados_.insert(dados_.end(), u.begin(), u.begin() + n);
            junta(u, {0, n}, {0, 0}, g);
            dados_.insert(dados_.end(), u.begin() + n, u.end());
            break;
        }
        case forma::pequeno: {
            // The large set is u[0 .. n); the small one takes its last m/2
            // values and m - m/2 others.
            const int dentro = m / 2;
            const std::vector<int> u = sorteados(n + m - dentro);
            junta(u, {n - dentro, n}, {n, n + m - dentro}, g);
            dados_.insert(dados_.end(), u.begin(), u.begin() + n);
            break;
        }
        case forma::repetidos: {
            // n - n/10 distinct values, then n/10 drawn again from among them,
            // all shuffled together.
            const int distintas = n - n / 10;
            const std::vector<int> u = sorteados(distintas);
            const auto inicio = static_cast<std::ptrdiff_t>(dados_.size());
            dados_.insert(dados_.end(), u.begin(), u.end());
            std::uniform_int_distribution<std::size_t> qual(0, u.size() - 1);
            for (int k = distintas; k < n; k++)
                dados_.push_back(u[qual(g)]);
            std::shuffle(dados_.begin() + inicio, dados_.end(), g);
            break;
        }
        }
    }
};

// The inputs of form f, range r and size n (m: the small set's size, for
// forma::pequeno), made on the first request and shared by every later one,
// whatever its container. Only those of one form, range and m are kept: a
// request for others releases them, so that the largest inputs are made once
// for all the containers of a benchmark and memory holds one benchmark's.
inline std::shared_ptr<const lote> entradas(forma f, faixa r, int n, int m = 0)
{
    static std::map<std::tuple<forma, faixa, int>, std::map<int, std::shared_ptr<const lote>>>
        feitos;
    const auto tipo = std::make_tuple(f, r, m);
    if (feitos.count(tipo) == 0)
        feitos.clear();
    std::shared_ptr<const lote> &l = feitos[tipo][n];
    if (!l)
        l = std::make_shared<const lote>(f, r, n, m);
    return l;
}

#endif
