/* SPDX-License-Identifier: MIT */
/* A C program with a troca of its own, a common name for a swap. It must link
 * against the archive and the shared library alike, call its own troca, and
 * leave every operation of the library as it is: this troca counts its calls
 * and exchanges nothing, so that a library that called it would sort wrongly
 * and be seen to call it. */
#include <lib_conjunto.h>

#include <stdio.h>

static int chamadas = 0;

void troca(int *a, int *b)
{
    (void)a;
    (void)b;
    chamadas++;
}

int main(void)
{
    /* Large and in descending order, so that no sort can skip its work. */
    enum { N = 200 };
    conjunto_t *c = cria_cjt(N);
    conjunto_t *ord;
    int x = 1, y = 2, i, ordenado = 1;
    if (c == NULL)
        return 1;
    for (i = N; i >= 1; i--)
        insere_cjt(c, i);
    ord = ordena_cjt(c);
    if (ord == NULL)
        return 1;
    for (i = 0; i < ord->card; i++)
        ordenado = ordenado && ord->v[i] == i + 1;
    destroi_cjt(ord);
    destroi_cjt(c);
    if (!ordenado || chamadas != 0) {
        printf("the library called the program's troca %d times\n", chamadas);
        return 1;
    }
    troca(&x, &y);
    if (chamadas != 1 || x != 1 || y != 2) {
        puts("the program's troca is not the one it calls");
        return 1;
    }
    puts("ok");
    return 0;
}
