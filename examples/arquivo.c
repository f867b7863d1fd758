/* SPDX-License-Identifier: MIT */
/* Sorted printing to a file: escreve_cjt writes what imprime_cjt writes to
 * standard output to any stream (a file, stderr, a pipe) and says whether it
 * could.
 *
 *   cc -std=c99 -pedantic arquivo.c $(pkg-config --cflags --libs conjunto)
 *   ./a.out [file]        writes conjuntos.txt, or file, and shows it */
#include <lib_conjunto.h>

#include <stdio.h>

int main(int argc, char **argv)
{
    const char *nome = argc > 1 ? argv[1] : "conjuntos.txt";
    conjunto_t *c, *vazio;
    FILE *f = NULL;
    int ch, escrito, status = 1;
    c = cria_cjt(5);
    vazio = cria_cjt(0);
    if (c == NULL || vazio == NULL) {
        fprintf(stderr, "arquivo: sem memoria\n");
        goto fim;
    }
    if (!insere_cjt(c, 30) || !insere_cjt(c, -4) || !insere_cjt(c, 1000000) || !insere_cjt(c, 7)) {
        fprintf(stderr, "arquivo: insercao recusada\n");
        goto fim;
    }

    f = fopen(nome, "w");
    if (f == NULL) {
        perror(nome);
        goto fim;
    }
    /* 0 when the sorted copy cannot be made or a write fails: a full disk
     * shows here, or at fclose, which writes what the stream still holds. */
    escrito = escreve_cjt(f, c) && escreve_cjt(f, vazio);
    if (fclose(f) != 0)
        escrito = 0;
    f = NULL;
    if (!escrito) {
        fprintf(stderr, "arquivo: %s nao foi escrito\n", nome);
        goto fim;
    }

    f = fopen(nome, "r");
    if (f == NULL) {
        perror(nome);
        goto fim;
    }
    printf("%s:\n", nome);
    while ((ch = getc(f)) != EOF)
        putchar(ch); /* -4 7 30 1000000, then Conjunto vazio. */
    if (ferror(f)) {
        perror(nome);
        goto fim;
    }
    /* The same holds for stdout: what it still holds is written at fflush. */
    if (fflush(stdout) != 0 || ferror(stdout)) {
        fprintf(stderr, "arquivo: a saida padrao falhou\n");
        goto fim;
    }
    status = 0;
fim:
    if (f != NULL)
        fclose(f);
    destroi_cjt(vazio);
    destroi_cjt(c);
    return status;
}
