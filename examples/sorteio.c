/* SPDX-License-Identifier: MIT */
/* Random removal and a random subset. Both draw from rand, so that srand with
 * a fixed seed repeats them; which elements come out depends on the C
 * library's rand, so this prints only what holds for any draws.
 *
 *   cc -std=c99 -pedantic sorteio.c $(pkg-config --cflags --libs conjunto)
 *   ./a.out */
#include <lib_conjunto.h>

#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    conjunto_t *c, *sub = NULL, *de_novo = NULL, *retirados = NULL;
    const char *erro = "sem memoria";
    int i, status = 1;
    c = cria_cjt(10);
    retirados = cria_cjt(10);
    if (c == NULL || retirados == NULL)
        goto fim;
    for (i = 1; i <= 10; i++)
        if (!insere_cjt(c, i * i)) {
            erro = "insercao recusada";
            goto fim;
        }

    srand(2027);
    sub = cria_subcjt_cjt(c, 4); /* 4 elements of c, drawn */
    srand(2027);
    de_novo = cria_subcjt_cjt(c, 4); /* the same seed: the same draws */
    if (sub == NULL || de_novo == NULL)
        goto fim;
    printf("subconjunto de %d elementos de c: %s\n", cardinalidade_cjt(sub),
           contido_cjt(sub, c) ? "sim" : "nao");
    printf("a mesma semente, o mesmo subconjunto: %s\n",
           sao_iguais_cjt(sub, de_novo) ? "sim" : "nao");

    /* retira_um_elemento_cjt returns 0 for an empty set, and 0 may be an
     * element too: ask vazio_cjt first. */
    while (!vazio_cjt(c))
        if (!insere_cjt(retirados, retira_um_elemento_cjt(c))) {
            erro = "insercao recusada";
            goto fim;
        }
    printf("retirados %d, c ficou com %d: ", cardinalidade_cjt(retirados), cardinalidade_cjt(c));
    erro = "sem memoria, ou a saida falhou";
    if (!escreve_cjt(stdout, retirados)) /* every square, once: 1 4 9 ... 100 */
        goto fim;
    /* What stdout still holds is written here: a full disk shows now. */
    erro = "a saida falhou";
    if (fflush(stdout) == 0 && !ferror(stdout))
        status = 0;
fim:
    if (status != 0)
        fprintf(stderr, "sorteio: %s\n", erro);
    destroi_cjt(de_novo);
    destroi_cjt(sub);
    destroi_cjt(retirados);
    destroi_cjt(c);
    return status;
}
