/* SPDX-License-Identifier: MIT */
// Allocation seam for binaries linked with -Wl,--wrap=malloc -Wl,--wrap=free:
// while armed, it counts the calls of malloc and the blocks still live, and
// makes chosen calls fail: one, two in a row, or every one from one on.
#pragma once

namespace falha_malloc {

// Starts counting from zero; the n-th malloc from now returns NULL (never if
// n is 0). ao_falhar, if given, runs just before that call fails.
void arma(long n, void (*ao_falhar)() = nullptr);
// The same, but the n-th and the (n+1)-th malloc return NULL: a block and
// the one that an operation tries in its place both fail.
void arma_duas(long n);
// The same, but every malloc from the n-th on returns NULL: whatever an
// operation tries once a block has failed fails too.
void arma_daqui_em_diante(long n);
// Stops counting; the counts stay readable.
void desarma();
// Calls of malloc since arma.
long chamadas();
// Blocks allocated since arma and not yet freed.
long vivos();
// The most bytes that blocks allocated since arma held at once, counted as
// malloc_usable_size counts them.
long long pico_de_bytes();

// While armed, alocou runs after each malloc that returned a block, with the
// number of that call, and liberou before each free of a block.
struct observador {
    void (*alocou)(long chamada, void *bloco);
    void (*liberou)(void *bloco);
};
void observa(observador o);

} // namespace falha_malloc
