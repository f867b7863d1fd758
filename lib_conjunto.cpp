#include "lib_conjunto.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

conjunto_t *cria_cjt(int max)
{
    if (max < 0 || static_cast<std::size_t>(max) > SIZE_MAX / sizeof(int))
        return nullptr;
    conjunto_t *c = static_cast<conjunto_t *>(std::malloc(sizeof(conjunto_t)));
    if (c == nullptr)
        return nullptr;
    c->max = max;
    c->card = 0;
    c->ptr = 0;
    /* One slot at least: malloc(0) may return NULL, which is no failure. */
    std::size_t slots = max > 0 ? static_cast<std::size_t>(max) : 1;
    c->v = static_cast<int *>(std::malloc(slots * sizeof(int)));
    if (c->v == nullptr) {
        std::free(c);
        return nullptr;
    }
    return c;
}

conjunto_t *destroi_cjt(conjunto_t *c)
{
    std::free(c->v);
    std::free(c);
    return nullptr;
}

int vazio_cjt(conjunto_t *c) { return c->card == 0; }

int cardinalidade_cjt(conjunto_t *c) { return c->card; }

int busca_cjt(conjunto_t *c, int elemento)
{
    int i = 0;
    while (i < c->card && c->v[i] != elemento)
        i++;
    return i < c->card ? i : -1;
}

int pertence_cjt(conjunto_t *c, int elemento) { return busca_cjt(c, elemento) != -1; }

int insere_cjt(conjunto_t *c, int elemento)
{
    if (c->card == c->max)
        return 0;
    if (pertence_cjt(c, elemento))
        return 1;
    c->v[c->card] = elemento;
    c->card++;
    return 1;
}

/* Closes the gap at pos by moving the later elements one slot down. */
static void fecha_lacuna(conjunto_t *c, int pos)
{
    for (int i = pos; i < c->card - 1; i++)
        c->v[i] = c->v[i + 1];
    c->card--;
}

int retira_cjt(conjunto_t *c, int elemento)
{
    int pos = busca_cjt(c, elemento);
    if (pos == -1)
        return 0;
    fecha_lacuna(c, pos);
    return 1;
}

conjunto_t *copia_cjt(conjunto_t *c)
{
    conjunto_t *copia = cria_cjt(c->max);
    if (copia == nullptr)
        return nullptr;
    for (int i = 0; i < c->card; i++)
        insere_cjt(copia, c->v[i]);
    return copia;
}

void troca(int *a, int *b)
{
    int temp = *a;
    *a = *b;
    *b = temp;
}

conjunto_t *ordena_cjt(conjunto_t *c)
{
    conjunto_t *ord = copia_cjt(c);
    if (ord == nullptr)
        return nullptr;
    int tam = ord->card;
    int trocou = 1;
    while (trocou) {
        trocou = 0;
        for (int i = 0; i < tam - 1; i++) {
            if (ord->v[i] > ord->v[i + 1]) {
                troca(&ord->v[i], &ord->v[i + 1]);
                trocou = 1;
            }
        }
        tam--;
    }
    return ord;
}

void imprime_cjt(conjunto_t *c)
{
    if (vazio_cjt(c)) {
        std::puts("Conjunto vazio.");
        return;
    }
    conjunto_t *ord = ordena_cjt(c);
    if (ord == nullptr) {
        std::printf("Erro na alocacao do conjunto.");
        return;
    }
    for (int i = 0; i < ord->card - 1; i++)
        std::printf("%d ", ord->v[i]);
    std::printf("%d\n", ord->v[ord->card - 1]);
    destroi_cjt(ord);
}
