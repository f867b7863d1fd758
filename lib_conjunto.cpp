// SPDX-License-Identifier: MIT
/* lib_conjunto: the set operations that lib_conjunto.h declares. A set is an
 * array in insertion order; single elements are found by scanning it. The
 * whole-set operations work by scans on small sets and, from the sizes named
 * below, through a scratch buffer; where it cannot be had they take a way
 * that needs none, with the same result. The file allocates only through
 * malloc, writes only in imprime_cjt and keeps no state of its own.
 *
 * The file, top-down: every named size and limit; what the operations share
 * (valido, fecha_lacuna, rascunho); the mechanisms, each with its helpers,
 * after those it uses; then the operations, in the header's order. Below, the
 * relations are contido_cjt and sao_iguais_cjt, the filters diferenca_cjt and
 * interseccao_cjt. The mechanisms, and the operations that use each:
 * - the linear scans, an element a step or, with SSE2, 16 (primeiro_igual,
 *   tem): busca_cjt, pertence_cjt, insere_cjt and retira_cjt; the set made
 *   from an array below its table's size and past it where the table cannot
 *   be had or gives up; the relations and the filters below their tables'
 *   sizes and where no scratch can be had; the union's short way and its
 *   last fallback;
 * - the sort of short arrays, by ranks (SSE2) or by insertion
 *   (ordena_curto): ordena_cjt and imprime_cjt below ORDENA_POR_DIGITOS_DESDE;
 *   insertion also orders the positions of the union's short way;
 * - the radix sort (ordena_por_digitos, espalha): ordena_cjt and imprime_cjt
 *   from ORDENA_POR_DIGITOS_DESDE, in runs split by the highest digit from
 *   ORDENA_EM_CORRIDAS_DESDE (ordena_em_corridas), and the sorted pairs;
 * - heapsort (ordena_por_monte): ordena_cjt and imprime_cjt where the radix
 *   sort's scratch cannot be had;
 * - the bits of a short range of values (bits_de_valores): the relations and
 *   the filters over c2's range, uniao_cjt over both operands' range,
 *   ordena_cjt and imprime_cjt over the set's (ordena_nos_bits);
 * - the hash table of 4-byte values (tabela_de_valores, para_em,
 *   poe_se_ausente, poe_ausente, acha_na_tabela; antecipa asks for lines
 *   ahead): the relations and the filters, a table of c2; uniao_cjt and
 *   cria_de_vetor_cjt, a table of the values placed; each part's table;
 * - the split into parts by hash for tables past the shared cache (partes,
 *   primeiros_por_partes): the relations, the filters and uniao_cjt from
 *   PARTES_DESDE values;
 * - whether a table pays for two sets (indice_compensa): the relations, the
 *   filters and uniao_cjt; the membership of one set's elements in the other
 *   through the bits, a table or parts (membros_por_espalhamento): the
 *   relations and the filters;
 * - the sorted pairs, where values collide in a table or it cannot be had
 *   (pares_ordenados, comuns_por_ordenacao): the relations and the filters,
 *   and uniao_cjt where its table fails and both operands pass
 *   UNIAO_CURTA_ATE;
 * - the union's short way (uniao_com_curto), when its table does not pay or
 *   fails and the shorter operand has at most UNIAO_CURTA_ATE elements, and
 *   its fallback by sorted pairs or scans (preenche_uniao_pelo_indice,
 *   preenche_uniao_por_buscas): uniao_cjt;
 * - the random subset's lines of counts over bit masks of the positions not
 *   yet drawn (livres_em_niveis, sorteia_em_niveis) from
 *   SORTEIO_EM_ARVORE_DESDE elements, and below that or where those cannot
 *   be had the draws in the result itself (sorteia_no_resultado):
 *   cria_subcjt_cjt; its draw of a position (posicao_aleatoria) also serves
 *   retira_um_elemento_cjt;
 * - the set from an array, through a table of the values placed or through
 *   scans of the set (poe_pela_tabela, poe_por_buscas): cria_de_vetor_cjt. */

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

/* ---- Sizes and limits ---- */

/* Sizes from which a whole-set operation pays for a scratch buffer; below
 * them it allocates nothing beyond its result. Each is about where the two
 * ways cost the same (bench/limiares.py, bench/README.md). */

/* The sorted copy: a radix sort, linear in card, pays from this many elements. */
constexpr int ORDENA_POR_DIGITOS_DESDE = 48;
/* The radix sort's digits are bytes, or up to DIGITO_LARGO bits where fewer
 * of those cost less: a pass costs about CUSTO_DO_ITEM times as much for
 * each item as for each value of its digit, whose counts it sums in turn. */
constexpr int DIGITO_LARGO = 11;
constexpr std::uint64_t CUSTO_DO_ITEM = 7;
/* The sorted copy takes a bit of its range for each value, not a radix sort,
 * where the range spans fewer than this many values for each element: 1.5
 * bytes of scratch a value at most, and one pass over the values. */
constexpr std::uint64_t ORDENA_NOS_BITS_ATE = 12;
/* From this many elements (4 MB, and as much again of scratch, past the
 * shared cache's share of one core) the radix sort splits them first by their
 * highest digit into runs of about VALORES_POR_CORRIDA (4 KB: a run, its
 * scratch and its counts in the core's first cache), each sorted alone. */
constexpr std::size_t ORDENA_EM_CORRIDAS_DESDE = 1048576;
constexpr std::size_t VALORES_POR_CORRIDA = 1024;
/* Two sets: a table pays when card1 card2 >= k (card1 + card2), k the
 * operation's own (indice_compensa); the costlier its scans, the lower. */
constexpr long long INDICE_UNIAO_DESDE = 16;    /* k of the union */
constexpr long long INDICE_FILTROS_DESDE = 28;  /* k of intersection and difference */
constexpr long long INDICE_RELACOES_DESDE = 64; /* k of inclusion and equality */
/* The random subset: lines of counts over bit masks of the positions not yet
 * drawn, instead of closing up the result after each draw, from this many. */
constexpr int SORTEIO_EM_ARVORE_DESDE = 80;
/* The set made from an array: a table of the values placed, instead of a scan
 * of the set for each value, once the set may hold min(n, max) >= this many. */
constexpr int VETOR_EM_TABELA_DESDE = 16;

/* Sizes from which an operation takes another way that needs no scratch. */

#ifdef CONJUNTO_BUSCA_SSE2
/* Below ORDENA_POR_DIGITOS_DESDE, a sort by ranks from this many elements:
 * below it, insertion takes fewer steps than a block of ranks. SSE2 only. */
constexpr int ORDENA_POR_POSTO_DESDE = 4;
#endif
/* The union's short way, its positions on the stack, for a shorter operand of
 * at most this many: 2 * INDICE_UNIAO_DESDE, from which the table always pays. */
constexpr int UNIAO_CURTA_ATE = 32;
/* Inclusion scans this many elements before it builds a table, so that an
 * early answer 0 costs what it did; they cost far less than a table. */
constexpr int BUSCAS_ANTES_DO_INDICE = 4;

/* The scratch structures' sizes and limits. */

/* A range of at most this many values for each value takes a bit each, not a
 * table: no search, and the bits take at most the table's 8 bytes a value. */
constexpr std::uint64_t BITS_POR_VALOR = 64;
/* The fewest home slots of a table: a table of a few values keeps them
 * sparser, and its searches look at fewer slots, for a few hundred bytes. */
constexpr std::uint64_t CASAS_AO_MENOS = 64;
/* A search in the hash table gives up after this many slots past its value's own, which
 * values built to collide would need; random values seldom need more than a few. */
constexpr int BUSCA_NA_TABELA_ATE = 64;
/* Slots past the homes: a search's bound, and the rest of the last four it reads. */
constexpr std::size_t ALEM_DAS_CASAS = BUSCA_NA_TABELA_ATE + 4;
/* From this many home slots a search that follows stores looks at four slots a
 * step; below, a wide load over a slot just written would often wait for the store. */
constexpr std::size_t QUATRO_A_UM_DESDE_CASAS = 256;
/* From this many home slots (512 KB, the core's own cache) a lookup of the
 * filters and relations asks ahead for the slot of the value ANTECIPADOS further on. */
constexpr std::size_t ANTECIPA_DESDE_CASAS = 131072;
constexpr int ANTECIPADOS = 16;
/* From this many values one table (16 MB) would outgrow the shared cache: they
 * are split by hash into parts of about VALORES_POR_PARTE, whose tables do not. */
constexpr std::size_t PARTES_DESDE = 2097152;
constexpr std::size_t VALORES_POR_PARTE = 8192;

/* The random subset's lines of counts (its section says how they are read). */
constexpr std::size_t BYTES_POR_LINHA = 64; /* a line of counts is a cache line */
constexpr int FILHOS_CURTOS = 32;           /* the children of a line of 16 bits */
constexpr int FILHOS_LONGOS = 16;           /* and of a line of 32 bits */
constexpr int BITS_DOS_GRUPOS = 11;         /* positions of a group, 2^11: 32 blocks of 64 */
/* Levels enough for INT_MAX positions, and how many of them of 16 bits. */
constexpr int NIVEIS_ATE = 6;
constexpr int NIVEIS_CURTOS = 2;
static_assert(FILHOS_CURTOS * sizeof(std::uint16_t) == BYTES_POR_LINHA &&
                  FILHOS_LONGOS * sizeof(std::uint32_t) == BYTES_POR_LINHA,
              "every line fills a cache line");
static_assert(BITS_DOS_GRUPOS + 5 == 16 && 16 + 4 * (NIVEIS_ATE - NIVEIS_CURTOS) >= 31,
              "the counts of 16 bits reach a node of level 1; the levels, any size of a set");
/* The children of a line of counts of type T. */
template <class T> constexpr int FILHOS = static_cast<int>(BYTES_POR_LINHA / sizeof(T));

/* Not a size: the odd constant of the multiplicative hash, 2^64 over the
 * golden ratio, whose product's high bits mix all of a value's. */
constexpr std::uint64_t ESPALHA = 0x9E3779B97F4A7C15ULL;
/* Not a size: a free slot of the hash table. Any value would do; this one
 * fills a block with one memset. */
constexpr std::uint32_t VAZIO = 0xA5A5A5A5U;

/* ---- What the operations share ---- */

/* What every operation takes for granted of a set it is given. */
[[maybe_unused]] static bool valido(const conjunto_t *c)
{
    return c != nullptr && 0 <= c->card && c->card <= c->max;
}

/* Closes the gap at pos by moving the later elements one slot down. */
static void fecha_lacuna(conjunto_t *c, int pos)
{
    std::memmove(c->v + pos, c->v + pos + 1,
                 static_cast<std::size_t>(c->card - pos - 1) * sizeof(int));
    c->card--;
}

/* A scratch block of n items of tamanho bytes, or NULL if the size does not
 * fit in a size_t or memory runs out. Whoever gets NULL takes the way that
 * needs no scratch, with the same result. */
static void *rascunho(std::size_t n, std::size_t tamanho)
{
    return n > SIZE_MAX / tamanho ? nullptr : std::malloc(n * tamanho);
}

/* ---- Linear scans ---- */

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

/* ---- Short arrays: the sort by ranks (SSE2) and insertion sort ---- */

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
 * more compares than std::sort makes, none mispredicted. False if the ranks
 * show equal values, which a set never holds; para is then not sorted. */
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
    if (n >= ORDENA_POR_POSTO_DESDE && ordena_por_posto(de, n, para))
        return;
#endif
    std::memcpy(para, de, static_cast<std::size_t>(n) * sizeof(int));
    ordena_por_insercao(para, n);
}

/* ---- The radix sort ---- */

/* The unsigned key whose order is the order of the int x. */
static inline std::uint32_t chave(int x) { return static_cast<std::uint32_t>(x) ^ 0x80000000U; }

/* A digit of a radix sort's keys: largura bits from bit desde. */
struct digito {
    int desde, largura;
};

/* Moves the n items that ler(i) gives into para, ordered by the digit d of
 * their keys and, within one value of it, in the order they came: one pass
 * of a radix sort. Bytes, the digits of most sorts, have their own bounds:
 * the counts zeroed and summed over a known length. */
template <class T, class Ler, class Chave>
static void espalha(std::size_t n, Ler ler, Chave chave_de, digito d, T *para)
{
    if (d.largura == 8) {
        std::uint32_t inicio[256] = {};
        for (std::size_t i = 0; i < n; i++)
            inicio[(chave_de(ler(i)) >> d.desde) & 0xFFU]++;
        std::uint32_t soma = 0;
        for (std::uint32_t &b : inicio) {
            const std::uint32_t quantos = b;
            b = soma;
            soma += quantos;
        }
        for (std::size_t i = 0; i < n; i++) {
            const T x = ler(i);
            para[inicio[(chave_de(x) >> d.desde) & 0xFFU]++] = x;
        }
        return;
    }
    std::uint32_t inicio[1U << DIGITO_LARGO];
    const std::uint32_t valores = 1U << d.largura;
    const std::uint32_t mascara = valores - 1;
    std::memset(inicio, 0, valores * sizeof(std::uint32_t));
    for (std::size_t i = 0; i < n; i++)
        inicio[(chave_de(ler(i)) >> d.desde) & mascara]++;
    std::uint32_t soma = 0;
    for (std::uint32_t b = 0; b < valores; b++) {
        const std::uint32_t quantos = inicio[b];
        inicio[b] = soma;
        soma += quantos;
    }
    for (std::size_t i = 0; i < n; i++) {
        const T x = ler(i);
        para[inicio[(chave_de(x) >> d.desde) & mascara]++] = x;
    }
}

/* The digits of keys whose differing bits are diferem, for n items: a byte
 * each where a byte differs, or the bits from the lowest that differs to the
 * highest in as few digits of at most DIGITO_LARGO bits as hold them, where
 * those cost less. How many, or 0 where no bit differs. */
static int digitos_de(std::uint32_t diferem, std::size_t n, digito *d)
{
    int bytes = 0;
    for (int b = 0; b < 4; b++)
        if (((diferem >> (8 * b)) & 0xFFU) != 0)
            d[bytes++] = {8 * b, 8};
    if (diferem == 0)
        return 0;
    const int baixo = __builtin_ctz(diferem);
    const int bits = 32 - __builtin_clz(diferem) - baixo;
    const int largos = (bits + DIGITO_LARGO - 1) / DIGITO_LARGO;
    const int largura = (bits + largos - 1) / largos;
    const std::uint64_t itens = CUSTO_DO_ITEM * n;
    if (largos >= bytes ||
        static_cast<std::uint64_t>(largos) * ((std::uint64_t{1} << largura) + itens) >=
            static_cast<std::uint64_t>(bytes) * (256 + itens))
        return bytes;
    for (int k = 0; k < largos; k++)
        d[k] = {baixo + k * largura, largura};
    return largos;
}

/* The bits in which the keys that chave_de gives the n items of item(i) differ. */
template <class Item, class Chave>
static std::uint32_t bits_que_diferem(std::size_t n, Item item, Chave chave_de)
{
    std::uint32_t algum = 0;
    std::uint32_t todos = ~0U;
    for (std::size_t i = 0; i < n; i++) {
        const std::uint32_t k = chave_de(item(i));
        algum |= k;
        todos &= k;
    }
    return algum ^ todos;
}

/* Sorts the n items that item(i) gives into destino by the 32-bit key that
 * chave_de gives each, one pass for each digit in which keys differ, from
 * the lowest. aux holds n items. */
template <class T, class Item, class Chave>
static void ordena_por_digitos(std::size_t n, Item item, Chave chave_de, T *destino, T *aux)
{
    digito passos[4];
    const int n_passos = digitos_de(bits_que_diferem(n, item, chave_de), n, passos);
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

/* Sorts the n elements of corrida, whose keys differ only in the bits
 * diferem, where they are: the passes go to aux, which holds n, and back.
 * Short runs too, which only skewed values make: a second caller of the sort
 * of short arrays would take it out of the short sets' sorted copy. */
static void ordena_corrida(int *corrida, std::size_t n, std::uint32_t diferem, int *aux)
{
    if (n < 2)
        return;
    int *de = corrida;
    int *para = aux;
    digito passos[4];
    const int n_passos = digitos_de(diferem, n, passos);
    for (int p = 0; p < n_passos; p++) {
        const int *ler = de;
        espalha(
            n, [ler](std::size_t i) { return ler[i]; }, [](int x) { return chave(x); }, passos[p],
            para);
        para = de;
        de = para == corrida ? aux : corrida;
    }
    if (de != corrida)
        std::memcpy(corrida, de, n * sizeof(int));
}

/* The highest digit of keys whose differing bits are diferem, for n items:
 * as wide as splits them into runs of about VALORES_POR_CORRIDA and leaves
 * at most two digits below it, within 1 to DIGITO_LARGO bits. */
static digito digito_das_corridas(std::uint32_t diferem, std::size_t n)
{
    const int alto = 32 - __builtin_clz(diferem);
    const int bits = alto - __builtin_ctz(diferem);
    int largura = bits > 2 * DIGITO_LARGO ? bits - 2 * DIGITO_LARGO : 1;
    while ((n >> largura) > VALORES_POR_CORRIDA)
        largura++;
    largura = largura < DIGITO_LARGO ? largura : DIGITO_LARGO;
    largura = largura < bits ? largura : bits;
    return {alto - largura, largura};
}

/* Sorts the n elements of v into para: split by the highest digit of their
 * keys into runs, each then sorted alone within the core's cache, so that
 * only one pass goes over all of para and the scratch is the longest run's.
 * False, with nothing done, if that scratch cannot be had. */
static bool ordena_em_corridas(const int *v, std::size_t n, int *para)
{
    const std::uint32_t diferem = bits_que_diferem(
        n, [v](std::size_t i) { return v[i]; }, [](int x) { return chave(x); });
    if (diferem == 0) {
        std::memcpy(para, v, n * sizeof(int));
        return true;
    }
    const digito d = digito_das_corridas(diferem, n);
    const std::uint32_t mascara = (1U << d.largura) - 1;
    std::uint32_t fim[1U << DIGITO_LARGO] = {};
    for (std::size_t i = 0; i < n; i++)
        fim[(chave(v[i]) >> d.desde) & mascara]++;
    std::uint32_t soma = 0;
    std::uint32_t mais_longa = 0;
    for (std::uint32_t b = 0; b <= mascara; b++) {
        const std::uint32_t quantos = fim[b];
        mais_longa = quantos > mais_longa ? quantos : mais_longa;
        fim[b] = soma;
        soma += quantos;
    }
    auto *aux = static_cast<int *>(rascunho(mais_longa, sizeof(int)));
    if (aux == nullptr)
        return false;
    for (std::size_t i = 0; i < n; i++)
        para[fim[(chave(v[i]) >> d.desde) & mascara]++] = v[i];
    const std::uint32_t abaixo = diferem & ((1U << d.desde) - 1);
    std::uint32_t inicio = 0;
    for (std::uint32_t b = 0; b <= mascara; b++) {
        ordena_corrida(para + inicio, fim[b] - inicio, abaixo, aux);
        inicio = fim[b];
    }
    std::free(aux);
    return true;
}

/* ---- Heapsort, where the radix sort's scratch cannot be had ---- */

/* Exchanges two elements; troca belongs to the interface, where a program
 * may replace it, so the sorts use their own. */
static inline void permuta(int *a, int *b)
{
    int x = *a;
    *a = *b;
    *b = x;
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

/* ---- The bits of a short range of values ---- */

/* The lowest and the highest of the n > 0 values of v. */
struct faixa {
    int menor, maior;
};
static faixa faixa_de(const int *v, int n)
{
    faixa f = {v[0], v[0]};
    int i = 1;
#ifdef CONJUNTO_BUSCA_SSE2
    /* Four lanes at a time, each lane's lowest and highest kept by compares
     * and masks, as SSE2 has no min or max of 32-bit lanes. */
    if (n >= 8) {
        __m128i menor = _mm_loadu_si128(reinterpret_cast<const __m128i *>(v));
        __m128i maior = menor;
        for (i = 4; i + 4 <= n; i += 4) {
            const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i *>(v + i));
            const __m128i abaixo = _mm_cmpgt_epi32(menor, q);
            const __m128i acima = _mm_cmpgt_epi32(q, maior);
            menor = _mm_or_si128(_mm_and_si128(abaixo, q), _mm_andnot_si128(abaixo, menor));
            maior = _mm_or_si128(_mm_and_si128(acima, q), _mm_andnot_si128(acima, maior));
        }
        alignas(16) int menores[4];
        alignas(16) int maiores[4];
        _mm_store_si128(reinterpret_cast<__m128i *>(menores), menor);
        _mm_store_si128(reinterpret_cast<__m128i *>(maiores), maior);
        for (int k = 0; k < 4; k++) {
            f.menor = menores[k] < f.menor ? menores[k] : f.menor;
            f.maior = maiores[k] > f.maior ? maiores[k] : f.maior;
        }
    }
#endif
    for (; i < n; i++) {
        f.menor = v[i] < f.menor ? v[i] : f.menor;
        f.maior = v[i] > f.maior ? v[i] : f.maior;
    }
    return f;
}
static faixa junta(faixa a, faixa b)
{
    return {a.menor < b.menor ? a.menor : b.menor, a.maior > b.maior ? a.maior : b.maior};
}

/* The highest of f less the lowest, which may pass INT_MAX. */
static std::uint64_t largura_de(faixa f)
{
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(f.maior) - f.menor);
}

/* Whether n values within f take a bit of their range each rather than a
 * table: a range of at most 64 values for each, 8 bytes. */
static bool cabe_em_bits(faixa f, std::size_t n)
{
    return largura_de(f) < BITS_POR_VALOR * static_cast<std::uint64_t>(n);
}

/* Values within a range, a bit each: bit i stands for menor + i, clear while
 * it is there. One more bit past the range, always set, answers every value
 * outside it. Set bits, not clear ones, start them: a block that malloc gives
 * and a memset clears is one that the compiler may take from calloc instead. */
struct bits_de_valores {
    std::uint64_t *palavras;
    std::uint32_t menor;
    std::uint64_t largura;
};

/* No value of the range f; false if the bits cannot be had. */
static bool abre_bits(faixa f, bits_de_valores *b)
{
    b->largura = largura_de(f) + 1;
    const auto palavras = static_cast<std::size_t>(b->largura / 64 + 1);
    b->palavras = static_cast<std::uint64_t *>(rascunho(palavras, sizeof(std::uint64_t)));
    if (b->palavras == nullptr)
        return false;
    std::memset(b->palavras, 0xFF, palavras * sizeof(std::uint64_t));
    b->menor = static_cast<std::uint32_t>(f.menor);
    return true;
}

/* Puts x, within the range: 1 if it was not there, 0 if it was. */
__attribute__((always_inline)) static inline int poe_nos_bits(bits_de_valores *b, int x)
{
    const std::uint64_t i = static_cast<std::uint32_t>(x) - b->menor;
    std::uint64_t &palavra = b->palavras[i / 64];
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    const bool faltava = (palavra & bit) != 0;
    palavra &= ~bit;
    return faltava ? 1 : 0;
}

/* 1 if x is there, 0 if not; x may be any value. */
__attribute__((always_inline)) static inline int acha_nos_bits(const bits_de_valores *b, int x)
{
    std::uint64_t i = static_cast<std::uint32_t>(x) - b->menor;
    i = i < b->largura ? i : b->largura;
    return static_cast<int>(((b->palavras[i / 64] >> (i % 64)) & 1) ^ 1);
}

/* ---- The hash table of 4-byte values ---- */

/* A multiplicative hash of x, whose high bits are its well-mixed ones. */
static inline std::uint64_t espalha_valor(int x) { return static_cast<std::uint32_t>(x) * ESPALHA; }

/* The part of x among 2^bits: the first bits of its hash. */
static inline std::size_t parte_de(int x, int bits)
{
    return bits == 0 ? 0 : static_cast<std::size_t>(espalha_valor(x) >> (64 - bits));
}

/* The slot of x among casas, at most 2^32: the 32 bits of its hash past the
 * first bits, which chose its part, scaled to casas. multiplicador is the
 * hash's constant shifted past those bits, which shifts the hash alike. */
static inline std::size_t casa(int x, std::size_t casas, std::uint64_t multiplicador)
{
    const std::uint64_t alto = (static_cast<std::uint32_t>(x) * multiplicador) >> 32;
    return static_cast<std::size_t>((alto * casas) >> 32);
}

/* A table of distinct values in 4-byte slots, for whether a value is among
 * them: home slots twice as many as values, and past them
 * the slots that a search from the last home may reach, so that a search
 * never wraps and can look at four slots at once. A free slot holds VAZIO,
 * and whether VAZIO itself is one of the values is kept apart. */
struct tabela_de_valores {
    std::uint32_t *casas;
    std::size_t n_casas;         /* home slots: twice the values it was made for, at most 2^32 */
    std::uint64_t multiplicador; /* the hash's, past the bits that chose the part */
    bool tem_vazio;
};

/* The home slots of a table for n values, two a value and at least
 * CASAS_AO_MENOS, or 0 past what a hash of 32 bits can spread over. */
static std::size_t casas_para(std::size_t n)
{
    const std::uint64_t dobro = 2 * static_cast<std::uint64_t>(n);
    const std::uint64_t casas = dobro > CASAS_AO_MENOS ? dobro : CASAS_AO_MENOS;
    /* The second bound is the tighter where size_t has 32 bits; where it has
     * 64 the first implies it. NOLINTNEXTLINE(misc-redundant-expression) */
    return casas > (std::uint64_t{1} << 32) || casas > SIZE_MAX - ALEM_DAS_CASAS
               ? 0
               : static_cast<std::size_t>(casas);
}

/* t emptied for n_casas homes, in slots that have room for them. */
static void esvazia(tabela_de_valores *t, std::size_t n_casas, int salto)
{
    std::memset(t->casas, 0xA5, (n_casas + ALEM_DAS_CASAS) * sizeof(std::uint32_t));
    t->n_casas = n_casas;
    t->multiplicador = ESPALHA << salto;
    t->tem_vazio = false;
}

/* An empty table for n values; false if it cannot be had. */
static bool abre_tabela(std::size_t n, tabela_de_valores *t)
{
    const std::size_t n_casas = casas_para(n);
    if (n_casas == 0)
        return false;
    t->casas =
        static_cast<std::uint32_t *>(rascunho(n_casas + ALEM_DAS_CASAS, sizeof(std::uint32_t)));
    if (t->casas == nullptr)
        return false;
    esvazia(t, n_casas, 0);
    return true;
}

/* Where the search for u, not VAZIO, stops: the first slot from its home that
 * holds u or is free, and whether it holds u; -1 if there is none within
 * BUSCA_NA_TABELA_ATE slots past the home. Four slots a step save the
 * mispredicted branches of slot after slot; slot by slot where the search may
 * follow a store to a table of fewer than QUATRO_A_UM_DESDE_CASAS homes, where
 * a store close by is often there: a wider load over a slot just written waits
 * for the store, which a table in the cache feels. */
template <bool QuatroAUm>
__attribute__((always_inline)) static inline std::ptrdiff_t para_em(const tabela_de_valores *t,
                                                                    std::uint32_t u, bool *achou)
{
    const auto casa_de_u =
        static_cast<std::ptrdiff_t>(casa(static_cast<int>(u), t->n_casas, t->multiplicador));
    const std::uint32_t *p = t->casas + casa_de_u;
    std::ptrdiff_t k = 0;
#ifdef CONJUNTO_BUSCA_SSE2
    if (QuatroAUm) {
        /* Which of u and VAZIO stopped the search comes from the masks, not
         * from a load of the slot again, which would wait for the step's. */
        const __m128i alvo = _mm_set1_epi32(static_cast<int>(u));
        const __m128i livre = _mm_set1_epi32(static_cast<int>(VAZIO));
        for (; k + 4 <= BUSCA_NA_TABELA_ATE; k += 4) {
            const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + k));
            const auto e_u =
                static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(q, alvo))));
            const auto para =
                e_u |
                static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(q, livre))));
            if (para != 0) {
                const int onde = __builtin_ctz(para);
                *achou = ((e_u >> onde) & 1) != 0;
                return casa_de_u + k + onde;
            }
        }
    }
#endif
    for (; k <= BUSCA_NA_TABELA_ATE; k++)
        if (p[k] == u || p[k] == VAZIO) {
            *achou = p[k] == u;
            return casa_de_u + k;
        }
    return -1;
}

/* Puts x unless the table holds it: 1 if it was put, 0 if it was there, -1
 * if its search passes the bound. */
template <bool QuatroAUm>
__attribute__((always_inline)) static inline int poe_se_ausente(tabela_de_valores *t, int x)
{
    const auto u = static_cast<std::uint32_t>(x);
    if (u == VAZIO) {
        const bool tinha = t->tem_vazio;
        t->tem_vazio = true;
        return tinha ? 0 : 1;
    }
    bool achou = false;
    const std::ptrdiff_t onde = para_em<QuatroAUm>(t, u, &achou);
    if (onde == -1)
        return -1;
    /* Where it was found the store changes nothing: no branch on which. */
    t->casas[onde] = u;
    return achou ? 0 : 1;
}

/* Puts x, which the table does not hold: 1, or -1 if its search passes the
 * bound. The table of a set's distinct values is filled so: the first free
 * slot of the first four from the home takes nearly every value at once,
 * with no look for the value itself. */
template <bool QuatroAUm>
__attribute__((always_inline)) static inline int poe_ausente(tabela_de_valores *t, int x)
{
#ifdef CONJUNTO_BUSCA_SSE2
    const auto u = static_cast<std::uint32_t>(x);
    if (QuatroAUm && u != VAZIO) {
        std::uint32_t *p = t->casas + casa(x, t->n_casas, t->multiplicador);
        const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const auto livres = static_cast<unsigned>(_mm_movemask_ps(
            _mm_castsi128_ps(_mm_cmpeq_epi32(q, _mm_set1_epi32(static_cast<int>(VAZIO))))));
        if (livres != 0) {
            p[__builtin_ctz(livres)] = u;
            return 1;
        }
    }
#endif
    return poe_se_ausente<QuatroAUm>(t, x);
}

/* 1 if the table holds x, 0 if not, -1 if the search passes the bound. A
 * value is in one slot alone, so one of its own among the first eight slots
 * from its home finds it, and a free one there without it tells it is not
 * there: nearly every search ends in them, with one branch, where a search
 * of four slots went on past them once in twelve. Acertos where most values
 * looked up are there: the branch is then the test of their own slots.
 * SemVazio where VAZIO is not among the table's values: its lookup then
 * needs no test of its own, as its matches with the free slots are struck
 * out. */
template <bool Acertos, bool SemVazio>
__attribute__((always_inline)) static inline int acha_na_tabela(const tabela_de_valores *t, int x)
{
    const auto u = static_cast<std::uint32_t>(x);
    if ((Acertos || !SemVazio) && u == VAZIO)
        return t->tem_vazio ? 1 : 0;
#ifdef CONJUNTO_BUSCA_SSE2
    const std::uint32_t *p = t->casas + casa(x, t->n_casas, t->multiplicador);
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 4));
    const __m128i alvo = _mm_set1_epi32(x);
    const __m128i livre = _mm_set1_epi32(static_cast<int>(VAZIO));
    /* Two bits a slot, in the slots' order. */
    const __m128i iguais = _mm_packs_epi32(_mm_cmpeq_epi32(a, alvo), _mm_cmpeq_epi32(b, alvo));
    if (Acertos && _mm_movemask_epi8(iguais) != 0)
        return 1;
    const __m128i livres = _mm_packs_epi32(_mm_cmpeq_epi32(a, livre), _mm_cmpeq_epi32(b, livre));
    const auto l = static_cast<unsigned>(_mm_movemask_epi8(livres));
    const auto e_u = static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(livres, iguais)));
    if ((l | e_u) != 0)
        return e_u != 0 ? 1 : 0;
#endif
    if (u == VAZIO)
        return t->tem_vazio ? 1 : 0;
    bool achou = false;
    if (para_em<true>(t, u, &achou) == -1)
        return -1;
    return achou ? 1 : 0;
}

/* Asks for the home slot of x ahead of its search: past the core's own
 * cache, from ANTECIPA_DESDE_CASAS homes, a search waits for its line, and
 * searches of values further on go ahead meanwhile. The filters and the
 * relations use it; the union's searches, each after a store, gain nothing
 * by it. */
__attribute__((always_inline)) static inline void antecipa(const tabela_de_valores *t, int x)
{
    __builtin_prefetch(t->casas + casa(x, t->n_casas, t->multiplicador));
}

/* ---- Parts by hash, for tables past the shared cache ---- */

/* From PARTES_DESDE values one table would outgrow the shared cache, and each
 * search would wait for memory; in parts, each part is done alone, its table
 * in the core's own cache. Below it one table, its lines asked for ahead, is
 * the faster. */

/* The values of a sequence split by the first bits of their hash into 2^bits
 * parts, each small enough for its table to stay in the core's own cache,
 * and each in the sequence's order; then each value's place there holds
 * whether it was the first of its value in the sequence. */
struct partes {
    std::uint32_t *primeiro;
    std::size_t *proximo; /* per part: the place of its next value */
    int bits;
};

/* Over the n values of a part: 1 for each first of its value, 0 for each
 * other; how many are first, or -1 if a search passes the table's bound. */
template <bool QuatroAUm>
static std::ptrdiff_t marca_primeiros(std::uint32_t *v, std::size_t n, tabela_de_valores *t)
{
    std::ptrdiff_t primeiros = 0;
    for (std::size_t k = 0; k < n; k++) {
        const int posto = poe_se_ausente<QuatroAUm>(t, static_cast<int>(v[k]));
        if (posto == -1)
            return -1;
        v[k] = static_cast<std::uint32_t>(posto);
        primeiros += posto;
    }
    return primeiros;
}

/* Splits the m values that sequencia(f) passes to f, in order, into parts
 * and marks in each its values' first occurrences; *primeiros counts them.
 * Then p->proximo is where the values after the first pular of the sequence
 * start in each part, for primeiro_nas_partes to read them in the same order.
 * false, with nothing allocated, if the scratch cannot be had or a search in
 * a part's table passes its bound; else the caller frees p->valores. */
template <class Sequencia>
static bool primeiros_por_partes(std::size_t m, std::size_t pular, Sequencia sequencia, partes *p,
                                 std::size_t *primeiros)
{
    int bits = 0;
    while ((m >> bits) > VALORES_POR_PARTE)
        bits++;
    const std::size_t n_partes = static_cast<std::size_t>(1) << bits;
    /* The ends of the parts, the places after pular, then the values. */
    const std::size_t palavras = 2 * n_partes + (m + 1) / 2;
    auto *bloco = static_cast<std::uint64_t *>(rascunho(palavras, sizeof(std::uint64_t)));
    if (bloco == nullptr)
        return false;
    auto *fim = reinterpret_cast<std::size_t *>(bloco);
    std::size_t *depois = fim + n_partes;
    auto *valores = reinterpret_cast<std::uint32_t *>(depois + n_partes);
    std::memset(fim, 0, n_partes * sizeof(std::size_t));
    sequencia([fim, bits](int x) { fim[parte_de(x, bits)]++; });
    std::size_t maior = 0;
    std::size_t ate = 0;
    for (std::size_t k = 0; k < n_partes; k++) {
        maior = fim[k] > maior ? fim[k] : maior;
        ate += fim[k];
        fim[k] = ate - fim[k]; /* its start, until the values are in */
    }
    tabela_de_valores t;
    const std::size_t casas_da_maior = casas_para(maior);
    t.casas = casas_da_maior == 0 ? nullptr
                                  : static_cast<std::uint32_t *>(rascunho(
                                        casas_da_maior + ALEM_DAS_CASAS, sizeof(std::uint32_t)));
    if (t.casas == nullptr) {
        std::free(bloco);
        return false;
    }
    std::size_t postos = 0;
    sequencia([&postos, pular, depois, fim, n_partes, valores, bits](int x) {
        if (postos++ == pular)
            std::memcpy(depois, fim, n_partes * sizeof(std::size_t));
        valores[fim[parte_de(x, bits)]++] = static_cast<std::uint32_t>(x);
    });
    if (pular == m)
        std::memcpy(depois, fim, n_partes * sizeof(std::size_t));
    std::ptrdiff_t marcados = 0;
    std::size_t desde = 0;
    for (std::size_t k = 0; k < n_partes && marcados != -1; k++) {
        const std::size_t n = fim[k] - desde;
        esvazia(&t, casas_para(n), bits);
        const std::ptrdiff_t aqui = t.n_casas >= QUATRO_A_UM_DESDE_CASAS
                                        ? marca_primeiros<true>(valores + desde, n, &t)
                                        : marca_primeiros<false>(valores + desde, n, &t);
        marcados = aqui == -1 ? -1 : marcados + aqui;
        desde = fim[k];
    }
    std::free(t.casas);
    if (marcados == -1) {
        std::free(bloco);
        return false;
    }
    *primeiros = static_cast<std::size_t>(marcados);
    p->primeiro = valores;
    p->proximo = depois;
    p->bits = bits;
    return true;
}

/* Whether the next value x of the sequence, after those that p has answered,
 * was the first of its value. */
__attribute__((always_inline)) static inline std::uint32_t primeiro_nas_partes(partes *p, int x)
{
    return p->primeiro[p->proximo[parte_de(x, p->bits)]++];
}

/* The block of p, to free: the ends of the parts start it. */
static void *bloco_de(const partes *p)
{
    return p->proximo - (static_cast<std::size_t>(1) << p->bits);
}

/* ---- Two sets: whether a table pays, and membership through it ---- */

/* Whether the values common to c1 and c2 are found faster through a hash
 * table, k being the operation's INDICE_..._DESDE. Scanning one set for each
 * element of the other costs about card1 * card2 compares, a hash table of
 * values about card1 + card2 steps; the table pays when card1 * card2 >= k *
 * (card1 + card2), from about 2 * k elements a set when both are alike, and
 * never when either has k elements or fewer, where the scans are linear in
 * the other. The union's scans count its size first and then look at the
 * other operand's earlier positions at each turn, the costlier; those of
 * inclusion and equality stop at each element found, the cheaper. */
static bool indice_compensa(const conjunto_t *c1, const conjunto_t *c2, long long k)
{
    const long long n1 = c1->card;
    const long long n2 = c2->card;
    return n1 > 0 && n2 > 0 && n1 * n2 >= k * (n1 + n2);
}

/* Passes cada(i, esta(i)) for i from desde until n or until cada returns
 * false, where esta(i) is 1 or 0; stops where it is -1, which it returns
 * false for. cada works in a copy, given back at the end: the copy's state
 * stays in registers, where the stores of cada or esta into the result or a
 * table could otherwise be taken to change it. */
template <class Cada, class Esta>
__attribute__((always_inline)) static inline bool cada_membro(Cada &cada, int desde, int n,
                                                              Esta esta)
{
    Cada copia = cada;
    int achou = 1;
    for (int i = desde; i < n; i++) {
        achou = esta(i);
        if (achou == -1 || !copia(i, achou == 1))
            break;
    }
    cada = copia;
    return achou != -1;
}

/* The membership in c2 of each element of c1 from desde on, through the
 * first occurrences of the values of c2 followed by those: the elements of
 * both are distinct, so an element of c1 is in c2 exactly when it is not the
 * first of its value. false, with nothing allocated, as primeiros_por_partes. */
template <class Cada>
static bool membros_por_partes(const conjunto_t *c1, int desde, const conjunto_t *c2, Cada &cada)
{
    const int *v1 = c1->v;
    const int *v2 = c2->v;
    const int n1 = c1->card;
    const int n2_ = c2->card;
    const auto sequencia = [v1, n1, desde, v2, n2_](auto f) {
        for (int j = 0; j < n2_; j++)
            f(v2[j]);
        for (int i = desde; i < n1; i++)
            f(v1[i]);
    };
    const auto n2 = static_cast<std::size_t>(c2->card);
    const std::size_t m = n2 + static_cast<std::size_t>(c1->card - desde);
    partes p;
    std::size_t primeiros = 0;
    if (!primeiros_por_partes(m, n2, sequencia, &p, &primeiros))
        return false;
    cada_membro(cada, desde, c1->card,
                [&p, v1](int i) { return primeiro_nas_partes(&p, v1[i]) == 0; });
    std::free(bloco_de(&p));
    return true;
}

/* Puts the n distinct values of v into t, asking for the slots of those
 * ANTECIPADOS on where Longe; false if a search passes the bound. The
 * record is read from a copy, which the stores into the slots cannot be
 * taken to change. */
template <bool QuatroAUm, bool Longe>
static bool poe_todos(tabela_de_valores *t, const int *v, int n)
{
    tabela_de_valores copia = *t;
    int j = 0;
    /* Unrolled: fewer steps of the loop's own, and the loads of the next
     * values' slots scheduled ahead of the stores before them. */
#pragma GCC unroll 8
    for (; j < n; j++) {
        if (Longe && j + ANTECIPADOS < n)
            antecipa(&copia, v[j + ANTECIPADOS]);
        if (poe_ausente<QuatroAUm>(&copia, v[j]) == -1)
            break;
    }
    t->tem_vazio = copia.tem_vazio;
    return j == n;
}

/* Puts the n distinct values of v into t, in the way that its size takes. */
static bool poe_valores(tabela_de_valores *t, const int *v, int n)
{
    if (t->n_casas >= ANTECIPA_DESDE_CASAS)
        return poe_todos<true, true>(t, v, n);
    if (t->n_casas >= QUATRO_A_UM_DESDE_CASAS)
        return poe_todos<true, false>(t, v, n);
    return poe_todos<false, false>(t, v, n);
}

/* Looks each element of c1 from position desde on up among the values of c2,
 * passing cada(i, whether c2 holds c1->v[i]) until cada returns false:
 * O(card1 + card2), through the bits of c2's range where it is small, else
 * a table of c2's values, in parts where it would outgrow the cache. false,
 * with nothing allocated, if the scratch cannot be had or a search passes a
 * table's bound, which values built to collide can make happen; cada may
 * have seen some positions then. Out of line, as the union's table: the
 * small sets' scans in the caller then save no registers for it. */
template <class Cada>
__attribute__((noinline)) static bool membros_por_espalhamento(const conjunto_t *c1, int desde,
                                                               const conjunto_t *c2, Cada &cada)
{
    const auto n2 = static_cast<std::size_t>(c2->card);
    const faixa f = faixa_de(c2->v, c2->card);
    bits_de_valores b;
    if (cabe_em_bits(f, n2) && abre_bits(f, &b)) {
        for (int j = 0; j < c2->card; j++)
            poe_nos_bits(&b, c2->v[j]);
        const int *v1 = c1->v;
        cada_membro(cada, desde, c1->card, [&b, v1](int i) { return acha_nos_bits(&b, v1[i]); });
        std::free(b.palavras);
        return true;
    }
    if (n2 >= PARTES_DESDE)
        return membros_por_partes(c1, desde, c2, cada);
    tabela_de_valores t;
    if (!abre_tabela(n2, &t))
        return false;
    /* Locals: the stores into the table could otherwise be taken to change
     * the records. */
    const int *v1 = c1->v;
    const int *v2 = c2->v;
    const int n1 = c1->card;
    const int n2_ = c2->card;
    constexpr bool acertos = Cada::ACERTOS;
    bool inteira = poe_valores(&t, v2, n2_);
    if (inteira && t.n_casas >= ANTECIPA_DESDE_CASAS)
        inteira = cada_membro(cada, desde, n1, [t, v1, n1](int i) {
            if (i + ANTECIPADOS < n1)
                antecipa(&t, v1[i + ANTECIPADOS]);
            return acha_na_tabela<acertos, false>(&t, v1[i]);
        });
    else if (inteira && !t.tem_vazio)
        inteira = cada_membro(cada, desde, n1,
                              [t, v1](int i) { return acha_na_tabela<acertos, true>(&t, v1[i]); });
    else if (inteira)
        inteira = cada_membro(cada, desde, n1,
                              [t, v1](int i) { return acha_na_tabela<acertos, false>(&t, v1[i]); });
    std::free(t.casas);
    return inteira;
}

/* ---- Sorted pairs, where values collide ---- */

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

/* ---- The union's ways ---- */

/* The union is filled turn by turn: c1->v[t], then c2->v[t], then the rest of
 * the longer operand, each value at the first of its two turns, c1's when its
 * positions are equal. So c1->v[t] is placed unless c2 holds it before
 * position t, and c2->v[t] unless c1 holds it at t or before. Its ways, in the
 * order that uniao_cjt tries them: through the values placed, where a table
 * pays; the short way, where the shorter operand has at most UNIAO_CURTA_ATE
 * elements; the sorted pairs, or scans where those cannot be had. */

/* Passes each turn's value of the union to f, in the union's order, until f
 * returns false; *inteira is whether it went through them all, and f, with
 * its state then, is returned. f is a local, whose state stays in registers,
 * and the operands are read through locals: f's stores could otherwise be
 * taken to change either. */
template <class F>
static F cada_turno(const conjunto_t *c1, const conjunto_t *c2, F f, bool *inteira_ = nullptr)
{
    const int *v1 = c1->v;
    const int *v2 = c2->v;
    const int n1 = c1->card;
    const int n2 = c2->card;
    const int ambos = n1 < n2 ? n1 : n2;
    bool inteira = true;
    for (int k = 0; k < ambos && inteira; k++)
        inteira = f(v1[k]) && f(v2[k]);
    for (int k = ambos; k < n1 && inteira; k++)
        inteira = f(v1[k]);
    for (int k = ambos; k < n2 && inteira; k++)
        inteira = f(v2[k]);
    if (inteira_ != nullptr)
        *inteira_ = inteira;
    return f;
}

/* Writes each value that poe puts at saida[feitos]: written either way, kept
 * by the count, no branch on the answer. */
template <class Poe> struct guarda_postos {
    Poe poe;
    int *saida;
    std::size_t feitos;
    bool operator()(int x)
    {
        const int posto = poe(x);
        saida[feitos] = x;
        feitos += posto == 1;
        return posto != -1;
    }
};

/* Marks which values poe puts, a byte each in the order they come. */
template <class Poe> struct marca_postos {
    Poe poe;
    std::uint8_t *marcas;
    std::size_t vistos, feitos;
    bool operator()(int x)
    {
        const int posto = poe(x);
        marcas[vistos++] = posto == 1;
        feitos += posto == 1;
        return posto != -1;
    }
};

namespace {
/* Copies each value that marcas marks, in the order they come, until the
 * ultimos are in: written either way, kept by the count, so a value is
 * written past the last only while one is still to come. */
struct copia_marcados {
    const std::uint8_t *marcas;
    int *saida;
    std::size_t vistos, feitos, ultimos;
    bool operator()(int x)
    {
        saida[feitos] = x;
        feitos += marcas[vistos++];
        return feitos < ultimos;
    }
};
} // namespace

/* The union through the values placed so far, which poe(x) puts unless they
 * hold x (1 if put, 0 if there, -1 if it gave up): each turn's value is placed
 * unless they held it. It is written straight into the result when c1's
 * capacity holds both operands; else the values placed are marked, a byte
 * each, and copied once the result is made with its own size. false, with
 * nothing allocated, if the marks cannot be had or poe gives up; otherwise
 * *feita is the union, or NULL if it could not be made. */
template <class Poe>
static bool uniao_pelos_postos(const conjunto_t *c1, const conjunto_t *c2, Poe poe,
                               conjunto_t **feita)
{
    const auto total = static_cast<std::size_t>(c1->card) + static_cast<std::size_t>(c2->card);
    *feita = nullptr;
    if (static_cast<std::size_t>(c1->max) >= total) {
        conjunto_t *uniao = cria_cjt(c1->max);
        if (uniao == nullptr)
            return true;
        bool inteira = false;
        const std::size_t feitos =
            cada_turno(c1, c2, guarda_postos<Poe>{poe, uniao->v, 0}, &inteira).feitos;
        if (!inteira) {
            destroi_cjt(uniao);
            return false;
        }
        uniao->card = static_cast<int>(feitos);
        *feita = uniao;
        return true;
    }
    auto *marcas = static_cast<std::uint8_t *>(rascunho(total, 1));
    if (marcas == nullptr)
        return false;
    bool inteira = false;
    const marca_postos<Poe> marca =
        cada_turno(c1, c2, marca_postos<Poe>{poe, marcas, 0, 0}, &inteira);
    if (!inteira) {
        std::free(marcas);
        return false;
    }
    /* feitos <= total; past INT_MAX the union cannot be made. */
    const std::size_t feitos = marca.feitos;
    if (feitos <= static_cast<std::size_t>(INT_MAX))
        *feita = cria_cjt(static_cast<int>(feitos) > c1->max ? static_cast<int>(feitos) : c1->max);
    if (*feita != nullptr) {
        cada_turno(c1, c2, copia_marcados{marcas, (*feita)->v, 0, 0, feitos});
        (*feita)->card = static_cast<int>(feitos);
    }
    std::free(marcas);
    return true;
}

namespace {
/* Copies each value that was the first of its value in the parts, in the
 * order they come, until the ultimos are in: written either way, kept by
 * the count, as copia_marcados. */
struct copia_primeiros {
    partes p;
    int *saida;
    std::size_t feitos, ultimos;
    bool operator()(int x)
    {
        saida[feitos] = x;
        feitos += primeiro_nas_partes(&p, x);
        return feitos < ultimos;
    }
};
} // namespace

/* The union through the first occurrences of the turns' values in parts:
 * their count is the union's size, so it is written straight into the
 * result. false, with nothing allocated, as primeiros_por_partes. */
static bool uniao_por_partes(const conjunto_t *c1, const conjunto_t *c2, conjunto_t **feita)
{
    const auto total = static_cast<std::size_t>(c1->card) + static_cast<std::size_t>(c2->card);
    const auto turnos = [c1, c2](auto f) {
        cada_turno(c1, c2, [&f](int x) {
            f(x);
            return true;
        });
    };
    partes p;
    std::size_t tamanho = 0;
    if (!primeiros_por_partes(total, 0, turnos, &p, &tamanho))
        return false;
    conjunto_t *uniao = nullptr;
    if (tamanho <= static_cast<std::size_t>(INT_MAX))
        uniao = cria_cjt(static_cast<int>(tamanho) > c1->max ? static_cast<int>(tamanho) : c1->max);
    if (uniao != nullptr && tamanho > 0) {
        cada_turno(c1, c2, copia_primeiros{p, uniao->v, 0, tamanho});
        uniao->card = static_cast<int>(tamanho);
    }
    std::free(bloco_de(&p));
    *feita = uniao;
    return true;
}

/* The union through the values placed so far: the bits of both operands'
 * range where it is small, else a table, in parts where it would outgrow the
 * cache. false, with nothing allocated, if the scratch cannot be had or a
 * search passes a table's bound; otherwise *feita is the union, or NULL if it
 * could not be made. */
__attribute__((noinline)) static bool uniao_pela_tabela(const conjunto_t *c1, const conjunto_t *c2,
                                                        conjunto_t **feita)
{
    const auto total = static_cast<std::size_t>(c1->card) + static_cast<std::size_t>(c2->card);
    /* Where c1's capacity cannot hold both, the values placed are marked a
     * byte each: the bits or the table are then those of fewer values, by an
     * eighth, and all of it takes at most 8 bytes a value. */
    const std::size_t medida =
        static_cast<std::size_t>(c1->max) >= total ? total : total - total / 8;
    const faixa f = junta(faixa_de(c1->v, c1->card), faixa_de(c2->v, c2->card));
    bits_de_valores b;
    if (cabe_em_bits(f, medida) && abre_bits(f, &b)) {
        const bool feito = uniao_pelos_postos(
            c1, c2, [b](int x) mutable { return poe_nos_bits(&b, x); }, feita);
        std::free(b.palavras);
        return feito;
    }
    if (total >= PARTES_DESDE)
        return uniao_por_partes(c1, c2, feita);
    tabela_de_valores t;
    if (!abre_tabela(medida, &t))
        return false;
    /* Copies of the records in the placing functions: the stores of the
     * marks, bytes, could otherwise be taken to change them. */
    bool feito = false;
    if (t.n_casas >= QUATRO_A_UM_DESDE_CASAS)
        feito = uniao_pelos_postos(
            c1, c2, [t](int x) mutable { return poe_se_ausente<true>(&t, x); }, feita);
    else
        feito = uniao_pelos_postos(
            c1, c2, [t](int x) mutable { return poe_se_ausente<false>(&t, x); }, feita);
    std::free(t.casas);
    return feito;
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

/* The union's filling through the positions in k. uniao is empty and has
 * room for all of it. */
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

/* The same when neither its table nor the sorted pairs can be had: each turn
 * scans only the positions of the other operand that come before it, never
 * more than the shorter operand, and no look reads the growing result. The
 * count is kept apart from the record, through which every store could
 * otherwise change what the loop reads. */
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

/* ---- The random subset's draws ---- */

/* A position from 0 to card-1, drawn from rand; card must be positive. */
static int posicao_aleatoria(int card)
{
    assert(card > 0);
    return std::rand() % card;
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

/* The free positions of the draws, in levels of lines of counts:
 * - bit b of livres[k] is set while position 64 k + b is not drawn yet;
 * - level 0 is of groups of 32 blocks of 64 positions, level 1 of nodes of
 *   32 groups, each a line of 32 counts of 16 bits; the levels above, of
 *   nodes of 16 nodes of the level below, each a line of 16 counts of 32
 *   bits; the top level is one line.
 * A line holds, for each of its children, its free positions before that
 * child; a lane past its last child holds the line's whole count, so that
 * no rank picks it. A draw of rank r in a line picks its last child whose count
 * before it is at most r, takes that count off r and one off the counts after
 * that child, those greater than r, which the comparison has already found.
 * The counts of 16 bits are kept plus 32768 (mod 65536), so that a signed
 * comparison of 16 bits orders them as unsigned. The widths, from
 * BYTES_POR_LINHA to NIVEIS_CURTOS, are among the sizes at the top. */

/* The positions of a child of a line of level n: 2^filho_de(n). */
static constexpr int filho_de(int nivel)
{
    return nivel == 0 ? 6 : nivel == 1 ? BITS_DOS_GRUPOS : 16 + 4 * (nivel - NIVEIS_CURTOS);
}

struct livres_em_niveis {
    void *rascunho;
    std::uint64_t *livres;
    void *linhas[NIVEIS_ATE]; /* linhas[n], the lines of level n, one after another */
    int niveis;
};

/* Every one of the m positions free, m > 0; false if the scratch cannot be
 * had. */
static bool abre_livres(std::size_t m, livres_em_niveis *l)
{
    const std::size_t blocos = (m + 63) / 64;
    std::size_t quantas[NIVEIS_ATE];
    std::size_t linhas = 0;
    l->niveis = 0;
    for (std::size_t abaixo = blocos; l->niveis == 0 || abaixo > 1; l->niveis++) {
        const std::size_t filhos = l->niveis < NIVEIS_CURTOS ? FILHOS_CURTOS : FILHOS_LONGOS;
        abaixo = (abaixo + filhos - 1) / filhos;
        quantas[l->niveis] = abaixo;
        linhas += abaixo;
    }
    /* The lines first, from a line's boundary; the masks after them. */
    const std::size_t palavras = (linhas + 1) * (BYTES_POR_LINHA / 8) + blocos;
    l->rascunho = rascunho(palavras, sizeof(std::uint64_t));
    if (l->rascunho == nullptr)
        return false;
    const auto inicio = reinterpret_cast<std::uintptr_t>(l->rascunho);
    unsigned char *linha = static_cast<unsigned char *>(l->rascunho) +
                           (BYTES_POR_LINHA - inicio % BYTES_POR_LINHA) % BYTES_POR_LINHA;
    for (int n = 0; n < l->niveis; n++) {
        l->linhas[n] = linha;
        linha += quantas[n] * BYTES_POR_LINHA;
    }
    l->livres = reinterpret_cast<std::uint64_t *>(linha);

    for (std::size_t k = 0; k < blocos; k++)
        l->livres[k] = ~std::uint64_t{0};
    if (m % 64 != 0)
        l->livres[blocos - 1] = (std::uint64_t{1} << (m % 64)) - 1;
    for (int n = 0; n < l->niveis; n++) {
        const std::size_t filhos = n < NIVEIS_CURTOS ? FILHOS_CURTOS : FILHOS_LONGOS;
        const std::uint64_t por_filho = std::uint64_t{1} << filho_de(n);
        for (std::size_t j = 0; j < quantas[n]; j++) {
            /* The line's positions: those of the set from its first one on,
             * at most all of its children's. */
            const std::uint64_t da_linha = m - j * filhos * por_filho;
            for (std::size_t i = 0; i < filhos; i++) {
                const std::uint64_t antes = i * por_filho < da_linha ? i * por_filho : da_linha;
                if (n < NIVEIS_CURTOS)
                    static_cast<std::uint16_t *>(l->linhas[n])[j * filhos + i] =
                        static_cast<std::uint16_t>(antes + 32768);
                else
                    static_cast<std::uint32_t *>(l->linhas[n])[j * filhos + i] =
                        static_cast<std::uint32_t>(antes);
            }
        }
    }
    return true;
}

/* The bit of the (b+1)-th set one in a byte, for each byte and b below 8. */
struct bits_de_posto_no_byte {
    std::uint8_t bit[256][8];
};
static constexpr bits_de_posto_no_byte monta_bits_de_posto()
{
    bits_de_posto_no_byte t{};
    for (int x = 0; x < 256; x++)
        for (int b = 0, posto = 0; b < 8; b++)
            if ((x >> b) & 1)
                t.bit[x][posto++] = static_cast<std::uint8_t>(b);
    return t;
}
static constexpr bits_de_posto_no_byte BITS_DE_POSTO = monta_bits_de_posto();

/* The bit of x that is the (r+1)-th set one, r below their count. */
static inline std::uint32_t bit_de_posto(std::uint64_t x, std::uint32_t r)
{
    /* The set bits of each byte, then their running sums, one a byte. */
    const std::uint64_t uns = 0x0101010101010101ULL;
    std::uint64_t b = x - ((x >> 1) & 0x5555555555555555ULL);
    b = (b & 0x3333333333333333ULL) + ((b >> 2) & 0x3333333333333333ULL);
    b = (b + (b >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    const std::uint64_t somas = b * uns;
    /* The first byte whose running sum passes r: sums are at most 64, so
     * (sum | 0x80) - (r + 1) keeps its high bit exactly when sum > r. */
    const std::uint64_t passa =
        ((somas | 0x8080808080808080ULL) - (r + 1) * uns) & 0x8080808080808080ULL;
    const int byte = __builtin_ctzll(passa) / 8;
    /* Less the running sum before that byte, 0 before the first. */
    r -= static_cast<std::uint32_t>(((somas << 8) >> (8 * byte)) & 0xFF);
    return 8 * static_cast<std::uint32_t>(byte) + BITS_DE_POSTO.bit[(x >> (8 * byte)) & 0xFF][r];
}

/* A line's counts as they are: those of 16 bits are kept plus 32768. */
static inline std::uint32_t contagem(std::uint16_t x) { return x ^ 0x8000U; }
static inline std::uint32_t contagem(std::uint32_t x) { return x; }

#ifdef CONJUNTO_BUSCA_SSE2
/* The four quarters of a line, in registers. */
struct quartos {
    __m128i q[4];
};

static inline quartos carrega(const void *linha)
{
    const auto *p = static_cast<const __m128i *>(linha);
    return {
        {_mm_load_si128(p), _mm_load_si128(p + 1), _mm_load_si128(p + 2), _mm_load_si128(p + 3)}};
}

static inline void guarda(void *linha, const quartos &a)
{
    auto *p = static_cast<__m128i *>(linha);
    for (int k = 0; k < 4; k++)
        _mm_store_si128(p + k, a.q[k]);
}

/* The child of the line a of counts of 16 bits that holds its free position
 * of rank r; a then one less after that child. */
static inline std::uint32_t filho_na_linha(quartos &a, std::uint32_t r, std::uint16_t /*tipo*/)
{
    const __m128i posto = _mm_set1_epi16(static_cast<short>(r ^ 0x8000U));
    quartos d; /* -1 in the lanes after the child, 0 up to it */
    for (int k = 0; k < 4; k++)
        d.q[k] = _mm_cmpgt_epi16(a.q[k], posto);
    const auto baixos =
        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(d.q[0], d.q[1])));
    const auto altos =
        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(d.q[2], d.q[3])));
    for (int k = 0; k < 4; k++)
        a.q[k] = _mm_add_epi16(a.q[k], d.q[k]);
    /* Lane 0 holds 0: the child is the lane before the first after it, or
     * the last. */
    const std::uint64_t depois = baixos | std::uint64_t{altos} << 16 | std::uint64_t{1} << 32;
    return static_cast<std::uint32_t>(__builtin_ctzll(depois) - 1);
}

/* The same, of counts of 32 bits. */
static inline std::uint32_t filho_na_linha(quartos &a, std::uint32_t r, std::uint32_t /*tipo*/)
{
    const __m128i posto = _mm_set1_epi32(static_cast<int>(r));
    quartos d;
    for (int k = 0; k < 4; k++)
        d.q[k] = _mm_cmpgt_epi32(a.q[k], posto);
    const auto depois = static_cast<std::uint32_t>(_mm_movemask_epi8(
        _mm_packs_epi16(_mm_packs_epi32(d.q[0], d.q[1]), _mm_packs_epi32(d.q[2], d.q[3]))));
    for (int k = 0; k < 4; k++)
        a.q[k] = _mm_add_epi32(a.q[k], d.q[k]);
    return static_cast<std::uint32_t>(__builtin_ctz(depois | 0x10000U) - 1);
}

/* The child of a line that holds its free position of rank r; antes_dele
 * its count before that child; the counts after that child one less. */
template <class T>
static inline std::uint32_t filho_de_posto(T *antes, std::uint32_t r, std::uint32_t &antes_dele)
{
    quartos a = carrega(antes);
    const std::uint32_t i = filho_na_linha(a, r, T{});
    antes_dele = contagem(antes[i]);
    guarda(antes, a);
    return i;
}
#else
template <class T>
static inline std::uint32_t filho_de_posto(T *antes, std::uint32_t r, std::uint32_t &antes_dele)
{
    std::uint32_t i = 0;
    for (int j = 1; j < FILHOS<T>; j++)
        i += contagem(antes[j]) <= r ? 1 : 0;
    antes_dele = contagem(antes[i]);
    for (auto j = static_cast<int>(i) + 1; j < FILHOS<T>; j++)
        antes[j]--;
    return i;
}
#endif

/* One level's step of every draw. Each of the n draws in saida stands at a
 * line of the level, with a rank there, as the position j 2^b + r of rank r
 * in line j, the line's children taking 2^c positions each and b = c + log2
 * of their number; it leaves for the child of that rank, which is the
 * position (f j + i) 2^c + r - antes_dele, f the number of children. */
template <class T> static void desce(T *linhas, int c, int *saida, int n)
{
    for (int k = 0; k < n; k++) {
        const auto p = static_cast<std::uint32_t>(saida[k]);
        const std::uint32_t j = (p >> c) / FILHOS<T>;
        const std::uint32_t r = p - ((j * FILHOS<T>) << c);
        std::uint32_t antes_dele = 0;
        const std::uint32_t i = filho_de_posto(linhas + std::size_t{j} * FILHOS<T>, r, antes_dele);
        saida[k] = static_cast<int>(p + (i << c) - antes_dele);
    }
}

/* The same step from the top line, which every draw goes through: it stays
 * in registers, so that a draw waits on the one before it only for a
 * comparison and an addition, not for a store and a load. */
template <class T> static void desce_da_raiz(T *raiz, int c, int *saida, int n)
{
#ifdef CONJUNTO_BUSCA_SSE2
    quartos a = carrega(raiz);
    alignas(16) T antes[FILHOS<T>];
    for (int k = 0; k < n; k++) {
        const auto r = static_cast<std::uint32_t>(saida[k]);
        guarda(antes, a);
        const std::uint32_t i = filho_na_linha(a, r, T{});
        saida[k] = static_cast<int>(r + (i << c) - contagem(antes[i]));
    }
    guarda(raiz, a);
#else
    desce(raiz, c, saida, n);
#endif
}

/* The last step: the position of the draw's rank in its block, out of the
 * free ones. */
static void tira_dos_blocos(std::uint64_t *livres, int *saida, int n)
{
    for (int k = 0; k < n; k++) {
        const auto p = static_cast<std::uint32_t>(saida[k]);
        const std::uint64_t bloco = livres[p / 64];
        const std::uint32_t bit = bit_de_posto(bloco, p % 64);
        livres[p / 64] = bloco & ~(std::uint64_t{1} << bit);
        saida[k] = static_cast<int>(p - p % 64 + bit);
    }
}

/* The same draws through the levels of free positions: the element of rank r
 * among those not yet drawn, in c's order. The ranks come first, since rand
 * locks its state and so orders the memory accesses around each call; then
 * each draw's step at each level, one level at a time from the top, so that
 * the steps of different draws overlap; the elements last. false if the
 * scratch cannot be had. */
static bool sorteia_em_niveis(const conjunto_t *c, int n, conjunto_t *sub)
{
    livres_em_niveis l;
    if (!abre_livres(static_cast<std::size_t>(c->card), &l))
        return false;
    int *saida = sub->v;
    for (int k = 0; k < n; k++)
        saida[k] = posicao_aleatoria(c->card - k);
    for (int nivel = l.niveis - 1; nivel >= 0; nivel--) {
        void *linhas = l.linhas[nivel];
        const int bits = filho_de(nivel);
        const bool raiz = nivel == l.niveis - 1;
        if (nivel < NIVEIS_CURTOS && raiz)
            desce_da_raiz(static_cast<std::uint16_t *>(linhas), bits, saida, n);
        else if (nivel < NIVEIS_CURTOS)
            desce(static_cast<std::uint16_t *>(linhas), bits, saida, n);
        else if (raiz)
            desce_da_raiz(static_cast<std::uint32_t *>(linhas), bits, saida, n);
        else
            desce(static_cast<std::uint32_t *>(linhas), bits, saida, n);
    }
    tira_dos_blocos(l.livres, saida, n);
    std::free(l.rascunho);
    for (int k = 0; k < n; k++)
        saida[k] = c->v[saida[k]];
    sub->card = n;
    return true;
}

/* ---- The set from an array ---- */

/* Appends to c, as insere_cjt would, the values of v from position i on that
 * it lacks, until it is full, looking each up in t, which holds those of c.
 * Returns the position of the first value not looked at: n, the one that found
 * c full, or the one on which the table gave up. */
static int poe_pela_tabela(conjunto_t *c, const int *v, int i, int n, const tabela_de_valores *t)
{
    /* In locals, the table's record too, so that no store into the array or
     * the table makes the loop read a record again. */
    int *saida = c->v;
    const int max = c->max;
    int card = c->card;
    tabela_de_valores local = *t;
    for (; i < n && card < max; i++) {
        const int posto = poe_se_ausente<false>(&local, v[i]);
        if (posto == -1)
            break;
        if (posto == 1)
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

/* ---- The operations: record, membership and copy ---- */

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

int retira_cjt(conjunto_t *c, int elemento)
{
    assert(valido(c));
    /* Right after a removal from the front the array has just been shifted, and
     * a wide load of it would wait for that shift's stores: the first element
     * is read alone first, which emptying a set from the front (bench
     * retirada) gains by. */
    int pos = c->card > 0 && c->v[0] == elemento ? 0 : primeiro_igual(c->v, c->card, elemento);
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

conjunto_t *cria_de_vetor_cjt(int max, const int *v, int n)
{
    assert(n <= 0 || v != nullptr);
    conjunto_t *c = cria_cjt(max);
    if (c == nullptr || n <= 0)
        return c;
    const int cabem = n < max ? n : max; /* the most values that c can take */
    int i = 0;
    tabela_de_valores t = {};
    if (cabem >= VETOR_EM_TABELA_DESDE && abre_tabela(static_cast<std::size_t>(cabem), &t)) {
        i = poe_pela_tabela(c, v, 0, n, &t);
        /* Released first: the scans that may finish the work need none of it. */
        std::free(t.casas);
    }
    poe_por_buscas(c, v, i, n);
    return c;
}

/* ---- The operations: sorted printing ---- */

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

/* Writes the n values of v, all within f, to para in ascending order through
 * a bit each of their range; false, with nothing done, if the bits cannot be
 * had or a value is there twice (the array of a set that a program filled). */
static bool ordena_nos_bits(const int *v, int n, faixa f, int *para)
{
    bits_de_valores b;
    if (!abre_bits(f, &b))
        return false;
    int distintos = 0;
    for (int i = 0; i < n; i++)
        distintos += poe_nos_bits(&b, v[i]);
    if (distintos != n) {
        std::free(b.palavras);
        return false;
    }
    const auto palavras = static_cast<std::size_t>(b.largura / 64 + 1);
    for (std::size_t p = 0; p < palavras; p++) {
        std::uint64_t presentes = ~b.palavras[p];
        const std::uint32_t base = b.menor + static_cast<std::uint32_t>(64 * p);
        while (presentes != 0) {
            *para++ =
                static_cast<int>(base + static_cast<std::uint32_t>(__builtin_ctzll(presentes)));
            presentes &= presentes - 1;
        }
    }
    std::free(b.palavras);
    return true;
}

/* Whether the n > 0 values of v span fewer than ORDENA_NOS_BITS_ATE values
 * for each, and their range f if so. Two of them as far apart rule it out
 * before the pass over all that finds the range, which spread values would
 * pay for nothing. */
static bool faixa_curta(const int *v, int n, faixa *f)
{
    const std::uint64_t curta = ORDENA_NOS_BITS_ATE * static_cast<std::uint64_t>(n);
    const auto distancia = [v](int j) {
        const std::int64_t d = static_cast<std::int64_t>(v[j]) - v[0];
        return static_cast<std::uint64_t>(d < 0 ? -d : d);
    };
    if (distancia(n / 2) >= curta || distancia(n - 1) >= curta)
        return false;
    *f = faixa_de(v, n);
    return largura_de(*f) < curta;
}

/* Sorts the n elements of v into para by a radix sort over them all; false,
 * with nothing done, if its scratch cannot be had. */
static bool ordena_todos(const int *v, std::size_t n, int *para)
{
    auto *aux = static_cast<int *>(rascunho(n, sizeof(int)));
    if (aux == nullptr)
        return false;
    ordena_por_digitos(
        n, [v](std::size_t i) { return v[i]; }, [](int x) { return chave(x); }, para, aux);
    std::free(aux);
    return true;
}

/* Sorts the elements of c into ord->v: through the bits of their range where
 * it is short, else by a radix sort, in runs from ORDENA_EM_CORRIDAS_DESDE
 * elements. False, with nothing done, if no scratch can be had. */
static bool ordena_com_rascunho(const conjunto_t *c, conjunto_t *ord)
{
    const auto n = static_cast<std::size_t>(c->card);
    faixa f = {0, 0};
    const bool feito =
        (faixa_curta(c->v, c->card, &f) && ordena_nos_bits(c->v, c->card, f, ord->v)) ||
        (n >= ORDENA_EM_CORRIDAS_DESDE ? ordena_em_corridas(c->v, n, ord->v)
                                       : ordena_todos(c->v, n, ord->v));
    if (feito)
        ord->card = c->card;
    return feito;
}

/* The sorted copy of a set of ORDENA_POR_DIGITOS_DESDE elements or more. Kept
 * out of ordena_cjt, so that the short sets' way through it stays short. */
__attribute__((noinline)) static conjunto_t *ordena_grande(const conjunto_t *c)
{
    conjunto_t *ord = cria_cjt(c->max);
    if (ord == nullptr || ordena_com_rascunho(c, ord))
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

/* Writes the elements of ord, a sorted copy, to saida as imprime_cjt and
 * escreve_cjt both write a set, and releases it: 1 when every byte was
 * written, 0 at the first write that fails, writing nothing after it. Only
 * that write sets errno, which the free of the copy leaves as it is. */
static int escreve_ordenado(std::FILE *saida, conjunto_t *ord)
{
    int escrito = 1;
    for (int i = 0; escrito == 1 && i < ord->card; i++)
        escrito = std::fprintf(saida, i < ord->card - 1 ? "%d " : "%d\n", ord->v[i]) >= 0 ? 1 : 0;
    destroi_cjt(ord);
    return escrito;
}

void imprime_cjt(conjunto_t *c)
{
    assert(valido(c));
    if (vazio_cjt(c)) {
        std::fputs("Conjunto vazio.\n", stdout);
        return;
    }
    conjunto_t *ord = ordena_cjt(c);
    if (ord == nullptr)
        std::fputs("Erro na alocacao do conjunto.", stdout);
    else
        escreve_ordenado(stdout, ord);
}

int escreve_cjt(std::FILE *saida, conjunto_t *c)
{
    assert(valido(c) && saida != nullptr);
    if (vazio_cjt(c))
        return std::fputs("Conjunto vazio.\n", saida) >= 0 ? 1 : 0;
    conjunto_t *ord = ordena_cjt(c);
    return ord != nullptr ? escreve_ordenado(saida, ord) : 0;
}

/* ---- The operations: relations and algebra ---- */

/* The first of the positions i .. fim-1 of c1 whose value c2 lacks, or fim. */
static int primeiro_ausente(const conjunto_t *c1, int i, int fim, const conjunto_t *c2)
{
    while (i < fim && tem(c2, c1->v[i]))
        i++;
    return i;
}

namespace {
/* Whether every element looked at was there, until the first that was not. */
struct ate_faltar {
    static constexpr bool ACERTOS = true; /* it goes on only while values are there */
    bool todos;
    bool operator()(int /*i*/, bool esta)
    {
        todos = esta;
        return esta;
    }
};
} // namespace

/* Whether c1's elements from position i on, past the scans before the table,
 * are all in c2: through the bits or a table of c2's values, the sorted
 * pairs where they collide, or scans where no scratch can be had. */
__attribute__((noinline)) static int pela_tabela_contido(const conjunto_t *c1, int i,
                                                         const conjunto_t *c2)
{
    const int n = c1->card;
    ate_faltar todos = {true};
    if (membros_por_espalhamento(c1, i, c2, todos))
        return todos.todos;
    comuns r = {};
    if (comuns_por_ordenacao(c1, c2, &r)) {
        while (i < n && r.em_c2[i] != -1)
            i++;
        std::free(r.bloco);
        return i == n;
    }
    return primeiro_ausente(c1, i, n, c2) == n;
}

/* Out of line: sao_iguais_cjt, past its test of the sizes, jumps to it, and
 * saves no registers for it first. */
__attribute__((noinline)) int contido_cjt(conjunto_t *c1, conjunto_t *c2)
{
    assert(valido(c1) && valido(c2));
    /* Distinct elements: more of them cannot all be in c2. */
    if (c1->card > c2->card)
        return 0;
    const int n = c1->card;
    if (!indice_compensa(c1, c2, INDICE_RELACOES_DESDE))
        return primeiro_ausente(c1, 0, n, c2) == n;
    int i = primeiro_ausente(c1, 0, BUSCAS_ANTES_DO_INDICE, c2);
    if (i < BUSCAS_ANTES_DO_INDICE)
        return 0;
    return pela_tabela_contido(c1, i, c2);
}

int sao_iguais_cjt(conjunto_t *c1, conjunto_t *c2)
{
    assert(valido(c1) && valido(c2));
    if (c1->card != c2->card)
        return 0;
    return contido_cjt(c1, c2);
}

namespace {
/* Puts each element of c1 whose membership in c2 is em_c2 at saida[feitos]:
 * written either way, kept by the count, no branch on the answer; and kept
 * only when the table answered for every element. */
struct filtrados {
    static constexpr bool ACERTOS = false; /* as many values of c1 may be in c2 as not */
    const int *v1;
    int *saida;
    int feitos;
    bool em_c2;
    bool operator()(int i, bool esta)
    {
        saida[feitos] = v1[i];
        feitos += esta == em_c2;
        return true;
    }
};
} // namespace

/* Fills r, empty, with the elements of c1 whose membership in c2 is em_c2,
 * through the bits or a table of c2's values, or the sorted pairs where they
 * collide; false, r untouched, if no scratch can be had. Out of line: the
 * small sets' scans in filtra then save no registers for it. */
__attribute__((noinline)) static bool filtra_pela_tabela(const conjunto_t *c1, const conjunto_t *c2,
                                                         bool em_c2, conjunto_t *r)
{
    const int *v1 = c1->v;
    int *saida = r->v;
    filtrados guarda = {v1, saida, 0, em_c2};
    if (membros_por_espalhamento(c1, 0, c2, guarda)) {
        r->card = guarda.feitos;
        return true;
    }
    comuns k = {};
    if (!comuns_por_ordenacao(c1, c2, &k))
        return false;
    for (int i = 0; i < c1->card; i++)
        if ((k.em_c2[i] != -1) == em_c2)
            saida[r->card++] = v1[i];
    std::free(k.bloco);
    return true;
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
    if (indice_compensa(c1, c2, INDICE_FILTROS_DESDE) && filtra_pela_tabela(c1, c2, em_c2, r))
        return r;
    const int *v1 = c1->v;
    int *saida = r->v;
    for (int i = 0; i < c1->card; i++)
        if (tem(c2, v1[i]) == em_c2)
            saida[r->card++] = v1[i];
    return r;
}

conjunto_t *diferenca_cjt(conjunto_t *c1, conjunto_t *c2) { return filtra(c1, c2, false); }

conjunto_t *interseccao_cjt(conjunto_t *c1, conjunto_t *c2) { return filtra(c1, c2, true); }

conjunto_t *uniao_cjt(conjunto_t *c1, conjunto_t *c2)
{
    assert(valido(c1) && valido(c2));
    conjunto_t *feita = nullptr;
    if (indice_compensa(c1, c2, INDICE_UNIAO_DESDE) && uniao_pela_tabela(c1, c2, &feita))
        return feita;
    if (c1->card <= UNIAO_CURTA_ATE || c2->card <= UNIAO_CURTA_ATE)
        return uniao_com_curto(c1, c2);
    comuns k = {};
    const bool indice = comuns_por_ordenacao(c1, c2, &k);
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

/* ---- The operations: iteration and random selection ---- */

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

conjunto_t *cria_subcjt_cjt(conjunto_t *c, int n)
{
    assert(valido(c));
    if (n >= c->card)
        return copia_cjt(c);
    conjunto_t *sub = cria_cjt(c->max);
    if (sub == nullptr || n <= 0)
        return sub;
    if (c->card < SORTEIO_EM_ARVORE_DESDE || !sorteia_em_niveis(c, n, sub))
        sorteia_no_resultado(c, n, sub);
    return sub;
}

/* ---- The operations: release ---- */

/* The header's release as this library was built with it, for a program to
 * compare with the header it was built with. */
const char *versao_cjt() { return CONJUNTO_VERSION_STRING; }
