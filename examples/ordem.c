/* SPDX-License-Identifier: MIT */
/* Sorting and printing: ordena_cjt makes a sorted copy of a set, imprime_cjt
 * prints a set in ascending order to standard output, and troca exchanges two
 * ints.
 *
 *   cc -std=c99 -pedantic ordem.c $(pkg-config --cflags --libs conjunto)
 *   ./a.out */
#include <lib_conjunto.h>

#include <stdio.h>

/* Prints a name and then the elements of c in the order of its array. */
static void mostra(const char *nome, const conjunto_t *c)
{
    int i;
    printf("%s:", nome);
    for (i = 0; i < c->card; i++)
        printf(" %d", c->v[i]); /* the fields are for reading */
    printf("\n");
}

int main(void)
{
    static const int lidos[] = {42, -7, 15, 0, 8};
    enum { N = sizeof lidos / sizeof lidos[0] };
    int decrescente[N];
    conjunto_t *c, *ord = NULL, *vazio = NULL;
    const char *erro = "sem memoria";
    int i, status = 1;
    c = cria_de_vetor_cjt(N, lidos, N);
    vazio = cria_cjt(N);
    if (c == NULL || vazio == NULL)
        goto fim;
    ord = ordena_cjt(c); /* a new set: the same elements, ascending */
    if (ord == NULL)
        goto fim;
    mostra("na ordem de insercao", c); /* 42 -7 15 0 8: c is unchanged */
    mostra("ordenado", ord);           /* -7 0 8 15 42 */

    /* troca exchanges the ints at two addresses: here it reverses an array. */
    for (i = 0; i < N; i++)
        decrescente[i] = ord->v[i];
    for (i = 0; i < N / 2; i++)
        troca(&decrescente[i], &decrescente[N - 1 - i]);
    printf("decrescente:");
    for (i = 0; i < N; i++)
        printf(" %d", decrescente[i]);
    printf("\n");

    /* imprime_cjt gives no result: of a set with elements it prints a sorted
     * copy, and where that copy cannot be made it prints
     * "Erro na alocacao do conjunto." instead, which the program cannot tell.
     * escreve_cjt(stdout, c) prints the same and says whether it could (see
     * arquivo.c); imprime_cjt suits an empty set, which needs no copy. */
    printf("vazio: ");
    imprime_cjt(vazio); /* Conjunto vazio. */
    /* What stdout still holds is written here: a full disk shows now. */
    erro = "a saida falhou";
    if (fflush(stdout) == 0 && !ferror(stdout))
        status = 0;
fim:
    if (status != 0)
        fprintf(stderr, "ordem: %s\n", erro);
    destroi_cjt(vazio);
    destroi_cjt(ord);
    destroi_cjt(c);
    return status;
}
