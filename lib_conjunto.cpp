// SPDX-License-Identifier: MIT
/* lib_conjunto: the set operations that lib_conjunto.h declares. A set is an
 * array in insertion order; single elements are found by scanning it. The
 * whole-set operations work by scans on small sets and, from the sizes named
 * below, through a scratch buffer: a hash table of common values, a radix
 * sort, a tree of positions. The file allocates only through malloc, writes
 * only in imprime_cjt and keeps no state of its own. */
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

/* The index of the first of v[0..n-1] equal to x, or -1. */
static inline int primeiro_igual_simples(const int *v, int n, int x)
{
    for (int i = 0; i < n; i++)
        if (v[i] == x)
            return i;
    return -1;
}

#ifdef CONJUNTO_BUSCA_SSE2
/* The same, 16 elements per step. Inlined into each caller: a call per
 * element of a relation costs more than a short scan. */
__attribute__((always_inline)) static inline int primeiro_igual(const int *v, int n, int x)
{
    /* The 16 comparisons of a step packed into one bit mask. */
    const __m128i alvo = _mm_set1_epi32(x);
    /* resto, what is left, bounds each loop: no sum can pass INT_MAX, and the
     * compiler knows that fewer than 16 are left after the first loop and
     * unrolls the short steps. */
    int i = 0;
    int resto = n;
    for (; resto >= 16; resto -= 16, i += 16) {
        const auto *p = reinterpret_cast<const __m128i *>(v + i);
        __m128i a = _mm_cmpeq_epi32(_mm_loadu_si128(p), alvo);
        __m128i b = _mm_cmpeq_epi32(_mm_loadu_si128(p + 1), alvo);
        __m128i c = _mm_cmpeq_epi32(_mm_loadu_si128(p + 2), alvo);
        __m128i d = _mm_cmpeq_epi32(_mm_loadu_si128(p + 3), alvo);
        int bits = _mm_movemask_epi8(_mm_packs_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d)));
        if (bits != 0)
            return i + __builtin_ctz(static_cast<unsigned>(bits));
    }
    for (; resto >= 4; resto -= 4, i += 4) {
        __m128i a =
            _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(v + i)), alvo);
        int bits = _mm_movemask_ps(_mm_castsi128_ps(a));
        if (bits != 0)
            return i + __builtin_ctz(static_cast<unsigned>(bits));
    }
    const int achou = primeiro_igual_simples(v + i, resto, x);
    return achou == -1 ? -1 : i + achou;
}
#else
static int primeiro_igual(const int *v, int n, int x) { return primeiro_igual_simples(v, n, x); }
#endif

/* Whether x is in c, with the scan in the caller: one call fewer for each
 * element that the library's own loops look up. */
__attribute__((always_inline)) static inline bool tem(const conjunto_t *c, int x)
{
    return primeiro_igual(c->v, c->card, x) != -1;
}

int busca_cjt(conjunto_t *c, int elemento)
{
    assert(valido(c));
    return primeiro_igual(c->v, c->card, elemento);
}

int pertence_cjt(conjunto_t *c, int elemento)
{
    assert(valido(c));
    return tem(c, elemento);
}

int insere_cjt(conjunto_t *c, int elemento)
{
    assert(valido(c));
    if (c->card == c->max)
        return 0;
    if (tem(c, elemento))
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
     * is read alone first. Emptying a set from the front (bench retirada)
     * takes 0.55 of the time without it at 20 elements, 0.7 at 64, 0.9 at 256. */
    int pos = c->card > 0 && c->v[0] == elemento ? 0 : primeiro_igual(c->v, c->card, elemento);
    if (pos == -1)
        return 0;
    fecha_lacuna(c, pos);
    return 1;
}

/* Sizes from which a whole-set operation pays for a scratch buffer; below
 * them it allocates nothing beyond its result. Each is about where the two
 * ways cost the same (bench/limiares.py, bench/README.md). */

/* The sorted copy: a radix sort, linear in card, from this many elements, by
 * ranks below; it takes 0.3 of std::sort's time at 64 elements, 0.2 at 128,
 * 0.14 at 16,384. */
constexpr int ORDENA_POR_DIGITOS_DESDE = 48;

/* Two sets: scanning one for each element of the other costs about
 * card1 * card2 compares, a hash table of common values about card1 + card2
 * steps; the table pays when card1 * card2 >= k * (card1 + card2), from about
 * 2 * k elements a set when both are alike, and never when either has k
 * elements or fewer, where the scans are linear in the other. The union's
 * scans count its size first and then look at the other operand's earlier
 * positions at each turn, the costlier; those of inclusion and equality stop
 * at each element found, the cheaper. */
constexpr long long INDICE_UNIAO_DESDE = 16; /* k of the union */
/* With k = INDICE_UNIAO_DESDE, a union whose shorter operand has 2 * k
 * elements or more always takes the table; a shorter one finds where its
 * values stand in the other, on the stack, and copies the other around them. */
constexpr int UNIAO_CURTA_ATE = 2 * INDICE_UNIAO_DESDE;
constexpr long long INDICE_FILTROS_DESDE = 28;  /* k of intersection and difference */
constexpr long long INDICE_RELACOES_DESDE = 64; /* k of inclusion and equality */

/* Inclusion scans for this many elements before it builds a table, so that an
 * early answer 0 costs what it did; they cost far less than a table. */
constexpr int BUSCAS_ANTES_DO_INDICE = 16;

/* The random subset: a tree of the positions not yet drawn, instead of closing
 * up a working copy after each draw, from this many elements. */
constexpr int SORTEIO_EM_ARVORE_DESDE = 1536;

/* The set made from an array: a table of the values placed, instead of a scan
 * of the set for each value, once the set may hold min(n, max) >= this many;
 * both cost the same at 12 to 16 random values, the table 0.7 as much at 48. */
constexpr int VETOR_EM_TABELA_DESDE = 16;

/* Not a size: a search in either hash table gives up after this many slots
 * past its value's own, which values built to collide would need; random
 * values seldom need more than a few. */
constexpr int BUSCA_NA_TABELA_ATE = 64;

/* A scratch block of n items of tamanho bytes, or NULL if the size does not
 * fit in a size_t or memory runs out. Whoever gets NULL takes the way that
 * needs no scratch, with the same result. */
static void *rascunho(std::size_t n, std::size_t tamanho)
{
    return n > SIZE_MAX / tamanho ? nullptr : std::malloc(n * tamanho);
}

/* The slot of the value x among 2^bits: the high bits of a multiplicative hash. */
static inline std::size_t casa(int x, int bits)
{
    const std::uint64_t h = static_cast<std::uint32_t>(x) * 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(h >> (64 - bits));
}

/* A set of int values for an operation's own use: an open-addressing hash
 * table of the values themselves, 2^bits slots searched from casa() on, one
 * after another. Every int is a value, so one of them marks a free slot, and
 * whether that one was put in is kept apart. */
struct tabela_de_valores {
    int *vagas;
    int bits;
    bool tem_livre;
};

/* The value of a free slot: every byte 0x80, so that memset clears a table. */
constexpr int VAGA_LIVRE = INT_MIN + 0x00808080;

/* An empty table with room for m values; false, with nothing allocated, if
 * its block cannot be had. libera_tabela releases it. */
static bool abre_tabela(tabela_de_valores *t, std::size_t m)
{
    /* Fewer than 4 m slots: their count must fit in a size_t. */
    if (m > SIZE_MAX / 4)
        return false;
    /* At most half of the slots are taken, so that searches stay short. */
    int bits = 4;
    while ((static_cast<std::size_t>(1) << bits) / 2 < m)
        bits++;
    const std::size_t vagas = static_cast<std::size_t>(1) << bits;
    t->vagas = static_cast<int *>(rascunho(vagas, sizeof(int)));
    if (t->vagas == nullptr)
        return false;
    std::memset(t->vagas, 0x80, vagas * sizeof(int));
    t->bits = bits;
    t->tem_livre = false;
    return true;
}

/* What poe_na_tabela did with a value. */
enum class colocado : std::uint8_t { novo, ja_estava, desistiu };

/* Puts x in t unless it is there already, and says which; desistiu, leaving x
 * out, when its search would pass BUSCA_NA_TABELA_ATE slots past its own: the
 * table is then to be given up. At most the m values that the table was
 * opened for may be put in it. */
static inline colocado poe_na_tabela(tabela_de_valores *t, int x)
{
    if (x == VAGA_LIVRE) {
        const bool estava = t->tem_livre;
        t->tem_livre = true;
        return estava ? colocado::ja_estava : colocado::novo;
    }
    const std::size_t mascara = (static_cast<std::size_t>(1) << t->bits) - 1;
    std::size_t v = casa(x, t->bits);
    for (int passo = 0; t->vagas[v] != VAGA_LIVRE; passo++) {
        if (t->vagas[v] == x)
            return colocado::ja_estava;
        if (passo == BUSCA_NA_TABELA_ATE)
            return colocado::desistiu;
        v = (v + 1) & mascara;
    }
    t->vagas[v] = x;
    return colocado::novo;
}

static void libera_tabela(tabela_de_valores *t) { std::free(t->vagas); }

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

/* Appends to c, as insere_cjt would, the values of v from position i on that
 * it lacks, until it is full, looking each up in t, which holds those of c.
 * Returns the position of the first value not looked at: n, the one that found
 * c full, or the one on which the table gave up. */
static int poe_pela_tabela(conjunto_t *c, const int *v, int i, int n, tabela_de_valores *t)
{
    /* In locals, so that no store into the array makes the loop read the
     * record again. */
    int *saida = c->v;
    const int max = c->max;
    int card = c->card;
    for (; i < n && card < max; i++) {
        const colocado r = poe_na_tabela(t, v[i]);
        if (r == colocado::desistiu)
            break;
        if (r == colocado::novo)
            saida[card++] = v[i];
    }
    c->card = card;
    return i;
}

/* The same from position i to the end, each value looked up in c itself. */
static void poe_por_buscas(conjunto_t *c, const int *v, int i, int n)
{
    for (; i < n && c->card < c->max; i++)
        if (!tem(c, v[i]))
            c->v[c->card++] = v[i];
}

conjunto_t *cria_de_vetor_cjt(int max, const int *v, int n)
{
    assert(n <= 0 || v != nullptr);
    conjunto_t *c = cria_cjt(max);
    if (c == nullptr || n <= 0)
        return c;
    const int cabem = n < max ? n : max; /* the most values that c can take */
    int i = 0;
    tabela_de_valores t = {};
    if (cabem >= VETOR_EM_TABELA_DESDE && abre_tabela(&t, static_cast<std::size_t>(cabem))) {
        i = poe_pela_tabela(c, v, 0, n, &t);
        /* Released first: the scans that may finish the work need none of it. */
        libera_tabela(&t);
    }
    poe_por_buscas(c, v, i, n);
    return c;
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

/* The unsigned key whose order is the order of the int x. */
static inline std::uint32_t chave(int x) { return static_cast<std::uint32_t>(x) ^ 0x80000000U; }

/* Moves the n items that ler(i) gives into para, ordered by the byte d of
 * their keys and, within one byte, in the order they came: one pass of a
 * radix sort. */
template <class T, class Ler, class Chave>
static void espalha(std::size_t n, Ler ler, Chave chave_de, int d, T *para)
{
    std::uint32_t inicio[256] = {};
    for (std::size_t i = 0; i < n; i++)
        inicio[(chave_de(ler(i)) >> (8 * d)) & 0xFFU]++;
    std::uint32_t soma = 0;
    for (std::uint32_t &b : inicio) {
        const std::uint32_t quantos = b;
        b = soma;
        soma += quantos;
    }
    for (std::size_t i = 0; i < n; i++) {
        const T x = ler(i);
        para[inicio[(chave_de(x) >> (8 * d)) & 0xFFU]++] = x;
    }
}

/* Sorts the n items that item(i) gives into destino by the 32-bit key that
 * chave_de gives each, one pass for each byte that differs between keys, from
 * the lowest. aux holds n items. */
template <class T, class Item, class Chave>
static void ordena_por_digitos(std::size_t n, Item item, Chave chave_de, T *destino, T *aux)
{
    std::uint32_t algum = 0;
    std::uint32_t todos = ~0U;
    for (std::size_t i = 0; i < n; i++) {
        const std::uint32_t k = chave_de(item(i));
        algum |= k;
        todos &= k;
    }
    int passos[4];
    int n_passos = 0;
    for (int d = 0; d < 4; d++)
        if ((((algum ^ todos) >> (8 * d)) & 0xFFU) != 0)
            passos[n_passos++] = d;
    if (n_passos == 0) {
        for (std::size_t i = 0; i < n; i++)
            destino[i] = item(i);
        return;
    }
    /* The first pass reads the items where they are; then the passes go back
     * and forth between aux and destino, so that the last one ends in destino. */
    T *para = n_passos % 2 == 1 ? destino : aux;
    espalha(n, item, chave_de, passos[0], para);
    for (int p = 1; p < n_passos; p++) {
        const T *de = para;
        para = para == destino ? aux : destino;
        espalha(
            n, [de](std::size_t i) { return de[i]; }, chave_de, passos[p], para);
    }
}

/* Exchanges two elements; troca belongs to the interface, where a program
 * may replace it, so the sorts use their own. */
static inline void permuta(int *a, int *b)
{
    int x = *a;
    *a = *b;
    *b = x;
}

/* Sorts v[0..n-1] ascending by insertion: one pass when it is ascending. */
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

#ifdef CONJUNTO_BUSCA_SSE2
/* How many of v[0..n-1] are below each of x[0..3], into abaixo[0..3]: four
 * values against four elements per step. */
static void conta_abaixo(const int *v, int n, const int *x, int *abaixo)
{
    const __m128i x0 = _mm_set1_epi32(x[0]);
    const __m128i x1 = _mm_set1_epi32(x[1]);
    const __m128i x2 = _mm_set1_epi32(x[2]);
    const __m128i x3 = _mm_set1_epi32(x[3]);
    __m128i a0 = _mm_setzero_si128();
    __m128i a1 = a0;
    __m128i a2 = a0;
    __m128i a3 = a0;
    int j = 0;
    for (; n - j >= 4; j += 4) {
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i *>(v + j));
        a0 = _mm_sub_epi32(a0, _mm_cmpgt_epi32(x0, y));
        a1 = _mm_sub_epi32(a1, _mm_cmpgt_epi32(x1, y));
        a2 = _mm_sub_epi32(a2, _mm_cmpgt_epi32(x2, y));
        a3 = _mm_sub_epi32(a3, _mm_cmpgt_epi32(x3, y));
    }
    /* Lane t of the sum is the count of a<t>'s four lanes; the last elements,
     * fewer than four, go against the four values at once. */
    const __m128i b01 = _mm_add_epi32(_mm_unpacklo_epi32(a0, a1), _mm_unpackhi_epi32(a0, a1));
    const __m128i b23 = _mm_add_epi32(_mm_unpacklo_epi32(a2, a3), _mm_unpackhi_epi32(a2, a3));
    __m128i soma = _mm_add_epi32(_mm_unpacklo_epi64(b01, b23), _mm_unpackhi_epi64(b01, b23));
    const __m128i xs = _mm_loadu_si128(reinterpret_cast<const __m128i *>(x));
    for (; j < n; j++)
        soma = _mm_sub_epi32(soma, _mm_cmpgt_epi32(xs, _mm_set1_epi32(v[j])));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(abaixo), soma);
}

/* Sorts de[0..n-1] into para[0..n-1] by rank: each element goes to the
 * position given by how many are below it. No branch depends on the values:
 * more compares than std::sort makes, none mispredicted, in about 0.55 to 0.8
 * of its time from 8 to 47 random values. False if the ranks show equal values,
 * which a set never holds; para is then not sorted. */
static bool ordena_por_posto(const int *de, int n, int *para)
{
    /* Distinct values take each rank 0 .. n-1 once; equal ones share the
     * lowest rank of their group, which makes the sum smaller. */
    long long soma = 0;
    for (int i = 0; i < n; i += 4) {
        const int k = n - i < 4 ? n - i : 4;
        int x[4];
        int posto[4];
        for (int t = 0; t < 4; t++)
            x[t] = de[i + (t < k ? t : k - 1)];
        conta_abaixo(de, n, x, posto);
        for (int t = 0; t < k; t++) {
            para[posto[t]] = x[t];
            soma += posto[t];
        }
    }
    return soma == static_cast<long long>(n) * (n - 1) / 2;
}
#endif

/* Sorts the n elements of de, fewer than ORDENA_POR_DIGITOS_DESDE, into para. */
static void ordena_curto(const int *de, int n, int *para)
{
#ifdef CONJUNTO_BUSCA_SSE2
    /* Below four, insertion takes fewer steps than a block of ranks. */
    if (n >= 4 && ordena_por_posto(de, n, para))
        return;
#endif
    std::memcpy(para, de, static_cast<std::size_t>(n) * sizeof(int));
    ordena_por_insercao(para, n);
}

/* Lets v[raiz] sink until the heap v[0..n-1] has each parent above its children. */
static void afunda(int *v, int raiz, int n)
{
    int x = v[raiz];
    /* raiz has a child while raiz <= (n - 2) / 2, which keeps 2 * raiz + 1 in range. */
    while (n >= 2 && raiz <= (n - 2) / 2) {
        int filho = 2 * raiz + 1;
        if (n - filho > 1 && v[filho + 1] > v[filho])
            filho++;
        if (x >= v[filho])
            break;
        v[raiz] = v[filho];
        raiz = filho;
    }
    v[raiz] = x;
}

/* Heapsort: O(n log n) in place, for a large array when the radix sort's
 * scratch cannot be had. */
static void ordena_por_monte(int *v, int n)
{
    for (int i = n / 2 - 1; i >= 0; i--)
        afunda(v, i, n);
    for (int fim = n - 1; fim > 0; fim--) {
        permuta(v, v + fim);
        afunda(v, 0, fim);
    }
}

/* Sorts the n elements of c into ord->v by their bytes; false, with nothing
 * done, if the radix sort's scratch cannot be had. */
static bool ordena_por_digitos_em(const conjunto_t *c, conjunto_t *ord)
{
    const auto n = static_cast<std::size_t>(c->card);
    auto *aux = static_cast<int *>(rascunho(n, sizeof(int)));
    if (aux == nullptr)
        return false;
    const int *v = c->v;
    ordena_por_digitos(
        n, [v](std::size_t i) { return v[i]; }, [](int x) { return chave(x); }, ord->v, aux);
    std::free(aux);
    ord->card = c->card;
    return true;
}

/* The sorted copy of a set of ORDENA_POR_DIGITOS_DESDE elements or more. Kept
 * out of ordena_cjt, so that the short sets' way through it stays short. */
__attribute__((noinline)) static conjunto_t *ordena_grande(const conjunto_t *c)
{
    conjunto_t *ord = cria_cjt(c->max);
    if (ord == nullptr || ordena_por_digitos_em(c, ord))
        return ord;
    std::memcpy(ord->v, c->v, static_cast<std::size_t>(c->card) * sizeof(int));
    ord->card = c->card;
    ordena_por_monte(ord->v, ord->card);
    return ord;
}

conjunto_t *ordena_cjt(conjunto_t *c)
{
    assert(valido(c));
    if (c->card >= ORDENA_POR_DIGITOS_DESDE)
        return ordena_grande(c);
    conjunto_t *ord = cria_cjt(c->max);
    if (ord != nullptr) {
        ordena_curto(c->v, c->card, ord->v);
        ord->card = c->card;
    }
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

/* Whether the values common to c1 and c2 are found faster through a hash
 * table, k being the operation's constant above. */
static bool indice_compensa(const conjunto_t *c1, const conjunto_t *c2, long long k)
{
    const long long n1 = c1->card;
    const long long n2 = c2->card;
    return n1 > 0 && n2 > 0 && n1 * n2 >= k * (n1 + n2);
}

/* Where the values common to two sets stand: em_c2[i] is the position in c2 of
 * the value c1->v[i], em_c1[j] the position in c1 of c2->v[j], -1 where the
 * other set lacks it. Both live in bloco, which the caller frees. */
struct comuns {
    void *bloco;
    int *em_c2;
    int *em_c1;
};

/* A scratch block of itens 64-bit items followed by the two answers of r, or
 * NULL. */
static std::uint64_t *bloco_de_comuns(std::size_t itens, std::size_t n1, std::size_t n2, comuns *r)
{
    const std::size_t respostas = (n1 + n2 + 1) / 2; /* two ints an item */
    if (itens > SIZE_MAX - respostas)
        return nullptr;
    auto *bloco = static_cast<std::uint64_t *>(rascunho(itens + respostas, sizeof(std::uint64_t)));
    if (bloco != nullptr) {
        r->bloco = bloco;
        r->em_c2 = reinterpret_cast<int *>(bloco + itens);
        r->em_c1 = r->em_c2 + n1;
    }
    return bloco;
}

/* Finds the common values through a hash table of the positions of c1, looked
 * up once for each element of c2: O(card1 + card2). false, with nothing
 * allocated, if the table cannot be had or some value's search grows longer
 * than a few slots, which values built to collide can make happen. */
static bool comuns_por_espalhamento(const conjunto_t *c1, const conjunto_t *c2, comuns *r)
{
    const auto n1 = static_cast<std::size_t>(c1->card);
    const auto n2 = static_cast<std::size_t>(c2->card);
    /* At most half of the slots are taken, so that searches stay short. */
    int bits = 4;
    while ((static_cast<std::size_t>(1) << bits) / 2 < n1 && bits < 62)
        bits++;
    const std::size_t vagas = static_cast<std::size_t>(1) << bits;
    if (vagas / 2 < n1)
        return false;
    std::uint64_t *tabela = bloco_de_comuns(vagas, n1, n2, r);
    if (tabela == nullptr)
        return false;
    /* A slot holds a value and its position; a free slot, position ~0. */
    std::memset(tabela, 0xFF, vagas * sizeof *tabela);
    const std::size_t mascara = vagas - 1;
    for (std::size_t i = 0; i < n1; i++) {
        std::size_t v = casa(c1->v[i], bits);
        for (int passo = 0; static_cast<std::uint32_t>(tabela[v]) != ~0U; passo++) {
            if (passo == BUSCA_NA_TABELA_ATE) {
                std::free(tabela);
                return false;
            }
            v = (v + 1) & mascara;
        }
        tabela[v] = static_cast<std::uint64_t>(static_cast<std::uint32_t>(c1->v[i])) << 32 | i;
        r->em_c2[i] = -1;
    }
    for (std::size_t j = 0; j < n2; j++) {
        const int x = c2->v[j];
        std::size_t v = casa(x, bits);
        int passo = 0;
        while (static_cast<std::uint32_t>(tabela[v]) != ~0U &&
               static_cast<int>(tabela[v] >> 32) != x) {
            if (++passo > BUSCA_NA_TABELA_ATE) {
                std::free(tabela);
                return false;
            }
            v = (v + 1) & mascara;
        }
        const auto i = static_cast<std::uint32_t>(tabela[v]);
        r->em_c1[j] = i == ~0U ? -1 : static_cast<int>(i);
        if (i != ~0U)
            r->em_c2[i] = static_cast<int>(j);
    }
    return true;
}

/* Each element of c as (key, position), sorted by key into destino. */
static void pares_ordenados(const conjunto_t *c, std::uint64_t *destino, std::uint64_t *aux)
{
    const int *v = c->v;
    ordena_por_digitos(
        static_cast<std::size_t>(c->card),
        [v](std::size_t i) {
            return static_cast<std::uint64_t>(chave(v[i])) << 32 | static_cast<std::uint32_t>(i);
        },
        [](std::uint64_t par) { return static_cast<std::uint32_t>(par >> 32); }, destino, aux);
}

/* Finds the common values by sorting both sets by value and merging them:
 * O(card1 + card2) whatever the values. false, with nothing allocated, if its
 * scratch cannot be had. */
static bool comuns_por_ordenacao(const conjunto_t *c1, const conjunto_t *c2, comuns *r)
{
    const auto n1 = static_cast<std::size_t>(c1->card);
    const auto n2 = static_cast<std::size_t>(c2->card);
    const std::size_t maior = n1 > n2 ? n1 : n2;
    /* The sorted pairs of both, and room for a sort's passes. */
    std::uint64_t *p1 = bloco_de_comuns(n1 + n2 + maior, n1, n2, r);
    if (p1 == nullptr)
        return false;
    std::uint64_t *p2 = p1 + n1;
    std::uint64_t *aux = p2 + n2;
    pares_ordenados(c1, p1, aux);
    pares_ordenados(c2, p2, aux);
    for (std::size_t i = 0; i < n1; i++)
        r->em_c2[i] = -1;
    for (std::size_t j = 0; j < n2; j++)
        r->em_c1[j] = -1;
    const std::uint64_t *a = p1;
    const std::uint64_t *b = p2;
    while (a != p1 + n1 && b != p2 + n2) {
        const std::uint64_t va = *a >> 32;
        const std::uint64_t vb = *b >> 32;
        if (va == vb) {
            r->em_c2[static_cast<std::uint32_t>(*a)] =
                static_cast<int>(static_cast<std::uint32_t>(*b));
            r->em_c1[static_cast<std::uint32_t>(*b)] =
                static_cast<int>(static_cast<std::uint32_t>(*a));
        }
        a += va <= vb;
        b += vb <= va;
    }
    return true;
}

/* The common values of c1 and c2, by the faster way that works. */
static bool acha_comuns(const conjunto_t *c1, const conjunto_t *c2, comuns *r)
{
    return comuns_por_espalhamento(c1, c2, r) || comuns_por_ordenacao(c1, c2, r);
}

/* The first of the positions i .. fim-1 of c1 whose value c2 lacks, or fim. */
static int primeiro_ausente(const conjunto_t *c1, int i, int fim, const conjunto_t *c2)
{
    while (i < fim && tem(c2, c1->v[i]))
        i++;
    return i;
}

int contido_cjt(conjunto_t *c1, conjunto_t *c2)
{
    assert(valido(c1) && valido(c2));
    /* Distinct elements: more of them cannot all be in c2. */
    if (c1->card > c2->card)
        return 0;
    const int n = c1->card;
    const int antes = n < BUSCAS_ANTES_DO_INDICE ? n : BUSCAS_ANTES_DO_INDICE;
    int i = primeiro_ausente(c1, 0, antes, c2);
    if (i < antes)
        return 0;
    comuns r = {};
    if (i < n && indice_compensa(c1, c2, INDICE_RELACOES_DESDE) && acha_comuns(c1, c2, &r)) {
        while (i < n && r.em_c2[i] != -1)
            i++;
        std::free(r.bloco);
        return i == n;
    }
    return primeiro_ausente(c1, i, n, c2) == n;
}

int sao_iguais_cjt(conjunto_t *c1, conjunto_t *c2)
{
    assert(valido(c1) && valido(c2));
    if (c1->card != c2->card)
        return 0;
    return contido_cjt(c1, c2);
}

/* A new set of capacity c1->max holding, in c1's order, the elements of c1
 * whose membership in c2 is em_c2. The elements of c1 are distinct, so they
 * are appended without a look at the result. */
static conjunto_t *filtra(conjunto_t *c1, conjunto_t *c2, bool em_c2)
{
    assert(valido(c1) && valido(c2));
    conjunto_t *r = cria_cjt(c1->max);
    if (r == nullptr)
        return nullptr;
    comuns k = {};
    if (indice_compensa(c1, c2, INDICE_FILTROS_DESDE) && acha_comuns(c1, c2, &k)) {
        for (int i = 0; i < c1->card; i++)
            if ((k.em_c2[i] != -1) == em_c2)
                r->v[r->card++] = c1->v[i];
        std::free(k.bloco);
        return r;
    }
    for (int i = 0; i < c1->card; i++)
        if (tem(c2, c1->v[i]) == em_c2)
            r->v[r->card++] = c1->v[i];
    return r;
}

conjunto_t *diferenca_cjt(conjunto_t *c1, conjunto_t *c2) { return filtra(c1, c2, false); }

conjunto_t *interseccao_cjt(conjunto_t *c1, conjunto_t *c2) { return filtra(c1, c2, true); }

/* How many elements the union of c1 and c2 has: those of c1, and those of c2
 * that c1 lacks, found through k where there is one, else by scanning the
 * shorter operand for each element of the longer. */
static long long tamanho_da_uniao(conjunto_t *c1, conjunto_t *c2, const comuns *k)
{
    long long comuns = 0;
    if (k != nullptr) {
        for (int j = 0; j < c2->card; j++)
            comuns += k->em_c1[j] != -1;
    } else {
        const conjunto_t *menor = c1->card < c2->card ? c1 : c2;
        const conjunto_t *maior = menor == c1 ? c2 : c1;
        const int n_menor = menor->card;
        for (int i = 0; i < maior->card; i++)
            comuns += primeiro_igual(menor->v, n_menor, maior->v[i]) != -1;
    }
    return static_cast<long long>(c1->card) + c2->card - comuns;
}

/* The union is filled turn by turn: c1->v[t], then c2->v[t], then the rest of
 * the longer operand, each value at the first of its two turns, c1's when its
 * positions are equal. So c1->v[t] is placed unless c2 holds it before
 * position t, and c2->v[t] unless c1 holds it at t or before. uniao is empty
 * and has room for all of it. */

/* The union's filling through the positions in k. */
static void preenche_uniao_pelo_indice(conjunto_t *uniao, const conjunto_t *c1,
                                       const conjunto_t *c2, const comuns *k)
{
    const int n1 = c1->card;
    const int n2 = c2->card;
    const int *v1 = c1->v;
    const int *v2 = c2->v;
    int *saida = uniao->v;
    int feitos = 0;
    const int turnos = n1 > n2 ? n1 : n2;
    for (int t = 0; t < turnos; t++) {
        if (t < n1 && (k->em_c2[t] == -1 || k->em_c2[t] >= t))
            saida[feitos++] = v1[t];
        if (t < n2 && (k->em_c1[t] == -1 || k->em_c1[t] > t))
            saida[feitos++] = v2[t];
    }
    uniao->card = feitos;
}

/* The union's filling when its table cannot be had: each turn scans only the
 * positions of the other operand that come before it, never more than the
 * shorter operand, and no look reads the growing result. The count is kept
 * apart from the record, through which every store could otherwise change
 * what the loop reads. */
static void preenche_uniao_por_buscas(conjunto_t *uniao, const conjunto_t *c1, const conjunto_t *c2)
{
    const conjunto_t *menor = c1->card < c2->card ? c1 : c2;
    const conjunto_t *maior = menor == c1 ? c2 : c1;
    const int n_menor = menor->card;
    const int n_maior = maior->card;
    const int *v1 = c1->v;
    const int *v2 = c2->v;
    int *saida = uniao->v;
    int feitos = 0;
    int t = 0;
    for (; t < n_menor; t++) {
        if (primeiro_igual(v2, t, v1[t]) == -1)
            saida[feitos++] = v1[t];
        if (primeiro_igual(v1, t + 1, v2[t]) == -1)
            saida[feitos++] = v2[t];
    }
    /* The rest of the longer operand: all of the shorter one comes first. */
    const int *resto = maior->v;
    const int *curto = menor->v;
    for (; t < n_maior; t++)
        if (primeiro_igual(curto, n_menor, resto[t]) == -1)
            saida[feitos++] = resto[t];
    uniao->card = feitos;
}

/* The union of c1 and c2 when the shorter has at most UNIAO_CURTA_ATE
 * elements: one scan of the longer for each of the shorter's values gives
 * where it stands there, hence the union's size, and the rest of the longer,
 * past the shorter's length, is copied around those positions. */
static conjunto_t *uniao_com_curto(const conjunto_t *c1, const conjunto_t *c2)
{
    const conjunto_t *menor = c1->card < c2->card ? c1 : c2;
    const conjunto_t *maior = menor == c1 ? c2 : c1;
    int fora[UNIAO_CURTA_ATE]; /* positions in maior past menor's length */
    int n_fora = 0;
    int comuns = 0;
    for (int i = 0; i < menor->card; i++) {
        const int pos = primeiro_igual(maior->v, maior->card, menor->v[i]);
        comuns += pos != -1;
        if (pos >= menor->card)
            fora[n_fora++] = pos;
    }
    ordena_por_insercao(fora, n_fora);
    const long long tamanho = static_cast<long long>(c1->card) + c2->card - comuns;
    if (tamanho > INT_MAX)
        return nullptr;
    conjunto_t *uniao = cria_cjt(tamanho > c1->max ? static_cast<int>(tamanho) : c1->max);
    if (uniao == nullptr)
        return nullptr;
    int *saida = uniao->v;
    int feitos = 0;
    for (int t = 0; t < menor->card; t++) {
        if (primeiro_igual(c2->v, t, c1->v[t]) == -1)
            saida[feitos++] = c1->v[t];
        if (primeiro_igual(c1->v, t + 1, c2->v[t]) == -1)
            saida[feitos++] = c2->v[t];
    }
    int desde = menor->card;
    for (int f = 0; f <= n_fora; f++) {
        const int ate = f < n_fora ? fora[f] : maior->card;
        std::memcpy(saida + feitos, maior->v + desde,
                    static_cast<std::size_t>(ate - desde) * sizeof(int));
        feitos += ate - desde;
        desde = ate + 1;
    }
    uniao->card = feitos;
    return uniao;
}

conjunto_t *uniao_cjt(conjunto_t *c1, conjunto_t *c2)
{
    assert(valido(c1) && valido(c2));
    comuns k = {};
    const bool indice = indice_compensa(c1, c2, INDICE_UNIAO_DESDE) && acha_comuns(c1, c2, &k);
    if (!indice && (c1->card <= UNIAO_CURTA_ATE || c2->card <= UNIAO_CURTA_ATE))
        return uniao_com_curto(c1, c2);
    const long long tamanho = tamanho_da_uniao(c1, c2, indice ? &k : nullptr);
    /* The capacity of c1, or room for every element if that is more, so that
     * none is left out. */
    conjunto_t *uniao = nullptr;
    if (tamanho <= INT_MAX)
        uniao = cria_cjt(tamanho > c1->max ? static_cast<int>(tamanho) : c1->max);
    if (uniao != nullptr && indice)
        preenche_uniao_pelo_indice(uniao, c1, c2, &k);
    else if (uniao != nullptr)
        preenche_uniao_por_buscas(uniao, c1, c2);
    if (indice)
        std::free(k.bloco);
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
static int posicao_aleatoria(int card)
{
    assert(card > 0);
    return std::rand() % card;
}

int retira_um_elemento_cjt(conjunto_t *c)
{
    assert(valido(c));
    if (c->card == 0)
        return 0;
    int aleat = posicao_aleatoria(c->card);
    int retirar = c->v[aleat];
    fecha_lacuna(c, aleat);
    return retirar;
}

/* Draws n elements of c into sub, positive n below its cardinality, in sub
 * itself: it starts as a copy of c, and from then on holds the drawn elements
 * followed by those not yet drawn, in c's order; each draw moves its element
 * to the end of the drawn ones, closing up the rest. */
static void sorteia_no_resultado(const conjunto_t *c, int n, conjunto_t *sub)
{
    std::memcpy(sub->v, c->v, static_cast<std::size_t>(c->card) * sizeof(int));
    for (int k = 0; k < n; k++) {
        const int aleat = posicao_aleatoria(c->card - k);
        const int x = sub->v[k + aleat];
        std::memmove(sub->v + k + 1, sub->v + k, static_cast<std::size_t>(aleat) * sizeof(int));
        sub->v[k] = x;
    }
    sub->card = n;
}

/* The same draws through a Fenwick tree that counts, over the positions of c,
 * those not yet drawn: the element of rank r among them is found, and taken
 * out of the count, in O(log card) each. false if the tree cannot be had. */
static bool sorteia_da_arvore(const conjunto_t *c, int n, conjunto_t *sub)
{
    const auto m = static_cast<std::size_t>(c->card);
    auto *arvore = static_cast<int *>(rascunho(m + 1, sizeof(int)));
    if (arvore == nullptr)
        return false;
    /* Node i counts the positions i - lowbit(i) + 1 .. i, every one free. */
    for (std::size_t i = 1; i <= m; i++)
        arvore[i] = static_cast<int>(i & (~i + 1));
    std::size_t maior_passo = 1;
    while (maior_passo <= m / 2)
        maior_passo *= 2;
    for (int k = 0; k < n; k++) {
        int r = posicao_aleatoria(c->card - k);
        /* The free positions up to pos number at most r. A node passed over
         * holds the drawn position, which leaves its count on the way. */
        std::size_t pos = 0;
        for (std::size_t passo = maior_passo; passo > 0; passo /= 2) {
            if (passo > m - pos)
                continue;
            if (arvore[pos + passo] <= r) {
                pos += passo;
                r -= arvore[pos];
            } else {
                arvore[pos + passo]--;
            }
        }
        sub->v[sub->card++] = c->v[pos];
    }
    std::free(arvore);
    return true;
}

conjunto_t *cria_subcjt_cjt(conjunto_t *c, int n)
{
    assert(valido(c));
    if (n >= c->card)
        return copia_cjt(c);
    conjunto_t *sub = cria_cjt(c->max);
    if (sub == nullptr || n <= 0)
        return sub;
    if (c->card < SORTEIO_EM_ARVORE_DESDE || !sorteia_da_arvore(c, n, sub))
        sorteia_no_resultado(c, n, sub);
    return sub;
}
