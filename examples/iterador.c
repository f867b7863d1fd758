/* SPDX-License-Identifier: MIT */
/* Walking a set with its iterator, and removing elements met on the way.
 *
 *   cc -std=c99 -pedantic iterador.c $(pkg-config --cflags --libs conjunto)
 *   ./a.out */
#include <lib_conjunto.h>

#include <stdio.h>

/* Prints the elements of c in insertion order, through a walk. */
static void caminha(conjunto_t *c)
{
    int x;
    const char *separador = "";
    inicia_iterador_cjt(c);
    while (incrementa_iterador_cjt(c, &x)) {
        printf("%s%d", separador, x);
        separador = " ";
    }
    printf("\n");
}

/* Removes the even values that a walk of percorrido meets from alvo: 0 if a
 * value met was not in alvo. */
static int retira_pares(conjunto_t *percorrido, conjunto_t *alvo)
{
    int x;
    inicia_iterador_cjt(percorrido);
    while (incrementa_iterador_cjt(percorrido, &x))
        if (x % 2 == 0 && !retira_cjt(alvo, x))
            return 0;
    return 1;
}

int main(void)
{
    static const int valores[] = {8, 12, 3, 6, 10};
    conjunto_t *c = NULL;
    conjunto_t *copia = NULL;
    const char *erro = "sem memoria";
    int i, status = 1;
    c = cria_cjt(5);
    if (c == NULL)
        goto fim;
    for (i = 0; i < 5; i++)
        if (!insere_cjt(c, valores[i])) {
            erro = "insercao recusada";
            goto fim;
        }
    caminha(c); /* 8 12 3 6 10 */

    /* The cursor is a position: removing the element just yielded moves the
     * next one behind the cursor, and the walk skips it. Walk a copy, and
     * remove from the set itself. */
    copia = copia_cjt(c);
    if (copia == NULL)
        goto fim;
    erro = "remocao errada";
    if (!retira_pares(copia, c))
        goto fim;
    printf("sem os pares: ");
    caminha(c); /* 3 */

    /* The same on the set that is walked leaves 12 and 10, each skipped. */
    if (!retira_pares(copia, copia))
        goto fim;
    printf("caminhando no proprio conjunto: ");
    caminha(copia); /* 12 3 10 */
    /* What stdout still holds is written here: a full disk shows now. */
    erro = "a saida falhou";
    if (fflush(stdout) == 0 && !ferror(stdout))
        status = 0;
fim:
    if (status != 0)
        fprintf(stderr, "iterador: %s\n", erro);
    destroi_cjt(copia);
    destroi_cjt(c);
    return status;
}
