// SPDX-License-Identifier: MIT
#include "lib_conjunto.h"

#include <cassert>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__) && !defined(CONJUNTO_BUSCA_SIMPLES)
#include <emmintrin.h>
#define CONJUNTO_BUSCA_SSE2 1
#endif

/* What every operation takes for granted of a set it is given. */
[[maybe_unused]] static bool valido(const conjunto_t *c)
{
    return c != nullptr && 0 <= c->card && c->card <= c->max;
}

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
    /* Like free, it accepts NULL and does nothing. */
    if (c == nullptr)
        return nullptr;
    assert(valido(c));
    std::free(c->v);
    std::free(c);
    return nullptr;
}

int vazio_cjt(conjunto_t *c)
{
    assert(valido(c));
    return c->card == 0;
}

int cardinalidade_cjt(conjunto_t *c)
{
    assert(valido(c));
    return c->card;
}

#ifdef CONJUNTO_BUSCA_SSE2
/* The index of the first of v[0..n-1] equal to x, or -1. Inlined into each
 * caller: a call per element of a relation costs more than a short scan. */
__attribute__((always_inline)) static inline int primeiro_igual(const int *v, int n, int x)
{
    /* 16 elements per step, their 16 comparisons packed into one bit mask. */
    const __m128i alvo = _mm_set1_epi32(x);
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const auto *p = reinterpret_cast<const __m128i *>(v + i);
        __m128i a = _mm_cmpeq_epi32(_mm_loadu_si128(p), alvo);
        __m128i b = _mm_cmpeq_epi32(_mm_loadu_si128(p + 1), alvo);
        __m128i c = _mm_cmpeq_epi32(_mm_loadu_si128(p + 2), alvo);
        __m128i d = _mm_cmpeq_epi32(_mm_loadu_si128(p + 3), alvo);
        int bits = _mm_movemask_epi8(_mm_packs_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d)));
        if (bits != 0)
            return i + __builtin_ctz(static_cast<unsigned>(bits));
    }
    for (; i + 4 <= n; i += 4) {
        __m128i a =
            _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(v + i)), alvo);
        int bits = _mm_movemask_ps(_mm_castsi128_ps(a));
        if (bits != 0)
            return i + __builtin_ctz(static_cast<unsigned>(bits));
    }
    for (; i < n; i++)
        if (v[i] == x)
            return i;
    return -1;
}
#else
static int primeiro_igual(const int *v, int n, int x)
{
    for (int i = 0; i < n; i++)
        if (v[i] == x)
            return i;
    return -1;
}
#endif

int busca_cjt(conjunto_t *c, int elemento)
{
    assert(valido(c));
    return primeiro_igual(c->v, c->card, elemento);
}

int pertence_cjt(conjunto_t *c, int elemento) { return busca_cjt(c, elemento) != -1; }

int insere_cjt(conjunto_t *c, int elemento)
{
    assert(valido(c));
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
    std::memmove(c->v + pos, c->v + pos + 1,
                 static_cast<std::size_t>(c->card - pos - 1) * sizeof(int));
    c->card--;
}

int retira_cjt(conjunto_t *c, int elemento)
{
    assert(valido(c));
    /* Right after a removal from the front the array has just been shifted, and
     * a wide load of it would wait for that shift's stores: the first element
     * is read alone first, so that a set emptied from the front stays fast. */
    int pos = c->card > 0 && c->v[0] == elemento ? 0 : busca_cjt(c, elemento);
    if (pos == -1)
        return 0;
    fecha_lacuna(c, pos);
    return 1;
}

conjunto_t *copia_cjt(conjunto_t *c)
{
    assert(valido(c));
    conjunto_t *copia = cria_cjt(c->max);
    if (copia == nullptr)
        return nullptr;
    /* The elements are distinct, so inserting them again would only copy them. */
    std::memcpy(copia->v, c->v, static_cast<std::size_t>(c->card) * sizeof(int));
    copia->card = c->card;
    return copia;
}

/* Weak, so that a program with a troca of its own links against the archive
 * as well as the shared library, and its definition is the one it calls. The
 * library's own code never calls it, so that replacing it changes no
 * operation. */
__attribute__((weak)) void troca(int *a, int *b)
{
    int temp = *a;
    *a = *b;
    *b = temp;
}

/* Sorts v[0..n-1] ascending by insertion. */
static void ordena_por_insercao(int *v, int n)
{
    for (int i = 1; i < n; i++) {
        int x = v[i];
        int j = i;
        for (; j > 0 && v[j - 1] > x; j--)
            v[j] = v[j - 1];
        v[j] = x;
    }
}

/* Lets v[raiz] sink until the heap v[0..n-1] has each parent above its children. */
static void afunda(int *v, int raiz, int n)
{
    int x = v[raiz];
    for (int filho = 2 * raiz + 1; filho < n; filho = 2 * raiz + 1) {
        if (filho + 1 < n && v[filho + 1] > v[filho])
            filho++;
        if (x >= v[filho])
            break;
        v[raiz] = v[filho];
        raiz = filho;
    }
    v[raiz] = x;
}

static void ordena_por_monte(int *v, int n)
{
    for (int i = n / 2 - 1; i >= 0; i--)
        afunda(v, i, n);
    for (int fim = n - 1; fim > 0; fim--) {
        troca(&v[0], &v[fim]);
        afunda(v, 0, fim);
    }
}

static bool crescente(const int *v, int n)
{
    for (int i = 1; i < n; i++)
        if (v[i - 1] > v[i])
            return false;
    return true;
}

conjunto_t *ordena_cjt(conjunto_t *c)
{
    assert(valido(c));
    conjunto_t *ord = copia_cjt(c);
    if (ord == nullptr)
        return nullptr;
    /* Insertion sort beats the others on short arrays; above that, heapsort
     * bounds the cost by n log n in place, after one pass that spots an
     * array already in order. */
    if (ord->card <= 32)
        ordena_por_insercao(ord->v, ord->card);
    else if (!crescente(ord->v, ord->card))
        ordena_por_monte(ord->v, ord->card);
    return ord;
}

void imprime_cjt(conjunto_t *c)
{
    assert(valido(c));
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
    assert(valido(c1) && valido(c2));
    for (int i = 0; i < c1->card; i++)
        if (!pertence_cjt(c2, c1->v[i]))
            return 0;
    return 1;
}

int sao_iguais_cjt(conjunto_t *c1, conjunto_t *c2)
{
    assert(valido(c1) && valido(c2));
    if (c1->card != c2->card)
        return 0;
    return contido_cjt(c1, c2);
}

/* A new set of capacity c1->max holding, in c1's order, the elements of c1
 * whose membership in c2 is em_c2. */
static conjunto_t *filtra(conjunto_t *c1, conjunto_t *c2, int em_c2)
{
    assert(valido(c1) && valido(c2));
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
    assert(valido(c1) && valido(c2));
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

void inicia_iterador_cjt(conjunto_t *c)
{
    assert(valido(c));
    c->ptr = 0;
}

int incrementa_iterador_cjt(conjunto_t *c, int *ret_iterador)
{
    assert(valido(c) && ret_iterador != nullptr);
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
static int posicao_aleatoria(conjunto_t *c)
{
    assert(c->card > 0);
    return std::rand() % c->card;
}

int retira_um_elemento_cjt(conjunto_t *c)
{
    assert(valido(c));
    if (c->card == 0)
        return 0;
    int aleat = posicao_aleatoria(c);
    int retirar = c->v[aleat];
    fecha_lacuna(c, aleat);
    return retirar;
}

conjunto_t *cria_subcjt_cjt(conjunto_t *c, int n)
{
    assert(valido(c));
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
