#include "lib_conjunto.h"

#include <cassert>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

conjunto_t *cria_cjt(int max)
{
    if (max < 0 || static_cast<std::size_t>(max) > SIZE_MAX / sizeof(int))
        return nullptr;
    auto *c = static_cast<conjunto_t *>(std::malloc(sizeof(conjunto_t)));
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

int contido_cjt(conjunto_t *c1, conjunto_t *c2)
{
    for (int i = 0; i < c1->card; i++)
        if (!pertence_cjt(c2, c1->v[i]))
            return 0;
    return 1;
}

int sao_iguais_cjt(conjunto_t *c1, conjunto_t *c2)
{
    if (c1->card != c2->card)
        return 0;
    return contido_cjt(c1, c2);
}

/* A new set of capacity c1->max holding, in c1's order, the elements of c1
 * whose membership in c2 is em_c2. */
static conjunto_t *filtra(conjunto_t *c1, conjunto_t *c2, int em_c2)
{
    conjunto_t *r = cria_cjt(c1->max);
    if (r == nullptr)
        return nullptr;
    for (int i = 0; i < c1->card; i++)
        if (pertence_cjt(c2, c1->v[i]) == em_c2)
            insere_cjt(r, c1->v[i]);
    return r;
}

conjunto_t *diferenca_cjt(conjunto_t *c1, conjunto_t *c2) { return filtra(c1, c2, 0); }

conjunto_t *interseccao_cjt(conjunto_t *c1, conjunto_t *c2) { return filtra(c1, c2, 1); }

conjunto_t *uniao_cjt(conjunto_t *c1, conjunto_t *c2)
{
    /* Room for every element, so that a union larger than c1->max loses none. */
    long long tamanho = c1->card;
    for (int i = 0; i < c2->card; i++)
        tamanho += !pertence_cjt(c1, c2->v[i]);
    if (tamanho > INT_MAX)
        return nullptr;
    conjunto_t *uniao = cria_cjt(tamanho > c1->max ? static_cast<int>(tamanho) : c1->max);
    if (uniao == nullptr)
        return nullptr;
    conjunto_t *menor_cjt = c1->card < c2->card ? c1 : c2;
    conjunto_t *maior_cjt = c1->card > c2->card ? c1 : c2;
    int i = 0;
    for (; i < menor_cjt->card; i++) {
        insere_cjt(uniao, c1->v[i]);
        insere_cjt(uniao, c2->v[i]);
    }
    for (; i < maior_cjt->card; i++)
        insere_cjt(uniao, maior_cjt->v[i]);
    return uniao;
}

void inicia_iterador_cjt(conjunto_t *c) { c->ptr = 0; }

int incrementa_iterador_cjt(conjunto_t *c, int *ret_iterador)
{
    int entregou = 0;
    if (c->ptr < c->card) {
        *ret_iterador = c->v[c->ptr];
        entregou = 1;
    }
    /* The cursor keeps moving after the walk is over; stopping at INT_MAX
     * keeps it from overflowing to a negative index. */
    if (c->ptr < INT_MAX)
        c->ptr++;
    return entregou;
}

/* A position from 0 to card-1, drawn from rand; card must be positive. */
static int posicao_aleatoria(conjunto_t *c) { return std::rand() % c->card; }

int retira_um_elemento_cjt(conjunto_t *c)
{
    if (c->card == 0)
        return 0;
    int aleat = posicao_aleatoria(c);
    int retirar = c->v[aleat];
    fecha_lacuna(c, aleat);
    return retirar;
}

conjunto_t *cria_subcjt_cjt(conjunto_t *c, int n)
{
    if (n >= c->card)
        return copia_cjt(c);
    conjunto_t *sub = cria_cjt(c->max);
    if (sub == nullptr)
        return nullptr;
    conjunto_t *disponiveis = copia_cjt(c);
    if (disponiveis == nullptr)
        return destroi_cjt(sub);
    for (int k = 0; k < n; k++) {
        /* n is below the cardinality, so a draw never meets an empty copy. */
        assert(disponiveis->card > 0);
        int escolhido = disponiveis->v[posicao_aleatoria(disponiveis)];
        insere_cjt(sub, escolhido);
        retira_cjt(disponiveis, escolhido);
    }
    destroi_cjt(disponiveis);
    return sub;
}
