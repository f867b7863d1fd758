/* SPDX-License-Identifier: MIT */
/* The relations and the algebra of two sets: inclusion, equality, union,
 * intersection and difference. Each new set is the caller's to release.
 *
 *   cc -std=c99 -pedantic algebra.c $(pkg-config --cflags --libs conjunto)
 *   ./a.out */
#include <lib_conjunto.h>

#include <stdio.h>

/* Prints a name and then the set, sorted; 0 if the set could not be printed. */
static int mostra(const char *nome, conjunto_t *c)
{
    printf("%s: ", nome);
    return escreve_cjt(stdout, c);
}

int main(void)
{
    conjunto_t *a, *b, *u = NULL, *u2 = NULL, *i = NULL, *d = NULL;
    const char *erro = "sem memoria";
    int status = 1;
    a = cria_cjt(4);
    b = cria_cjt(3);
    if (a == NULL || b == NULL)
        goto fim;
    if (!insere_cjt(a, 1) || !insere_cjt(a, 2) || !insere_cjt(a, 3) || !insere_cjt(a, 4) ||
        !insere_cjt(b, 5) || !insere_cjt(b, 4) || !insere_cjt(b, 3)) {
        erro = "insercao recusada";
        goto fim;
    }

    u = uniao_cjt(a, b);       /* room for all, even beyond a's capacity */
    u2 = uniao_cjt(b, a);      /* the same elements, in another order */
    i = interseccao_cjt(a, b); /* in a's order */
    d = diferenca_cjt(a, b);   /* a without b */
    if (u == NULL || u2 == NULL || i == NULL || d == NULL)
        goto fim;
    erro = "sem memoria, ou a saida falhou";
    if (!mostra("a", a) || !mostra("b", b) || !mostra("a U b", u) || !mostra("a ^ b", i) ||
        !mostra("a - b", d))
        goto fim;
    printf("a ^ b contido em a: %s\n", contido_cjt(i, a) ? "sim" : "nao");
    printf("a contido em b: %s\n", contido_cjt(a, b) ? "sim" : "nao");
    printf("a U b igual a b U a: %s\n", sao_iguais_cjt(u, u2) ? "sim" : "nao");
    printf("b contido em a U b: %s\n", contido_cjt(b, u) ? "sim" : "nao");
    /* What stdout still holds is written here: a full disk shows now. */
    erro = "a saida falhou";
    if (fflush(stdout) == 0 && !ferror(stdout))
        status = 0;
fim:
    if (status != 0)
        fprintf(stderr, "algebra: %s\n", erro);
    destroi_cjt(d);
    destroi_cjt(i);
    destroi_cjt(u2);
    destroi_cjt(u);
    destroi_cjt(b);
    destroi_cjt(a);
    return status;
}
