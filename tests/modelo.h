// A plain model of the sets: a std::vector in insertion order with the
// library's rules for capacity, order and cursor. Used by the random model
// test and by the fuzz target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace modelo {

// Runs the operations that the bytes encode on a few sets, each kept both as
// a conjunto_t and as a model, and compares the two after every step, along
// with the invariants (0 <= card <= max, distinct elements). Empty if they
// always agreed; otherwise the step and what differed.
std::string executa(const std::uint8_t *dados, std::size_t tamanho);

} // namespace modelo
