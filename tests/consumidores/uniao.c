/* SPDX-License-Identifier: MIT */
/* A C99 program that uses the installed library: the union of two sets. */
#include <lib_conjunto.h>

#include <stdio.h>

int main(void)
{
    conjunto_t *a = cria_cjt(3);
    conjunto_t *b = cria_cjt(3);
    conjunto_t *u;
    if (a == NULL || b == NULL)
        return 1;
    insere_cjt(a, 5);
    insere_cjt(a, 1);
    insere_cjt(a, 3);
    insere_cjt(b, 4);
    insere_cjt(b, 3);
    insere_cjt(b, 2);
    u = uniao_cjt(a, b);
    if (u == NULL)
        return 1;
    imprime_cjt(u);
    destroi_cjt(u);
    destroi_cjt(b);
    destroi_cjt(a);
    return 0;
}
