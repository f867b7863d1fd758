// SPDX-License-Identifier: MIT
#include "falha_malloc.h"

#include <cstddef>

#include <malloc.h>

// Counts malloc and free calls while armed, and makes chosen mallocs return null. The linker sends
// wrapped calls to the __wrap_ functions, which reach the allocator through the __real_ ones. arma
// resets the counters that those functions update, and desarma stops the counting but keeps the
// values for reading.
extern "C" void *__real_malloc(std::size_t tamanho);
extern "C" void __real_free(void *p);

namespace {
bool armado = false;
long falha_em = 0;
bool e_as_seguintes = false;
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
    // The count is already at least 1 here, so falha_em = 0 matches no call. With 3, call 3 fails,
    // and calls 4 onwards only if e_as_seguintes is set.
    if (n_chamadas == falha_em || (e_as_seguintes && n_chamadas > falha_em)) {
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
        // The size must be read before the block is really freed.
        n_bytes -= static_cast<long long>(malloc_usable_size(p));
        if (olho.liberou != nullptr)
            olho.liberou(p);
    }
    __real_free(p);
}

namespace falha_malloc {

void arma(long n, void (*ao_falhar)())
{
    e_as_seguintes = false;
    falha_em = n;
    gancho = ao_falhar;
    n_chamadas = 0;
    n_vivos = 0;
    n_bytes = 0;
    n_pico = 0;
    armado = true;
}

void arma_daqui_em_diante(long n)
{
    arma(n);
    // Set after arma, which clears it. Without the n > 0 test, n = 0 would fail every call.
    e_as_seguintes = n > 0;
}

void desarma() { armado = false; }

long chamadas() { return n_chamadas; }

long vivos() { return n_vivos; }

long long pico_de_bytes() { return n_pico; }

void observa(observador o) { olho = o; }

} // namespace falha_malloc
