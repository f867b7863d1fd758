/* SPDX-License-Identifier: MIT */
/* A C99 program that uses the installed library: the union of two sets.
 *
 *   cc -std=c99 -pedantic uniao.c $(pkg-config --cflags --libs conjunto)
 *   ./a.out          prints 1 2 3 4 5
 *
 * With CMake: find_package(conjunto 1.3 CONFIG REQUIRED), then
 * target_link_libraries(uniao PRIVATE conjunto::conjunto). */
#include <lib_conjunto.h>

#include <stdio.h>
#include <string.h>

int main(void)
{
    conjunto_t *a, *b, *u = NULL;
    const char *erro = "sem memoria";
    int status = 1;
    /* A library of another release than the header's: said, and the run goes
     * on, as a later release of the same major number keeps every operation. */
    if (strcmp(versao_cjt(), CONJUNTO_VERSION_STRING) != 0)
        fprintf(stderr, "built with lib_conjunto %s, running with %s\n", CONJUNTO_VERSION_STRING,
                versao_cjt());
    a = cria_cjt(3);
    b = cria_cjt(3);
    if (a == NULL || b == NULL)
        goto fim;
    /* insere_cjt gives 0 when the set is full: checked, as every result. */
    if (!insere_cjt(a, 5) || !insere_cjt(a, 1) || !insere_cjt(a, 3) || !insere_cjt(b, 4) ||
        !insere_cjt(b, 3) || !insere_cjt(b, 2)) {
        erro = "insercao recusada";
        goto fim;
    }
    u = uniao_cjt(a, b); /* a new set, the caller's to release */
    if (u == NULL)
        goto fim;
    /* escreve_cjt(stdout, u) writes what imprime_cjt(u) writes, and says
     * whether it could. */
    erro = "a saida falhou";
    if (!escreve_cjt(stdout, u)) /* 1 2 3 4 5 */
        goto fim;
    /* What stdout still holds is written here: a full disk shows now. */
    if (fflush(stdout) == 0 && !ferror(stdout))
        status = 0;
fim:
    if (status != 0)
        fprintf(stderr, "uniao: %s\n", erro);
    destroi_cjt(u); /* NULL is accepted, as by free */
    destroi_cjt(b);
    destroi_cjt(a);
    return status;
}
