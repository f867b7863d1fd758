/* SPDX-License-Identifier: MIT */
// Helpers shared by the library's tests.
#pragma once

#include "lib_conjunto.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct liberador {
    void operator()(conjunto_t *c) const { destroi_cjt(c); }
};
// Owns a set for the length of a test.
using cjt = std::unique_ptr<conjunto_t, liberador>;

// A set of capacity max into which valores were inserted in order.
cjt cria_com(int max, const std::vector<int> &valores);

// The elements v[0] .. v[card-1], in array order.
std::vector<int> elementos(const conjunto_t *c);

// Everything that f writes to standard output.
std::string saida_de(const std::function<void()> &f);

// What escreve_cjt returned for c and the bytes that it wrote, to a temporary
// file of its own.
struct escrita {
    int retorno;
    std::string texto;
};
escrita escrita_de(conjunto_t *c);

// Success if obtido is esperado; otherwise a failure that gives the offset of
// the first byte where they differ (or where the shorter ends) and a few bytes
// of each from there, not the whole texts.
testing::AssertionResult mesmo_texto(const std::string &obtido, const std::string &esperado);

// The record fields and elements, to show that an operation changed nothing.
struct retrato {
    int max, card, ptr;
    std::vector<int> v;
    bool operator==(const retrato &o) const
    {
        return max == o.max && card == o.card && ptr == o.ptr && v == o.v;
    }
};
retrato retrata(const conjunto_t *c);
// Prints the fields and the first elements only: a large set would fill the log.
void PrintTo(const retrato &r, std::ostream *os);
// Success if obtido is esperado; otherwise a failure that says where they
// first differ (a field, or the first index whose elements differ, with both
// values), not the whole sets.
testing::AssertionResult mesmo_retrato(const retrato &obtido, const retrato &esperado);

// The base of a parameterised suite's case, which it names: gtest prints the
// case by its name, and nome_do_teste names the test after it.
//   struct caso_x : caso_nomeado<caso_x> { int valor; };
//   INSTANTIATE_TEST_SUITE_P(Casos, X, testing::Values(caso_x{{"um"}, 1}),
//                            caso_x::nome_do_teste);
template <class Caso> struct caso_nomeado {
    const char *nome;

    friend void PrintTo(const Caso &c, std::ostream *os) { *os << c.nome; }

    // The name, with '_' for each character that a test name cannot hold.
    static std::string nome_do_teste(const testing::TestParamInfo<Caso> &info)
    {
        std::string r = info.param.nome;
        for (char &ch : r)
            if (std::isalnum(static_cast<unsigned char>(ch)) == 0)
                ch = '_';
        return r;
    }
};
