// SPDX-License-Identifier: MIT
#include "falha_malloc.h"

#include <climits>
#include <cstddef>

#include <malloc.h>

// Counts allocations and makes chosen ones fail, by standing between the callers and the real
// allocator: the linker sends malloc and free to the __wrap_ functions, which pass them on through
// the __real_ ones. Both share plain globals with no locking, which arma resets, except for the
// observer, which stays until observa replaces it.
extern "C" void *__real_malloc(std::size_t tamanho);
extern "C" void __real_free(void *p);

namespace {
bool armado = false;
long falha_em = 0;     // the first call that fails, none if 0
long ultima_falha = 0; // and the last
long n_chamadas = 0;
long n_vivos = 0;
long long n_bytes = 0;
long long n_pico = 0;
void (*gancho)() = nullptr;
falha_malloc::observador olho = {nullptr, nullptr};
} // namespace

extern "C" void *__wrap_malloc(std::size_t tamanho)
{
    if (!armado)
        return __real_malloc(tamanho);
    ++n_chamadas;
    // Both ends are included: arma(3) fails call 3 alone, arma_duas(3) calls 3 and 4. A falha_em
    // of 0 fails none.
    if (falha_em > 0 && n_chamadas >= falha_em && n_chamadas <= ultima_falha) {
        if (gancho != nullptr && n_chamadas == falha_em)
            gancho();
        return nullptr;
    }
    void *p = __real_malloc(tamanho);
    if (p != nullptr) {
        n_vivos++;
        n_bytes += static_cast<long long>(malloc_usable_size(p));
        n_pico = n_bytes > n_pico ? n_bytes : n_pico;
        if (olho.alocou != nullptr)
            olho.alocou(n_chamadas, p);
    }
    return p;
}

extern "C" void __wrap_free(void *p)
{
    if (armado && p != nullptr) {
        n_vivos--;
        // The size has to be read before the block is released, and by the same measure that
        // malloc added.
        n_bytes -= static_cast<long long>(malloc_usable_size(p));
        if (olho.liberou != nullptr)
            olho.liberou(p);
    }
    __real_free(p);
}

namespace falha_malloc {

void arma(long n, void (*ao_falhar)())
{
    falha_em = n;
    ultima_falha = n;
    gancho = ao_falhar;
    n_chamadas = 0;
    n_vivos = 0;
    n_bytes = 0;
    n_pico = 0;
    armado = true;
}

void arma_duas(long n)
{
    arma(n);
    // Set after arma, which would put the end of the range back to n.
    ultima_falha = n + 1;
}

void arma_daqui_em_diante(long n)
{
    arma(n);
    ultima_falha = LONG_MAX;
}

void desarma() { armado = false; }

long chamadas() { return n_chamadas; }

long vivos() { return n_vivos; }

long long pico_de_bytes() { return n_pico; }

void observa(observador o) { olho = o; }

} // namespace falha_malloc
