// SPDX-License-Identifier: MIT
// CONJUNTO_DESVIO bytes of int3 in this object's code. The linker lays out
// the code of a program's objects in the order it is given them, so that of
// a library linked after this object starts that much later, rounded up to
// the alignment of the library's code (16 bytes as g++ and clang++ compile
// it): bench/alinhamento.py builds bench_alinhamento with several values.
#ifndef CONJUNTO_DESVIO
#define CONJUNTO_DESVIO 0
#endif
#define CONJUNTO_TEXTO(x) #x
#define CONJUNTO_EM_TEXTO(x) CONJUNTO_TEXTO(x)

#if CONJUNTO_DESVIO > 0
asm(".pushsection .text\n\t.skip " CONJUNTO_EM_TEXTO(CONJUNTO_DESVIO) ", 0xcc\n\t.popsection");
#endif
