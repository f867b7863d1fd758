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

int main(void)
{
    static const int valores[] = {8, 12, 3, 6, 10};
    conjunto_t *c = NULL;
    conjunto_t *copia = NULL;
    int x, i, status = 1;
    c = cria_cjt(5);
    if (c == NULL)
        goto fim;
    for (i = 0; i < 5; i++)
        insere_cjt(c, valores[i]);
    caminha(c); /* 8 12 3 6 10 */

    /* The cursor is a position: removing the element just yielded moves the
     * next one behind the cursor, and the walk skips it. Walk a copy, and
     * remove from the set itself. */
    copia = copia_cjt(c);
    if (copia == NULL)
        goto fim;
    inicia_iterador_cjt(copia);
    while (incrementa_iterador_cjt(copia, &x))
        if (x % 2 == 0)
            retira_cjt(c, x);
    printf("sem os pares: ");
    caminha(c); /* 3 */

    /* The same on the set that is walked leaves 12 and 10, each skipped. */
    inicia_iterador_cjt(copia);
    while (incrementa_iterador_cjt(copia, &x))
        if (x % 2 == 0)
            retira_cjt(copia, x);
    printf("caminhando no proprio conjunto: ");
    caminha(copia); /* 12 3 10 */
    status = 0;
fim:
    if (status != 0)
        fprintf(stderr, "iterador: sem memoria\n");
    destroi_cjt(copia);
    destroi_cjt(c);
    return status;
}
