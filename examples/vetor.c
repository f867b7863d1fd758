/* SPDX-License-Identifier: MIT */
/* A set made from an array: the distinct values in the order of their first
 * occurrence, as long as the set has room.
 *
 *   cc -std=c99 -pedantic vetor.c $(pkg-config --cflags --libs conjunto)
 *   ./a.out */
#include <lib_conjunto.h>

#include <stdio.h>

int main(void)
{
    static const int lidos[] = {5, 3, 5, 8, 3, 1, 9, 2};
    const int n = (int)(sizeof lidos / sizeof lidos[0]);
    conjunto_t *todos, *cinco = NULL, *nenhum = NULL;
    int i, status = 1;
    todos = cria_de_vetor_cjt(n, lidos, n); /* room for n: every distinct value */
    cinco = cria_de_vetor_cjt(5, lidos, n); /* room for 5: the 2 is refused */
    nenhum = cria_de_vetor_cjt(3, NULL, 0); /* no values: an empty set */
    if (todos == NULL || cinco == NULL || nenhum == NULL)
        goto fim;
    printf("%d valores, %d distintos, na ordem do vetor:", n, cardinalidade_cjt(todos));
    for (i = 0; i < todos->card; i++)
        printf(" %d", todos->v[i]); /* the fields are for reading */
    printf("\nem ordem: ");
    if (!escreve_cjt(stdout, todos))
        goto fim;
    printf("com capacidade 5: ");
    if (!escreve_cjt(stdout, cinco))
        goto fim;
    printf("de nenhum valor: ");
    if (!escreve_cjt(stdout, nenhum))
        goto fim;
    /* What stdout still holds is written here: a full disk shows now. */
    if (fflush(stdout) == 0 && !ferror(stdout))
        status = 0;
fim:
    if (status != 0)
        fprintf(stderr, "vetor: sem memoria, ou a saida falhou\n");
    destroi_cjt(nenhum);
    destroi_cjt(cinco);
    destroi_cjt(todos);
    return status;
}
