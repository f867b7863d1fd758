/* SPDX-License-Identifier: MIT */
/* Making a set, changing it and asking about it.
 *
 *   cc -std=c99 -pedantic basico.c $(pkg-config --cflags --libs conjunto)
 *   ./a.out */
#include <lib_conjunto.h>

#include <stdio.h>

int main(void)
{
    conjunto_t *c;
    conjunto_t *copia = NULL;
    const char *erro = "sem memoria, ou a saida falhou";
    int status = 1;
    c = cria_cjt(4); /* room for 4 values, fixed for the life of the set */
    if (c == NULL)
        goto fim;
    /* insere_cjt gives 1 when the value is in the set afterwards: 7 a second
     * time changes nothing. */
    if (!insere_cjt(c, 7) || !insere_cjt(c, -2) || !insere_cjt(c, 7) || !insere_cjt(c, 40) ||
        !insere_cjt(c, 5)) {
        erro = "insercao recusada";
        goto fim;
    }
    printf("%d elementos, capacidade %d\n", cardinalidade_cjt(c), c->max);
    if (insere_cjt(c, 12)) { /* full: 0, and nothing changes */
        erro = "um conjunto cheio aceitou 12";
        goto fim;
    }
    printf("cheio, 12 recusado\n");
    if (!escreve_cjt(stdout, c)) /* sorted: -2 5 7 40 */
        goto fim;
    /* busca_cjt gives the position in insertion order, or -1. */
    printf("40 na posicao %d; 3 pertence: %s\n", busca_cjt(c, 40),
           pertence_cjt(c, 3) ? "sim" : "nao");

    if (!retira_cjt(c, -2) || retira_cjt(c, -2)) { /* 0 once it is gone */
        erro = "remocao errada";
        goto fim;
    }
    copia = copia_cjt(c); /* a new set, the caller's to release */
    if (copia == NULL)
        goto fim;
    if (!retira_cjt(copia, 7)) {
        erro = "remocao errada";
        goto fim;
    }
    printf("sem -2: ");
    if (!escreve_cjt(stdout, c))
        goto fim;
    printf("a copia, sem 7: ");
    if (!escreve_cjt(stdout, copia))
        goto fim;
    while (!vazio_cjt(copia))
        if (!retira_cjt(copia, copia->v[0])) { /* the fields are for reading */
            erro = "remocao errada";
            goto fim;
        }
    printf("a copia esvaziada: ");
    if (!escreve_cjt(stdout, copia)) /* Conjunto vazio. */
        goto fim;
    /* What stdout still holds is written here: a full disk shows now. */
    erro = "a saida falhou";
    if (fflush(stdout) == 0 && !ferror(stdout))
        status = 0;
fim:
    if (status != 0)
        fprintf(stderr, "basico: %s\n", erro);
    destroi_cjt(copia); /* NULL is accepted, as by free */
    destroi_cjt(c);
    return status;
}
