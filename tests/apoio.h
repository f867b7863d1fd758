// Helpers shared by the library's tests.
#pragma once

#include "lib_conjunto.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct liberador {
    void operator()(conjunto_t *c) const
    {
        if (c != nullptr)
            destroi_cjt(c);
    }
};
// Owns a set for the length of a test.
using cjt = std::unique_ptr<conjunto_t, liberador>;

// A set of capacity max into which valores were inserted in order.
cjt cria_com(int max, const std::vector<int> &valores);

// The elements v[0] .. v[card-1], in array order.
std::vector<int> elementos(const conjunto_t *c);

// Everything that f writes to standard output.
std::string saida_de(const std::function<void()> &f);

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
void PrintTo(const retrato &r, std::ostream *os);
