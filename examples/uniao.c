/* SPDX-License-Identifier: MIT */
/* A C99 program that uses the installed library: the union of two sets.
 *
 *   cc -std=c99 -pedantic uniao.c $(pkg-config --cflags --libs conjunto)
 *   ./a.out          prints 1 2 3 4 5
 *
 * With CMake: find_package(conjunto 1.0 CONFIG REQUIRED), then
 * target_link_libraries(uniao PRIVATE conjunto::conjunto). */
#include <lib_conjunto.h>

#include <stdio.h>
#include <string.h>

int main(void)
{
    conjunto_t *a;
    conjunto_t *b;
    conjunto_t *u;
    int status;
    /* A library of another release than the header's: said, and the run goes
     * on, as a later release of the same major number keeps every operation. */
    if (strcmp(versao_cjt(), CONJUNTO_VERSION_STRING) != 0)
        fprintf(stderr, "built with lib_conjunto %s, running with %s\n", CONJUNTO_VERSION_STRING,
                versao_cjt());
    a = cria_cjt(3);
    b = cria_cjt(3);
    if (a == NULL || b == NULL) {
        destroi_cjt(a); /* NULL is accepted, as by free */
        destroi_cjt(b);
        return 1;
    }
    insere_cjt(a, 5);
    insere_cjt(a, 1);
    insere_cjt(a, 3);
    insere_cjt(b, 4);
    insere_cjt(b, 3);
    insere_cjt(b, 2);
    u = uniao_cjt(a, b); /* a new set, the caller's to release */
    status = u == NULL;
    if (u != NULL)
        imprime_cjt(u); /* 1 2 3 4 5 */
    destroi_cjt(u);
    destroi_cjt(b);
    destroi_cjt(a);
    return status;
}
