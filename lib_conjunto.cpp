// SPDX-License-Identifier: MIT
/* lib_conjunto: the set operations that lib_conjunto.h declares. A set is an array in insertion
 * order; single elements are found by scanning it. The whole-set operations scan small sets and,
 * from the sizes below, work through a scratch buffer; where it cannot be had they take a way that
 * needs none, with the same result. The file allocates only through malloc, writes only in
 * imprime_cjt and escreve_cjt and keeps no state of its own.
 *
 * The file, top-down: the named sizes; the scans; the sorts; the indexes of values; the union's
 * turns; the subset's draws; then the operations, in the header's order. The mechanisms, and who
 * uses each:
 * - the scans, 16 elements a step with SSE2 (primeiro_igual): the operations on one element, and
 *   every whole-set operation below its index's size or where no scratch can be had;
 * - the short sort, by ranks with SSE2 or by insertion (ordena_curto): the sorted copy below
 *   ORDENA_POR_DIGITOS_DESDE; from there the radix sort, by bytes or digits of up to DIGITO_LARGO
 *   bits (ordena_por_digitos), also for the sorted index below, or a heap sort (ordena_por_monte)
 *   where its scratch cannot be had, or the bits of a short range (ordena_nos_bits);
 * - the indexes of values: a bit each of a short range (bits_de_valores), a hash table of 4-byte
 *   slots searched by SSE2 steps (tabela), or, where values built to collide make a table give up,
 *   a sorted copy searched by halves (ordenado). The relations and the filters index c2 (indexa);
 *   the union indexes the values that its turns place, and cria_de_vetor_cjt those that it places;
 * - the union's turn rule, which every way of the union walks: through an index of the values
 *   placed (uniao_pelo_indice), the short way (uniao_com_curto) and the scans (uniao_por_buscas);
 * - the subset's lines of counts over bit masks of the positions not yet drawn (sorteia_em_linhas)
 *   from SORTEIO_EM_LINHAS_DESDE elements; below that, or where they cannot be had, the draws in
 *   the result itself (sorteia_no_resultado);
 * - the printers' decimal text, handed to stdio BYTES_POR_ESCRITA at a time (escreve_ordenado). */

#include "lib_conjunto.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__) && !defined(CONJUNTO_SEM_SSE2)
#include <emmintrin.h>
#define CONJUNTO_COM_SSE2 1
#endif

/* ---- Sizes and limits ---- */

/* Each size sits about where the two ways it parts cost the same (bench/limiares.py); below those
 * that take a scratch buffer, an operation allocates nothing beyond its result. */

/* The sorted copy: a radix sort, linear in card, from this many elements. */
constexpr int ORDENA_POR_DIGITOS_DESDE = 48;
#ifdef CONJUNTO_COM_SSE2
/* Below that, the sort by ranks from this many; insertion takes fewer steps below. */
constexpr int ORDENA_POR_POSTO_DESDE = 4;
#endif
/* Digits of up to DIGITO_LARGO bits where fewer passes cost less than bytes, a pass costing
 * CUSTO_DO_ITEM times as much for each item as for each value of its digit. */
constexpr int DIGITO_LARGO = 11;
constexpr std::uint64_t CUSTO_DO_ITEM = 5;
/* The sorted copy takes a bit each of a range of fewer values than ORDENA_NOS_BITS_ATE per element,
 * from ORDENA_NOS_BITS_DESDE elements: below, the radix sort of a short range is faster. */
constexpr std::uint64_t ORDENA_NOS_BITS_ATE = 12;
constexpr int ORDENA_NOS_BITS_DESDE = 4096;
/* An index of values pays for two sets when card1 card2 >= k (card1 + card2), k each operation's
 * own: the costlier its scans, the lower. */
constexpr long long INDICE_UNIAO_DESDE = 16;
constexpr long long INDICE_FILTROS_DESDE = 28;
constexpr long long INDICE_RELACOES_DESDE = 64;
/* The union's short way, for a shorter operand of at most this many: of every union that the index
 * does not pay for, as card1 card2 >= k (card1 + card2) once the shorter has 2k. */
constexpr int UNIAO_CURTA_ATE = 2 * INDICE_UNIAO_DESDE;
/* Inclusion scans this many before it builds an index: an early 0 costs what a scan does. */
constexpr int BUSCAS_ANTES_DO_INDICE = 4;
/* The subset draws through lines of counts from this many elements. */
constexpr int SORTEIO_EM_LINHAS_DESDE = 320;
/* The set from an array takes a table once min(n, max) reaches this; from there its table's
 * searches take steps of slots, whose branches hang on no value (scans are faster below). */
constexpr int VETOR_EM_TABELA_DESDE = 128;

/* A range of at most this many values per value takes a bit each: the table's 8 bytes. */
constexpr std::uint64_t BITS_POR_VALOR = 64;
/* A table's home slots for each value: its searches stay short. */
constexpr std::uint64_t CASAS_POR_VALOR = 2;
/* The fewest home slots: a table of a few values stays sparse for a few hundred bytes. */
constexpr std::uint64_t CASAS_AO_MENOS = 64;
/* A search gives the table up after this many slots, which only values built to collide fill. */
constexpr int BUSCA_NA_TABELA_ATE = 64;
/* A lookup reads this many slots a step with SSE2, with one branch. */
constexpr int PASSO_DAS_BUSCAS = 8;
/* An insertion reads fewer: a wider load is likelier to overlap a store in flight. */
constexpr int PASSO_DAS_INSERCOES = 4;
/* Below this many homes a set's own values fill its table slot by slot: a load over a slot just
 * written is the rule there, and they need no look for themselves. */
constexpr std::size_t PASSOS_APOS_GUARDAR_DESDE_CASAS = 256;
static_assert(BUSCA_NA_TABELA_ATE % PASSO_DAS_BUSCAS == 0 &&
                  BUSCA_NA_TABELA_ATE % PASSO_DAS_INSERCOES == 0,
              "a search ends at a step's end");
/* Slots past the homes, which the searches from the last homes read. */
constexpr std::size_t ALEM_DAS_CASAS = BUSCA_NA_TABELA_ATE;
/* The multiplicative hash's odd constant, 2^64 over the golden ratio. */
constexpr std::uint64_t ESPALHA = 0x9E3779B97F4A7C15ULL;
/* A free slot; any value would do, and this one fills by memset. */
constexpr std::uint32_t VAZIO = 0xA5A5A5A5U;
/* The printers hand stdio the text of a set this many bytes at a time. */
constexpr std::size_t BYTES_POR_ESCRITA = 4096;

/* The subset's lines of counts, each a cache line: FILHOS_CURTOS counts of 16 bits on the
 * NIVEIS_CURTOS lowest levels, FILHOS_LONGOS of 32 bits above; a line of level 0 counts 32 blocks
 * of 64 positions, 2^BITS_DOS_GRUPOS; NIVEIS_ATE levels reach INT_MAX positions. */
constexpr std::size_t BYTES_POR_LINHA = 64;
constexpr int FILHOS_CURTOS = 32;
constexpr int FILHOS_LONGOS = 16;
constexpr int BITS_DOS_GRUPOS = 11;
constexpr int NIVEIS_CURTOS = 2;
constexpr int NIVEIS_ATE = 6;
static_assert(FILHOS_CURTOS * sizeof(std::uint16_t) == BYTES_POR_LINHA &&
                  FILHOS_LONGOS * sizeof(std::uint32_t) == BYTES_POR_LINHA,
              "a line of counts fills a cache line");
static_assert(BITS_DOS_GRUPOS + 5 == 16 && 16 + 4 * (NIVEIS_ATE - NIVEIS_CURTOS) >= 31,
              "16-bit counts reach a line of level 1; the levels, any set");

/* ---- What the operations share ---- */

/* What every operation takes for granted of a set that it is given. */
[[maybe_unused]] static bool valido(const conjunto_t *c)
{
    return c != nullptr && 0 <= c->card && c->card <= c->max;
}

/* A scratch block of n items of tamanho bytes, or NULL: the caller then takes a way that needs
 * none. */
static void *rascunho(std::size_t n, std::size_t tamanho)
{
    return n > SIZE_MAX / tamanho ? nullptr : std::malloc(n * tamanho);
}

/* Closes the gap at pos by moving the later elements one slot down. */
static void fecha_lacuna(conjunto_t *c, int pos)
{
    std::memmove(c->v + pos, c->v + pos + 1,
                 static_cast<std::size_t>(c->card - pos - 1) * sizeof(int));
    c->card--;
}

static int menor_de(int a, int b) { return a < b ? a : b; }

/* A new set of the capacity of c1, or of tamanho where that is larger; NULL past INT_MAX or if it
 * cannot be made. */
static conjunto_t *cria_para(const conjunto_t *c1, long long tamanho)
{
    if (tamanho > INT_MAX)
        return nullptr;
    return cria_cjt(tamanho > c1->max ? static_cast<int>(tamanho) : c1->max);
}

/* ---- Scans ---- */

#ifdef CONJUNTO_COM_SSE2
/* The index of the first of v[0..n-1] equal to x, or -1, n < 16: one mask, 4 a step, then one by
 * one (a load of 4 over an element just stored waits for it), in bounds that the compiler sees. */
static inline int primeiro_igual_curto(const int *v, int n, int x)
{
    const __m128i alvo = _mm_set1_epi32(x);
    unsigned bits = 0;
    const int grupos = n & 12;
    for (int k = 0; k < grupos; k += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(v + k));
        bits |= static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(a, alvo))))
                << k;
    }
    for (int k = grupos; k < grupos + (n & 3); k++)
        bits |= static_cast<unsigned>(v[k] == x) << k;
    return bits != 0 ? __builtin_ctz(bits) : -1;
}

/* The same for any n, 16 a step into one mask, then the rest as above. Inlined into each caller, as
 * a call per element of a relation costs more than a short scan. */
__attribute__((always_inline)) static inline int primeiro_igual(const int *v, int n, int x)
{
    const __m128i alvo = _mm_set1_epi32(x);
    /* What is left bounds each loop, so that the compiler knows the tail's length. */
    int i = 0;
    int resto = n;
    for (; resto >= 16; resto -= 16, i += 16) {
        const auto *p = reinterpret_cast<const __m128i *>(v + i);
        const __m128i a = _mm_cmpeq_epi32(_mm_loadu_si128(p), alvo);
        const __m128i b = _mm_cmpeq_epi32(_mm_loadu_si128(p + 1), alvo);
        const __m128i c = _mm_cmpeq_epi32(_mm_loadu_si128(p + 2), alvo);
        const __m128i d = _mm_cmpeq_epi32(_mm_loadu_si128(p + 3), alvo);
        const int bits =
            _mm_movemask_epi8(_mm_packs_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d)));
        if (bits != 0)
            return i + __builtin_ctz(static_cast<unsigned>(bits));
    }
    const int achou = primeiro_igual_curto(v + i, resto, x);
    return achou == -1 ? -1 : i + achou;
}
#else
/* The index of the first of v[0..n-1] equal to x, or -1, one element a step. */
static int primeiro_igual(const int *v, int n, int x)
{
    for (int i = 0; i < n; i++)
        if (v[i] == x)
            return i;
    return -1;
}
#endif

/* Whether x is in c, the scan inlined into the library's own loops. */
__attribute__((always_inline)) static inline bool tem(const conjunto_t *c, int x)
{
    return primeiro_igual(c->v, c->card, x) != -1;
}

/* ---- Sorts ---- */

/* Sorts v[0..n-1] ascending by insertion: one pass when it is ascending. */
static void ordena_por_insercao(int *v, int n)
{
    for (int i = 1; i < n; i++) {
        const int x = v[i];
        int j = i;
        for (; j > 0 && v[j - 1] > x; j--)
            v[j] = v[j - 1];
        v[j] = x;
    }
}

#ifdef CONJUNTO_COM_SSE2
/* How many of v[0..n-1] are below each of x[0..3], into abaixo[0..3]: four values against four
 * elements a step. */
static void conta_abaixo(const int *v, int n, const int *x, int *abaixo)
{
    /* Named registers, not an array, which -O2 would keep in memory. */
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
    /* Lane t of the sum is the sum of a<t>'s lanes; the last elements, fewer than four, go against
     * the four values at once. */
    const __m128i b01 = _mm_add_epi32(_mm_unpacklo_epi32(a0, a1), _mm_unpackhi_epi32(a0, a1));
    const __m128i b23 = _mm_add_epi32(_mm_unpacklo_epi32(a2, a3), _mm_unpackhi_epi32(a2, a3));
    __m128i soma = _mm_add_epi32(_mm_unpacklo_epi64(b01, b23), _mm_unpackhi_epi64(b01, b23));
    const __m128i xs = _mm_loadu_si128(reinterpret_cast<const __m128i *>(x));
    for (; j < n; j++)
        soma = _mm_sub_epi32(soma, _mm_cmpgt_epi32(xs, _mm_set1_epi32(v[j])));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(abaixo), soma);
}

/* Sorts de[0..n-1] into para by rank, each element going to the position that the count of those
 * below it gives: no branch on the values. False if equal values share a rank (an array that a
 * program filled itself). */
static bool ordena_por_posto(const int *de, int n, int *para)
{
    /* Distinct values take the ranks 0 .. n-1 once each; equal ones, less. */
    long long soma = 0;
    for (int i = 0; i < n; i += 4) {
        const int k = menor_de(n - i, 4);
        int x[4];
        int posto[4];
        for (int t = 0; t < 4; t++)
            x[t] = de[i + menor_de(t, k - 1)];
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
#ifdef CONJUNTO_COM_SSE2
    if (n >= ORDENA_POR_POSTO_DESDE && ordena_por_posto(de, n, para))
        return;
#endif
    std::memcpy(para, de, static_cast<std::size_t>(n) * sizeof(int));
    ordena_por_insercao(para, n);
}

/* The unsigned key whose order is that of the int x. */
static inline std::uint32_t chave(int x) { return static_cast<std::uint32_t>(x) ^ 0x80000000U; }

/* A digit of the radix sort's keys: largura bits from bit desde. */
struct digito {
    int desde, largura;
};

/* One pass of the radix sort: the n values of de into para, ordered by the digit d of their keys
 * and, within a value of it, as they came. */
__attribute__((always_inline)) static inline void espalha_digito(const int *de, std::size_t n,
                                                                 digito d, int *para)
{
    std::uint32_t inicio[1U << DIGITO_LARGO];
    const std::uint32_t valores = 1U << d.largura;
    const std::uint32_t mascara = valores - 1;
    std::memset(inicio, 0, valores * sizeof(std::uint32_t));
    for (std::size_t i = 0; i < n; i++)
        inicio[(chave(de[i]) >> d.desde) & mascara]++;
    std::uint32_t soma = 0;
    for (std::uint32_t b = 0; b < valores; b++) {
        const std::uint32_t quantos = inicio[b];
        inicio[b] = soma;
        soma += quantos;
    }
    for (std::size_t i = 0; i < n; i++)
        para[inicio[(chave(de[i]) >> d.desde) & mascara]++] = de[i];
}

/* Bytes, the most common digits, get a copy of their own with the width known. */
static void espalha_por_digito(const int *de, std::size_t n, digito d, int *para)
{
    if (d.largura == 8)
        espalha_digito(de, n, {d.desde, 8}, para);
    else
        espalha_digito(de, n, d, para);
}

/* The digits for n keys whose differing bits are diferem: a byte each where a byte differs, or as
 * few digits of at most DIGITO_LARGO bits as span the differing bits, where those cost less. How
 * many (0 where none differs). */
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

/* Sorts the n values of v (equal ones allowed) into para by a radix sort, a pass for each digit in
 * which their keys differ; aux holds n, and may be v. */
static void ordena_por_digitos(const int *v, std::size_t n, int *para, int *aux)
{
    std::uint32_t algum = 0;
    std::uint32_t todos = ~0U;
    for (std::size_t i = 0; i < n; i++) {
        algum |= chave(v[i]);
        todos &= chave(v[i]);
    }
    digito d[4];
    const int passos = digitos_de(algum ^ todos, n, d);
    if (passos == 0) {
        std::memcpy(para, v, n * sizeof(int));
        return;
    }
    /* v may be aux itself: the first pass then reads a copy in para, as it writes aux. */
    if (v == aux && passos % 2 == 0) {
        std::memcpy(para, v, n * sizeof(int));
        v = para;
    }
    /* The passes go back and forth between aux and para, the last into para. */
    int *destino = passos % 2 == 1 ? para : aux;
    espalha_por_digito(v, n, d[0], destino);
    for (int p = 1; p < passos; p++) {
        const int *de = destino;
        destino = destino == para ? aux : para;
        espalha_por_digito(de, n, d[p], destino);
    }
}

/* Lets v[raiz] sink until each parent of the heap v[0..n-1] is above its children. */
static void afunda(int *v, int raiz, int n)
{
    const int x = v[raiz];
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

/* Heap sort, in place, where the radix sort's scratch cannot be had. */
static void ordena_por_monte(int *v, int n)
{
    for (int i = n / 2 - 1; i >= 0; i--)
        afunda(v, i, n);
    for (int fim = n - 1; fim > 0; fim--) {
        const int x = v[0];
        v[0] = v[fim];
        v[fim] = x;
        afunda(v, 0, fim);
    }
}

/* ---- Indexes of values ---- */

/* The lowest and highest of some values. */
struct faixa {
    int menor, maior;
};

/* The range f widened to the n values of v: four lanes of lowest and highest, which the compiler
 * makes vector compares and masks (SSE2 has no min or max of 32-bit lanes), then the rest. */
static faixa faixa_de(const int *v, int n, faixa f)
{
    int menor[4] = {f.menor, f.menor, f.menor, f.menor};
    int maior[4] = {f.maior, f.maior, f.maior, f.maior};
    int i = 0;
    for (; i + 4 <= n; i += 4)
        for (int k = 0; k < 4; k++) {
            menor[k] = v[i + k] < menor[k] ? v[i + k] : menor[k];
            maior[k] = v[i + k] > maior[k] ? v[i + k] : maior[k];
        }
    for (int k = 0; k < 4; k++) {
        f.menor = menor[k] < f.menor ? menor[k] : f.menor;
        f.maior = maior[k] > f.maior ? maior[k] : f.maior;
    }
    for (; i < n; i++) {
        f.menor = v[i] < f.menor ? v[i] : f.menor;
        f.maior = v[i] > f.maior ? v[i] : f.maior;
    }
    return f;
}

/* The highest of f less the lowest, which may pass INT_MAX. */
static std::uint64_t largura_de(faixa f)
{
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(f.maior) - f.menor);
}

/* Whether the n1 values of v1 and the n2 of v2, n1 + n2 > 0, span fewer than limite, and their
 * range f if so. Two of them as far apart rule it out before the pass that finds the range. */
static bool faixa_curta(const int *v1, int n1, const int *v2, int n2, std::uint64_t limite,
                        faixa *f)
{
    const auto longe = [limite](const int *v, int n) {
        const auto distancia = [v](int j) {
            const std::int64_t d = static_cast<std::int64_t>(v[j]) - v[0];
            return static_cast<std::uint64_t>(d < 0 ? -d : d);
        };
        return n > 0 && (distancia(n / 2) >= limite || distancia(n - 1) >= limite);
    };
    if (longe(v1, n1) || longe(v2, n2))
        return false;
    const int primeiro = n1 > 0 ? v1[0] : v2[0];
    *f = faixa_de(v1, n1, {primeiro, primeiro});
    if (n2 > 0)
        *f = faixa_de(v2, n2, *f);
    return largura_de(*f) < limite;
}

/* Some distinct values, for whether a value is among them (acha: 1 or 0) and to put values in (poe:
 * 1 if it was not there, 0 if it was); a table's answer is -1 where it gives up. Three kinds, each
 * with its own poe and acha, so that the loops that use one are compiled for it. */

/* A bit each of a short range: bit i stands for menor + i, clear while that value is there; one bit
 * more past the range, always set, answers every value outside it. Set bits start it, so that the
 * block is not taken for a calloc. */
struct bits_de_valores {
    std::uint64_t *palavras;
    std::uint32_t menor;
    std::uint64_t largura;
};

/* No value of the range f; false if the bits cannot be had. */
static bool abre(bits_de_valores *b, faixa f)
{
    b->largura = largura_de(f) + 1;
    const auto palavras = static_cast<std::size_t>(b->largura / 64 + 1);
    b->palavras = static_cast<std::uint64_t *>(rascunho(palavras, 8));
    if (b->palavras == nullptr)
        return false;
    std::memset(b->palavras, 0xFF, palavras * 8);
    b->menor = static_cast<std::uint32_t>(f.menor);
    return true;
}

/* x within the range. */
static inline int poe(bits_de_valores *b, int x)
{
    const std::uint64_t i = static_cast<std::uint32_t>(x) - b->menor;
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    const bool faltava = (b->palavras[i / 64] & bit) != 0;
    b->palavras[i / 64] &= ~bit;
    return faltava ? 1 : 0;
}

/* x any value. */
static inline int acha(const bits_de_valores *b, int x)
{
    std::uint64_t i = static_cast<std::uint32_t>(x) - b->menor;
    i = i < b->largura ? i : b->largura;
    return static_cast<int>(((b->palavras[i / 64] >> (i % 64)) & 1) ^ 1);
}

/* A hash table of 4-byte slots: n_casas home slots and ALEM_DAS_CASAS past them, so that no search
 * wraps, each VAZIO or a value; whether VAZIO itself is there is kept apart. A value is in the
 * first slot from its home that holds it or is free, if that is among BUSCA_NA_TABELA_ATE from the
 * home. */
struct tabela {
    std::uint32_t *casas;
    std::size_t n_casas;
    bool tem_vazio;
};

/* An empty table for n values; false if it cannot be had. */
static bool abre(tabela *t, std::size_t n)
{
    const std::uint64_t casas =
        n * CASAS_POR_VALOR > CASAS_AO_MENOS ? n * CASAS_POR_VALOR : CASAS_AO_MENOS;
    /* Past 2^32 homes the hash's 32 bits could not spread the values, and where size_t is narrower
     * the slots may not fit in it. */
    if (n > (std::uint64_t{1} << 32) / CASAS_POR_VALOR || casas > SIZE_MAX - ALEM_DAS_CASAS)
        return false;
    t->n_casas = static_cast<std::size_t>(casas);
    t->casas = static_cast<std::uint32_t *>(rascunho(t->n_casas + ALEM_DAS_CASAS, 4));
    if (t->casas == nullptr)
        return false;
    std::memset(t->casas, 0xA5, (t->n_casas + ALEM_DAS_CASAS) * 4);
    t->tem_vazio = false;
    return true;
}

/* The table's one search: the first slot from u's home that holds u or is free, and whether it
 * holds u; NULL if none of the BUSCA_NA_TABELA_ATE slots from the home is. u is not VAZIO. The home
 * is the high 32 bits of u's product with ESPALHA, scaled to the homes. passo slots a step: 1, or
 * with SSE2 4 or 8. A value is in one slot alone, with no free slot before it: where it is among
 * those of a step, it is their first stop. */
static inline std::uint32_t *procura(const tabela *t, std::uint32_t u, [[maybe_unused]] int passo,
                                     bool *achou, [[maybe_unused]] bool acertos = false)
{
    const std::uint64_t alto = (u * ESPALHA) >> 32;
    std::uint32_t *p = t->casas + ((alto * t->n_casas) >> 32);
#ifdef CONJUNTO_COM_SSE2
    const __m128i alvo = _mm_set1_epi32(static_cast<int>(u));
    const __m128i livre = _mm_set1_epi32(static_cast<int>(VAZIO));
    for (int k = 0; passo > 1 && k < BUSCA_NA_TABELA_ATE; k += passo) {
        /* A bit a slot, in their order; two where a step is eight. */
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + k));
        const __m128i b =
            passo == 8 ? _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + k + 4)) : a;
        const auto bits = [passo](__m128i x, __m128i y) {
            return static_cast<unsigned>(passo == 8 ? _mm_movemask_epi8(_mm_packs_epi32(x, y))
                                                    : _mm_movemask_ps(_mm_castsi128_ps(x)));
        };
        const unsigned e_u = bits(_mm_cmpeq_epi32(a, alvo), _mm_cmpeq_epi32(b, alvo));
        if (acertos && e_u != 0) {
            *achou = true;
            return p;
        }
        const unsigned para = e_u | bits(_mm_cmpeq_epi32(a, livre), _mm_cmpeq_epi32(b, livre));
        if (para != 0) {
            *achou = e_u != 0;
            return p + k + (__builtin_ctz(para) >> (passo == 8 ? 1 : 0));
        }
    }
    if (passo > 1)
        return nullptr;
#endif
    for (int k = 0; k < BUSCA_NA_TABELA_ATE; k++)
        if (p[k] == u || p[k] == VAZIO) {
            *achou = p[k] == u;
            return p + k;
        }
    return nullptr;
}

static inline int poe_em(tabela *t, int x, int passo)
{
    const auto u = static_cast<std::uint32_t>(x);
    if (u == VAZIO) {
        const bool tinha = t->tem_vazio;
        t->tem_vazio = true;
        return tinha ? 0 : 1;
    }
    bool achou = false;
    std::uint32_t *onde = procura(t, u, passo, &achou);
    if (onde == nullptr)
        return -1;
    *onde = u; /* where it was found, the store changes nothing */
    return achou ? 0 : 1;
}

static inline int poe(tabela *t, int x) { return poe_em(t, x, PASSO_DAS_INSERCOES); }

/* poe of an x that the table lacks: the first free slot among the four from its home takes nearly
 * every value, with no look for x itself. */
static inline int poe_ausente(tabela *t, int x)
{
#ifdef CONJUNTO_COM_SSE2
    const auto u = static_cast<std::uint32_t>(x);
    if (u != VAZIO) {
        const std::uint64_t alto = (u * ESPALHA) >> 32;
        std::uint32_t *p = t->casas + ((alto * t->n_casas) >> 32);
        const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const auto livres = static_cast<unsigned>(_mm_movemask_ps(
            _mm_castsi128_ps(_mm_cmpeq_epi32(q, _mm_set1_epi32(static_cast<int>(VAZIO))))));
        if (livres != 0) {
            p[__builtin_ctz(livres)] = u;
            return 1;
        }
    }
#endif
    return poe(t, x);
}

static inline int acha(const tabela *t, int x, bool acertos = false)
{
    const auto u = static_cast<std::uint32_t>(x);
    if (u == VAZIO)
        return t->tem_vazio ? 1 : 0;
    bool achou = false;
    return procura(t, u, PASSO_DAS_BUSCAS, &achou, acertos) == nullptr ? -1 : achou ? 1 : 0;
}
static inline int acha_esperado(const tabela *t, int x) { return acha(t, x, true); }
static inline int acha_esperado(const bits_de_valores *t, int x) { return acha(t, x); }

/* The n values of a sequence, equal ones included, sorted, for the values that collide in a table;
 * for each, whether its value has been put (visto, where it is put into). */
struct ordenado {
    int *valores;
    std::size_t n;
    std::uint8_t *visto;
};

/* The sorted copy of the n1 values of v1 followed by the n2 of v2, with their marks where vistos;
 * false if it cannot be had. */
static bool abre(ordenado *o, const int *v1, std::size_t n1, const int *v2, std::size_t n2,
                 bool vistos)
{
    o->n = n1 + n2;
    /* The values, the radix sort's passes, and a byte each of marks. */
    o->valores = static_cast<int *>(rascunho(o->n, 2 * sizeof(int) + (vistos ? 1 : 0)));
    if (o->valores == nullptr)
        return false;
    int *juntos = o->valores + o->n;
    std::memcpy(juntos, v1, n1 * sizeof(int));
    if (n2 > 0)
        std::memcpy(juntos + n1, v2, n2 * sizeof(int));
    ordena_por_digitos(juntos, o->n, o->valores, juntos);
    o->visto = reinterpret_cast<std::uint8_t *>(juntos + o->n);
    if (vistos)
        std::memset(o->visto, 0, o->n);
    return true;
}

/* The first position of the sorted v[0..n-1], n > 0, whose value is not below x, or n: a search by
 * halves with no branch on the values. */
static inline std::size_t primeiro_nao_menor(const int *v, std::size_t n, int x)
{
    std::size_t i = 0;
    for (std::size_t resto = n; resto > 1; resto -= resto / 2)
        i += v[i + resto / 2 - 1] < x ? resto / 2 : 0;
    return i + (v[i] < x ? 1 : 0);
}

/* x among the values. */
static inline int poe(ordenado *o, int x)
{
    const std::size_t i = primeiro_nao_menor(o->valores, o->n, x);
    const int novo = o->visto[i] ^ 1;
    o->visto[i] = 1;
    return novo;
}

static inline int acha(const ordenado *o, int x)
{
    if (o->n == 0)
        return 0;
    const std::size_t i = primeiro_nao_menor(o->valores, o->n, x);
    return i < o->n && o->valores[i] == x ? 1 : 0;
}

static inline int acha_esperado(const ordenado *t, int x) { return acha(t, x); }

/* One of the three, and which. */
enum class forma { bits, tabela, ordenado };
struct indice {
    forma f;
    bits_de_valores b;
    tabela t;
    ordenado o;
};

static void fecha(indice *ix)
{
    std::free(ix->f == forma::bits     ? static_cast<void *>(ix->b.palavras)
              : ix->f == forma::tabela ? static_cast<void *>(ix->t.casas)
                                       : static_cast<void *>(ix->o.valores));
}

/* An empty index for the values of v1 and v2: the bits of their range where it spans at most
 * BITS_POR_VALOR for each of medida values, else a table for medida values; false if neither can be
 * had. */
static bool abre_vazio(indice *ix, const int *v1, int n1, const int *v2, int n2, std::size_t medida)
{
    faixa f = {0, 0};
    ix->f = forma::bits;
    if (n1 + n2 > 0 && faixa_curta(v1, n1, v2, n2, BITS_POR_VALOR * medida, &f) && abre(&ix->b, f))
        return true;
    ix->f = forma::tabela;
    return abre(&ix->t, medida);
}

/* Its sorted copy of the values of c, for where a table gave up on them. */
static bool abre_ordenado(indice *ix, const conjunto_t *c)
{
    ix->f = forma::ordenado;
    return abre(&ix->o, c->v, static_cast<std::size_t>(c->card), nullptr, 0, false);
}

/* An index of the values of c: the bits of their range, a table, or, where values built to collide
 * make the table give up, their sorted copy; false if none can be had. */
static bool indexa(indice *ix, const conjunto_t *c)
{
    if (abre_vazio(ix, c->v, c->card, nullptr, 0, static_cast<std::size_t>(c->card))) {
        /* Locals: the stores into the index could otherwise be taken to change c. */
        const int *v = c->v;
        const int n = c->card;
        int j = 0;
        if (ix->f == forma::bits) {
            for (; j < n; j++)
                poe(&ix->b, v[j]);
        } else if (ix->t.n_casas >= PASSOS_APOS_GUARDAR_DESDE_CASAS) {
            /* Unrolled for the code generator: the next values' loads go ahead of the stores. */
#pragma GCC unroll 8
            for (; j < n; j++)
                if (poe_ausente(&ix->t, v[j]) == -1)
                    break;
        } else {
            while (j < n && poe_em(&ix->t, v[j], 1) != -1)
                j++;
        }
        if (j == n)
            return true;
        fecha(ix);
    }
    return abre_ordenado(ix, c);
}

/* Walks c1's elements from position i on through ix: a relation stops at the first whose value ix
 * lacks; a filter appends to saida, from *feitos on, each whose membership is em. The position
 * where it stopped (card1 if at none), and whether ix gave up there. */
template <bool Relacao, class Indice>
static int percorre(const Indice *ix, const conjunto_t *c1, int i, int em, int *saida, int *feitos,
                    bool *desistiu)
{
    const int *v = c1->v;
    const int n = c1->card;
    int f = *feitos;
    for (; i < n; i++) {
        const int esta = Relacao ? acha_esperado(ix, v[i]) : acha(ix, v[i]);
        if (Relacao ? esta != 1 : esta == -1) {
            *desistiu = esta == -1;
            break;
        }
        if (!Relacao) {
            /* Written either way, kept by the count: no branch on the answer. */
            saida[f] = v[i];
            f += esta == em;
        }
    }
    *feitos = f;
    return i;
}

/* The same walk through an index of c2, from where a table gives up through its sorted copy; -1 if
 * none can be had. Out of line: the scans of the operations keep no registers for it. */
template <bool Relacao>
__attribute__((noinline)) static int pelo_indice(const conjunto_t *c1, int i, const conjunto_t *c2,
                                                 int em, int *saida, int *feitos)
{
    indice ix = {};
    if (!indexa(&ix, c2))
        return -1;
    bool desistiu = false;
    i = ix.f == forma::bits     ? percorre<Relacao>(&ix.b, c1, i, em, saida, feitos, &desistiu)
        : ix.f == forma::tabela ? percorre<Relacao>(&ix.t, c1, i, em, saida, feitos, &desistiu)
                                : percorre<Relacao>(&ix.o, c1, i, em, saida, feitos, &desistiu);
    fecha(&ix);
    if (!desistiu)
        return i;
    if (!abre_ordenado(&ix, c2))
        return -1;
    i = percorre<Relacao>(&ix.o, c1, i, em, saida, feitos, &desistiu);
    fecha(&ix);
    return i;
}

/* Whether indexes pay for c1 and c2, k being the operation's INDICE_..._DESDE: a scan of one set
 * for each element of the other costs about card1 card2 compares, an index about card1 + card2
 * steps. */
static bool indice_compensa(const conjunto_t *c1, const conjunto_t *c2, long long k)
{
    const long long n1 = c1->card;
    const long long n2 = c2->card;
    return n1 > 0 && n2 > 0 && n1 * n2 >= k * (n1 + n2);
}

/* ---- The union's turns ---- */

/* The turn rule of the union: its turns take c1->v[0], c2->v[0], c1->v[1], c2->v[1], ... while both
 * have elements, then the rest of the longer, and a turn places its value unless an earlier turn
 * placed it. The ways below know what was placed by an index of it, or by scans. */

/* Who takes the turns: both operands while the shorter has elements, ambos turns each, then the
 * longer alone (with equal lengths, c1 counts as the longer, and has no turn alone). */
struct turnos {
    const conjunto_t *menor, *maior;
    int ambos;
};

static turnos turnos_de(const conjunto_t *c1, const conjunto_t *c2)
{
    const conjunto_t *menor = c1->card < c2->card ? c1 : c2;
    return {menor, menor == c1 ? c2 : c1, menor->card};
}

/* Through ix, which sees each value put into it, marks in marcas[k] whether the k-th turn places
 * its value; the union's size, or -1 if ix gave up. */
template <class Indice>
static long long marca_turnos(const conjunto_t *c1, const conjunto_t *c2, Indice *ix,
                              std::uint8_t *marcas)
{
    const int *v1 = c1->v;
    const int *v2 = c2->v;
    const turnos q = turnos_de(c1, c2);
    long long feitos = 0;
    std::uint8_t *m = marcas;
    for (int t = 0; t < q.ambos; t++) {
        const int a = poe(ix, v1[t]);
        const int b = poe(ix, v2[t]);
        if (a == -1 || b == -1)
            return -1;
        *m++ = static_cast<std::uint8_t>(a);
        *m++ = static_cast<std::uint8_t>(b);
        feitos += a + b;
    }
    for (int t = q.ambos; t < q.maior->card; t++) {
        const int a = poe(ix, q.maior->v[t]);
        if (a == -1)
            return -1;
        *m++ = static_cast<std::uint8_t>(a);
        feitos += a;
    }
    return feitos;
}

/* The values of the turns that marcas marks, tamanho of them, into saida. Each is written either
 * way and kept by the count, until the last. */
static void copia_marcados(const conjunto_t *c1, const conjunto_t *c2, const std::uint8_t *marcas,
                           long long tamanho, int *saida)
{
    const int *v1 = c1->v;
    const int *v2 = c2->v;
    const turnos q = turnos_de(c1, c2);
    long long feitos = 0;
    int t = 0;
    for (; t < q.ambos && feitos < tamanho; t++) {
        saida[feitos] = v1[t];
        feitos += *marcas++;
        if (feitos == tamanho)
            return;
        saida[feitos] = v2[t];
        feitos += *marcas++;
    }
    for (; t < q.maior->card && feitos < tamanho; t++) {
        saida[feitos] = q.maior->v[t];
        feitos += *marcas++;
    }
}

/* The union through an index of the values placed: the bits of both operands' range, a table, or
 * their sorted copy where values collide in it. The marks of the turns take a byte each, so the
 * bits or the table are for 7/8 of the turns: at most 8 bytes a turn in all. false, with nothing
 * allocated, if no scratch can be had; else *feita is the union, or NULL if its blocks could not be
 * had. Out of line, as pelo_indice: the short way keeps no registers for it. */
__attribute__((noinline)) static bool uniao_pelo_indice(const conjunto_t *c1, const conjunto_t *c2,
                                                        conjunto_t **feita)
{
    const std::size_t turnos = static_cast<std::size_t>(c1->card) + c2->card;
    auto *marcas = static_cast<std::uint8_t *>(rascunho(turnos, 1));
    if (marcas == nullptr)
        return false;
    indice ix = {};
    long long tamanho = -1;
    if (abre_vazio(&ix, c1->v, c1->card, c2->v, c2->card, turnos - turnos / 8)) {
        tamanho = ix.f == forma::bits ? marca_turnos(c1, c2, &ix.b, marcas)
                                      : marca_turnos(c1, c2, &ix.t, marcas);
        fecha(&ix);
    }
    if (tamanho == -1 && abre(&ix.o, c1->v, static_cast<std::size_t>(c1->card), c2->v,
                              static_cast<std::size_t>(c2->card), true)) {
        tamanho = marca_turnos(c1, c2, &ix.o, marcas);
        std::free(ix.o.valores);
    }
    if (tamanho != -1) {
        *feita = cria_para(c1, tamanho);
        if (*feita != nullptr) {
            copia_marcados(c1, c2, marcas, tamanho, (*feita)->v);
            (*feita)->card = static_cast<int>(tamanho);
        }
    }
    std::free(marcas);
    return tamanho != -1;
}

/* The union when the shorter has at most UNIAO_CURTA_ATE elements: a scan of the longer for each of
 * its values finds where it stands there, hence the turn of the two that repeats it (the later; at
 * equal positions either, as one follows the other) and the union's size. The turns are written but
 * those that repeat, then the rest of the longer around its positions that repeat; flags and bits,
 * written either way, stand for branches on the values. */
static conjunto_t *uniao_com_curto(const conjunto_t *c1, const conjunto_t *c2)
{
    static_assert(UNIAO_CURTA_ATE <= 64, "a bit of a word for each turn of the shorter");
    const turnos q = turnos_de(c1, c2);
    std::uint64_t repete_menor = 0; /* bit t: the shorter's turn t repeats */
    std::uint64_t repete_maior = 0; /* the same for the longer's turns both take */
    int fora[UNIAO_CURTA_ATE + 1];  /* the longer's other positions that repeat */
    int n_fora = 0;
    int comuns = 0;
    for (int t = 0; t < q.ambos; t++) {
        const int pos = primeiro_igual(q.maior->v, q.maior->card, q.menor->v[t]);
        const int achou = pos >= 0;
        comuns += achou;
        repete_menor |= static_cast<std::uint64_t>(achou & (t > pos)) << t;
        repete_maior |= static_cast<std::uint64_t>(achou & (t <= pos) & (pos < q.ambos))
                        << (pos & 63);
        fora[n_fora] = pos;
        n_fora += achou & (pos >= q.ambos);
    }
    conjunto_t *uniao = cria_para(c1, static_cast<long long>(c1->card) + c2->card - comuns);
    if (uniao == nullptr)
        return nullptr;
    const std::uint64_t repete1 = q.menor == c1 ? repete_menor : repete_maior;
    const std::uint64_t repete2 = q.menor == c1 ? repete_maior : repete_menor;
    int *saida = uniao->v;
    int feitos = 0;
    for (int t = 0; t < q.ambos && feitos < uniao->max; t++) {
        saida[feitos] = c1->v[t];
        feitos += static_cast<int>(((repete1 >> t) & 1) ^ 1);
        if (feitos == uniao->max) /* no room past the last */
            break;
        saida[feitos] = c2->v[t];
        feitos += static_cast<int>(((repete2 >> t) & 1) ^ 1);
    }
    ordena_por_insercao(fora, n_fora);
    fora[n_fora] = q.maior->card;
    for (int f = 0, desde = q.ambos; f <= n_fora; desde = fora[f++] + 1) {
        std::copy(q.maior->v + desde, q.maior->v + fora[f], saida + feitos);
        feitos += fora[f] - desde;
    }
    uniao->card = feitos;
    return uniao;
}

/* The union where no scratch can be had: its size from a scan of c1 for each element of c2; then
 * each turn's value unless a scan of the union made so far finds it. */
static conjunto_t *uniao_por_buscas(const conjunto_t *c1, const conjunto_t *c2)
{
    long long tamanho = c1->card;
    for (int j = 0; j < c2->card; j++)
        tamanho += !tem(c1, c2->v[j]);
    conjunto_t *uniao = cria_para(c1, tamanho);
    const conjunto_t *const operandos[] = {c1, c2};
    const int fim = turnos_de(c1, c2).maior->card;
    for (int t = 0; uniao != nullptr && t < fim; t++)
        for (const conjunto_t *c : operandos)
            if (t < c->card && !tem(uniao, c->v[t]))
                uniao->v[uniao->card++] = c->v[t];
    return uniao;
}

/* ---- The subset's draws ---- */

/* A position from 0 to card-1, drawn from rand; card must be positive. */
static int posicao_aleatoria(int card)
{
    assert(card > 0);
    return std::rand() % card;
}

/* Draws n elements of c, 0 < n < card, into sub, in sub itself: it starts as a copy of c, then
 * holds the drawn elements followed by those not yet drawn in c's order; each draw moves its
 * element to the end of the drawn ones. */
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

/* The positions not yet drawn, in levels of lines of counts. Bit b of livres[k] is set while
 * position 64 k + b is free. A line of level 0 counts 32 blocks of 64 positions; of level 1, 32
 * lines of level 0; of each level above, 16 lines of the level below. For each of its children a
 * line holds the free positions before that child; lanes past its last child hold the line's whole
 * count, which no rank reaches. A draw of rank r in a line goes to its last child whose count is at
 * most r, takes that count off r, and takes one off each count after that child. The 16-bit counts
 * are kept plus 32768, so that a signed comparison orders them. */
struct linhas {
    void *bloco;
    std::uint64_t *livres;
    void *nivel[NIVEIS_ATE]; /* the lines of each level, one after another */
    int niveis;
};

/* The positions that a child of a line of the level holds: 2^bits_do_filho. */
static int bits_do_filho(int nivel)
{
    return nivel == 0 ? 6 : nivel == 1 ? BITS_DOS_GRUPOS : 16 + 4 * (nivel - NIVEIS_CURTOS);
}

static int filhos_de(int nivel) { return nivel < NIVEIS_CURTOS ? FILHOS_CURTOS : FILHOS_LONGOS; }

/* Every one of the m > 0 positions free; false if the scratch cannot be had. */
static bool abre_linhas(std::size_t m, linhas *l)
{
    const std::size_t blocos = (m + 63) / 64;
    std::size_t quantas[NIVEIS_ATE];
    std::size_t total = 0;
    l->niveis = 0;
    for (std::size_t abaixo = blocos; l->niveis == 0 || abaixo > 1; l->niveis++) {
        const auto filhos = static_cast<std::size_t>(filhos_de(l->niveis));
        abaixo = (abaixo + filhos - 1) / filhos;
        quantas[l->niveis] = abaixo;
        total += abaixo;
    }
    /* The lines first, from a line's boundary; the masks after them. */
    l->bloco = rascunho((total + 1) * (BYTES_POR_LINHA / 8) + blocos, 8);
    if (l->bloco == nullptr)
        return false;
    auto *linha = static_cast<unsigned char *>(l->bloco);
    linha += (BYTES_POR_LINHA - reinterpret_cast<std::uintptr_t>(linha) % BYTES_POR_LINHA) %
             BYTES_POR_LINHA;
    for (int n = 0; n < l->niveis; n++) {
        l->nivel[n] = linha;
        linha += quantas[n] * BYTES_POR_LINHA;
    }
    l->livres = reinterpret_cast<std::uint64_t *>(linha);
    for (std::size_t k = 0; k < blocos; k++)
        l->livres[k] = ~std::uint64_t{0};
    if (m % 64 != 0)
        l->livres[blocos - 1] = (std::uint64_t{1} << (m % 64)) - 1;
    for (int n = 0; n < l->niveis; n++) {
        const auto filhos = static_cast<std::size_t>(filhos_de(n));
        const std::uint64_t por_filho = std::uint64_t{1} << bits_do_filho(n);
        for (std::size_t i = 0; i < quantas[n] * filhos; i++) {
            /* The positions before child i % filhos, within the line's. */
            const std::uint64_t primeira = (i - i % filhos) * por_filho;
            const std::uint64_t antes = primeira >= m ? 0
                                        : m - primeira < (i % filhos) * por_filho
                                            ? m - primeira
                                            : (i % filhos) * por_filho;
            if (n < NIVEIS_CURTOS)
                static_cast<std::uint16_t *>(l->nivel[n])[i] =
                    static_cast<std::uint16_t>(antes + 32768);
            else
                static_cast<std::uint32_t *>(l->nivel[n])[i] = static_cast<std::uint32_t>(antes);
        }
    }
    return true;
}

/* A line of counts: of 16 bits where curtas, else of 32. */
#ifdef CONJUNTO_COM_SSE2
struct quartos {
    __m128i q[4];
};

/* The child of the line a that holds its free position of rank r, with the count before that child
 * in *antes; one taken off each count after it. */
__attribute__((always_inline)) static inline std::uint32_t
filho_de_posto(quartos *a, bool curtas, std::uint32_t r, std::uint32_t *antes)
{
    alignas(16) unsigned char antiga[BYTES_POR_LINHA];
    __m128i depois[4]; /* -1 in the lanes after the child, 0 up to it */
    /* Unrolled for the code generator, which -O2 would leave a loop over memory. */
#pragma GCC unroll 4
    for (int k = 0; k < 4; k++) {
        _mm_store_si128(reinterpret_cast<__m128i *>(antiga) + k, a->q[k]);
        depois[k] = curtas
                        ? _mm_cmpgt_epi16(a->q[k], _mm_set1_epi16(static_cast<short>(r ^ 0x8000U)))
                        : _mm_cmpgt_epi32(a->q[k], _mm_set1_epi32(static_cast<int>(r)));
        a->q[k] = curtas ? _mm_add_epi16(a->q[k], depois[k]) : _mm_add_epi32(a->q[k], depois[k]);
    }
    const auto baixos = static_cast<std::uint32_t>(
        _mm_movemask_epi8(curtas ? _mm_packs_epi16(depois[0], depois[1])
                                 : _mm_packs_epi16(_mm_packs_epi32(depois[0], depois[1]),
                                                   _mm_packs_epi32(depois[2], depois[3]))));
    const std::uint64_t altos =
        curtas
            ? static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(depois[2], depois[3])))
            : 0;
    /* Lane 0 holds 0: the child is the lane before the first after it, or the last. */
    const int filhos = curtas ? FILHOS_CURTOS : FILHOS_LONGOS;
    const auto i = static_cast<std::uint32_t>(
        __builtin_ctzll(baixos | altos << 16 | std::uint64_t{1} << filhos) - 1);
    std::uint32_t x = 0;
    std::memcpy(&x, antiga + std::size_t{curtas ? 2U : 4U} * i, curtas ? 2 : 4);
    *antes = curtas ? x ^ 0x8000U : x;
    return i;
}
#endif

/* The same step on a line in memory. */
__attribute__((always_inline)) static inline std::uint32_t
desce_na_linha(void *linha, bool curtas, std::uint32_t r, std::uint32_t *antes)
{
#ifdef CONJUNTO_COM_SSE2
    auto *p = static_cast<__m128i *>(linha);
    quartos a = {
        {_mm_load_si128(p), _mm_load_si128(p + 1), _mm_load_si128(p + 2), _mm_load_si128(p + 3)}};
    const std::uint32_t i = filho_de_posto(&a, curtas, r, antes);
    for (int k = 0; k < 4; k++)
        _mm_store_si128(p + k, a.q[k]);
    return i;
#else
    const int filhos = curtas ? FILHOS_CURTOS : FILHOS_LONGOS;
    const auto conta = [linha, curtas](int j) {
        return curtas ? static_cast<std::uint16_t *>(linha)[j] ^ 0x8000U
                      : static_cast<std::uint32_t *>(linha)[j];
    };
    std::uint32_t i = 0;
    for (int j = 1; j < filhos; j++)
        i += conta(j) <= r ? 1 : 0;
    *antes = conta(static_cast<int>(i));
    for (int j = static_cast<int>(i) + 1; j < filhos; j++) {
        if (curtas)
            static_cast<std::uint16_t *>(linha)[j]--;
        else
            static_cast<std::uint32_t *>(linha)[j]--;
    }
    return i;
#endif
}

/* Each of the n draws of saida one level down, from the lines of the level: a draw is at a line of
 * the level with a rank there, as the position j 2^b + r of rank r in line j, b being the line's
 * positions; its child i leaves it at (f j + i) 2^c + r - antes, f being its children and 2^c their
 * positions. The top line, which every draw goes through, stays in registers. */
__attribute__((always_inline)) static inline void desce(const linhas *l, int nivel, bool curtas,
                                                        int *saida, int n)
{
    const int bits = bits_do_filho(nivel);
    const auto filhos = static_cast<std::uint32_t>(filhos_de(nivel));
    auto *linhas_do_nivel = static_cast<unsigned char *>(l->nivel[nivel]);
#ifdef CONJUNTO_COM_SSE2
    if (nivel == l->niveis - 1) {
        auto *p = reinterpret_cast<__m128i *>(linhas_do_nivel);
        quartos a = {{_mm_load_si128(p), _mm_load_si128(p + 1), _mm_load_si128(p + 2),
                      _mm_load_si128(p + 3)}};
        for (int k = 0; k < n; k++) {
            std::uint32_t antes = 0;
            const auto r = static_cast<std::uint32_t>(saida[k]);
            const std::uint32_t i = filho_de_posto(&a, curtas, r, &antes);
            saida[k] = static_cast<int>(r - antes + (i << bits));
        }
        for (int k = 0; k < 4; k++)
            _mm_store_si128(p + k, a.q[k]);
        return;
    }
#endif
    for (int k = 0; k < n; k++) {
        const auto p = static_cast<std::uint32_t>(saida[k]);
        const std::uint32_t j = (p >> bits) / filhos;
        std::uint32_t antes = 0;
        const std::uint32_t i = desce_na_linha(linhas_do_nivel + j * BYTES_POR_LINHA, curtas,
                                               p - ((j * filhos) << bits), &antes);
        saida[k] = static_cast<int>(p - antes + (i << bits));
    }
}

/* The bit of the (b+1)-th set one of each byte, for b below its count. */
struct bits_de_posto {
    std::uint8_t bit[256][8];
};
static constexpr bits_de_posto monta_bits_de_posto()
{
    bits_de_posto t{};
    for (int x = 0; x < 256; x++)
        for (int b = 0, posto = 0; b < 8; b++)
            if ((x >> b) & 1)
                t.bit[x][posto++] = static_cast<std::uint8_t>(b);
    return t;
}
static constexpr bits_de_posto BITS_DE_POSTO = monta_bits_de_posto();

/* The bit of x that is its (r+1)-th set one, r below their count: the byte where the running count
 * of set bits passes r, then that byte's bit. */
static std::uint32_t bit_de_posto(std::uint64_t x, std::uint32_t r)
{
    const std::uint64_t uns = 0x0101010101010101ULL;
    std::uint64_t b = x - ((x >> 1) & 0x5555555555555555ULL);
    b = (b & 0x3333333333333333ULL) + ((b >> 2) & 0x3333333333333333ULL);
    b = (b + (b >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    const std::uint64_t somas = b * uns; /* byte k: the set bits of bytes 0 .. k */
    /* Sums are at most 64, so (sum | 0x80) - (r + 1) keeps its high bit exactly when sum > r. */
    const std::uint64_t passa =
        ((somas | 0x8080808080808080ULL) - (r + 1) * uns) & 0x8080808080808080ULL;
    const int byte = __builtin_ctzll(passa) / 8;
    r -= static_cast<std::uint32_t>(((somas << 8) >> (8 * byte)) & 0xFF);
    return 8 * static_cast<std::uint32_t>(byte) + BITS_DE_POSTO.bit[(x >> (8 * byte)) & 0xFF][r];
}

/* The same draws as sorteia_no_resultado, through lines of the positions not yet drawn. The ranks
 * are drawn first (each rand call orders the memory accesses around it); then each draw steps down
 * one level at a time from the top, so that the steps of different draws overlap. false if the
 * lines cannot be had. */
static bool sorteia_em_linhas(const conjunto_t *c, int n, conjunto_t *sub)
{
    linhas l;
    if (!abre_linhas(static_cast<std::size_t>(c->card), &l))
        return false;
    int *saida = sub->v;
    for (int k = 0; k < n; k++)
        saida[k] = posicao_aleatoria(c->card - k);
    /* A copy for each width of counts, each with its widths known. */
    for (int nivel = l.niveis - 1; nivel >= 0; nivel--) {
        if (nivel < NIVEIS_CURTOS)
            desce(&l, nivel, true, saida, n);
        else
            desce(&l, nivel, false, saida, n);
    }
    for (int k = 0; k < n; k++) {
        const auto p = static_cast<std::uint32_t>(saida[k]);
        const std::uint32_t bit = bit_de_posto(l.livres[p / 64], p % 64);
        l.livres[p / 64] &= ~(std::uint64_t{1} << bit);
        saida[k] = c->v[p - p % 64 + bit];
    }
    std::free(l.bloco);
    sub->card = n;
    return true;
}

/* ---- The operations: record, membership and copy ---- */

conjunto_t *cria_cjt(int max)
{
    if (max < 0 || static_cast<std::size_t>(max) > SIZE_MAX / sizeof(int))
        return nullptr;
    auto *c = static_cast<conjunto_t *>(std::malloc(sizeof(conjunto_t)));
    /* One slot at least: malloc(0) may return NULL, which is no failure. */
    const std::size_t slots = max > 0 ? static_cast<std::size_t>(max) : 1;
    auto *v = c == nullptr ? nullptr : static_cast<int *>(std::malloc(slots * sizeof(int)));
    if (v == nullptr) {
        std::free(c);
        return nullptr;
    }
    *c = conjunto_t{max, 0, 0, v};
    return c;
}

conjunto_t *destroi_cjt(conjunto_t *c)
{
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
    if (!tem(c, elemento))
        c->v[c->card++] = elemento;
    return 1;
}

int retira_cjt(conjunto_t *c, int elemento)
{
    assert(valido(c));
    const int pos = primeiro_igual(c->v, c->card, elemento);
    if (pos != -1)
        fecha_lacuna(c, pos);
    return pos != -1;
}

conjunto_t *copia_cjt(conjunto_t *c)
{
    assert(valido(c));
    conjunto_t *copia = cria_cjt(c->max);
    if (copia == nullptr)
        return nullptr;
    std::memcpy(copia->v, c->v, static_cast<std::size_t>(c->card) * sizeof(int));
    copia->card = c->card;
    return copia;
}

/* Appends to c, as insere_cjt would, the values of v[0..n-1] that it lacks until it is full,
 * looking each up in ix, which sees each one put; false if ix gave up. */
template <class Indice> static bool poe_pelo_indice(conjunto_t *c, const int *v, int n, Indice *ix)
{
    int *saida = c->v;
    const int max = c->max;
    int card = 0;
    for (int i = 0; i < n && card < max; i++) {
        const int posto = poe(ix, v[i]);
        if (posto == -1)
            return false;
        saida[card] = v[i];
        card += posto;
    }
    c->card = card;
    return true;
}

conjunto_t *cria_de_vetor_cjt(int max, const int *v, int n)
{
    assert(n <= 0 || v != nullptr);
    conjunto_t *c = cria_cjt(max);
    if (c == nullptr || n <= 0)
        return c;
    bool feito = false;
    if (menor_de(n, max) >= VETOR_EM_TABELA_DESDE) {
        tabela t;
        if (abre(&t, static_cast<std::size_t>(menor_de(n, max)))) {
            feito = poe_pelo_indice(c, v, n, &t);
            std::free(t.casas);
        }
        ordenado o;
        if (!feito && abre(&o, v, static_cast<std::size_t>(n), nullptr, 0, true)) {
            feito = poe_pelo_indice(c, v, n, &o);
            std::free(o.valores);
        }
    }
    for (int i = 0; !feito && i < n && c->card < max; i++)
        if (!tem(c, v[i]))
            c->v[c->card++] = v[i];
    return c;
}

/* ---- The operations: sorted printing ---- */

/* Weak, so that a program with a troca of its own links against the archive as well as the shared
 * library and calls its own; the library never calls it. */
__attribute__((weak)) void troca(int *a, int *b)
{
    const int temp = *a;
    *a = *b;
    *b = temp;
}

/* Writes the n values of v, within f, to para in ascending order through a bit each of their range;
 * false if the bits cannot be had or a value is there twice (the array of a set that a program
 * filled itself). */
static bool ordena_nos_bits(const int *v, int n, faixa f, int *para)
{
    bits_de_valores b;
    if (!abre(&b, f))
        return false;
    int distintos = 0;
    for (int i = 0; i < n; i++)
        distintos += poe(&b, v[i]);
    const auto palavras = static_cast<std::size_t>(b.largura / 64 + 1);
    for (std::size_t p = 0; p < palavras && distintos == n; p++) {
        std::uint64_t presentes = ~b.palavras[p];
        const std::uint32_t base = b.menor + static_cast<std::uint32_t>(64 * p);
        for (; presentes != 0; presentes &= presentes - 1)
            *para++ =
                static_cast<int>(base + static_cast<std::uint32_t>(__builtin_ctzll(presentes)));
    }
    std::free(b.palavras);
    return distintos == n;
}

/* The sorted copy of a set of ORDENA_POR_DIGITOS_DESDE elements or more: by the bits of its range
 * where that is short, else a radix sort, else a heap sort. Out of line, so that the short sets'
 * way stays short. */
__attribute__((noinline)) static conjunto_t *ordena_grande(const conjunto_t *c)
{
    conjunto_t *ord = cria_cjt(c->max);
    if (ord == nullptr)
        return nullptr;
    const auto n = static_cast<std::size_t>(c->card);
    ord->card = c->card;
    faixa f = {0, 0};
    if (c->card >= ORDENA_NOS_BITS_DESDE &&
        faixa_curta(c->v, c->card, nullptr, 0, ORDENA_NOS_BITS_ATE * n, &f) &&
        ordena_nos_bits(c->v, c->card, f, ord->v))
        return ord;
    auto *aux = static_cast<int *>(rascunho(n, sizeof(int)));
    if (aux != nullptr) {
        ordena_por_digitos(c->v, n, ord->v, aux);
        std::free(aux);
        return ord;
    }
    std::memcpy(ord->v, c->v, n * sizeof(int));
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

/* The decimal digits of x at p, after a '-' where negative; how many chars. */
static int decimal(char *p, int x)
{
    char inverso[10];
    int k = 0;
    auto u = static_cast<unsigned>(x);
    u = x < 0 ? 0U - u : u;
    do {
        inverso[k++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    int n = 0;
    if (x < 0)
        p[n++] = '-';
    while (k > 0)
        p[n++] = inverso[--k];
    return n;
}

/* Writes the elements of ord, a sorted copy, to fluxo as imprime_cjt and escreve_cjt both write a
 * set, and releases it: 1 when every byte was written, 0 at the first write that fails, writing
 * nothing after it. Only that write sets errno, which the free of the copy leaves as it is. */
static int escreve_ordenado(std::FILE *fluxo, conjunto_t *ord)
{
    char texto[BYTES_POR_ESCRITA];
    std::size_t usados = 0;
    int escrito = 1;
    for (int i = 0; escrito == 1 && i < ord->card; i++) {
        usados += static_cast<std::size_t>(decimal(texto + usados, ord->v[i]));
        texto[usados++] = i < ord->card - 1 ? ' ' : '\n';
        /* Room kept for the longest number, "-2147483648", and its separator. */
        if (usados + 12 > sizeof texto || i == ord->card - 1) {
            escrito = std::fwrite(texto, 1, usados, fluxo) == usados ? 1 : 0;
            usados = 0;
        }
    }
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

int escreve_cjt(std::FILE *fluxo, conjunto_t *c)
{
    assert(valido(c) && fluxo != nullptr);
    if (vazio_cjt(c))
        return std::fputs("Conjunto vazio.\n", fluxo) >= 0 ? 1 : 0;
    conjunto_t *ord = ordena_cjt(c);
    return ord != nullptr ? escreve_ordenado(fluxo, ord) : 0;
}

/* ---- The operations: relations and algebra ---- */

/* The first of the positions i .. fim-1 of c1 whose value c2 lacks, or fim. */
static int primeiro_ausente(const conjunto_t *c1, int i, int fim, const conjunto_t *c2)
{
    while (i < fim && tem(c2, c1->v[i]))
        i++;
    return i;
}

/* Out of line: sao_iguais_cjt jumps to it past its test of the sizes. */
__attribute__((noinline)) int contido_cjt(conjunto_t *c1, conjunto_t *c2)
{
    assert(valido(c1) && valido(c2));
    /* Distinct elements: more of them cannot all be in c2. */
    if (c1->card > c2->card)
        return 0;
    if (!indice_compensa(c1, c2, INDICE_RELACOES_DESDE))
        return primeiro_ausente(c1, 0, c1->card, c2) == c1->card;
    const int i = primeiro_ausente(c1, 0, BUSCAS_ANTES_DO_INDICE, c2);
    if (i < BUSCAS_ANTES_DO_INDICE)
        return 0;
    int nenhum = 0;
    const int fim = pelo_indice<true>(c1, i, c2, 1, nullptr, &nenhum);
    return (fim == -1 ? primeiro_ausente(c1, i, c1->card, c2) : fim) == c1->card;
}

int sao_iguais_cjt(conjunto_t *c1, conjunto_t *c2)
{
    assert(valido(c1) && valido(c2));
    return c1->card == c2->card ? contido_cjt(c1, c2) : 0;
}

/* A new set of capacity c1->max with the elements of c1, in its order, whose membership in c2 is
 * em_c2. */
static conjunto_t *filtra(conjunto_t *c1, conjunto_t *c2, int em_c2)
{
    assert(valido(c1) && valido(c2));
    conjunto_t *r = cria_cjt(c1->max);
    if (r == nullptr)
        return nullptr;
    if (indice_compensa(c1, c2, INDICE_FILTROS_DESDE) &&
        pelo_indice<false>(c1, 0, c2, em_c2, r->v, &r->card) != -1)
        return r;
    /* Each written either way, kept by the count: no branch on the answer. */
    r->card = 0;
    for (int i = 0; i < c1->card; i++) {
        r->v[r->card] = c1->v[i];
        r->card += static_cast<int>(tem(c2, c1->v[i])) == em_c2;
    }
    return r;
}

conjunto_t *diferenca_cjt(conjunto_t *c1, conjunto_t *c2) { return filtra(c1, c2, 0); }

conjunto_t *interseccao_cjt(conjunto_t *c1, conjunto_t *c2) { return filtra(c1, c2, 1); }

conjunto_t *uniao_cjt(conjunto_t *c1, conjunto_t *c2)
{
    assert(valido(c1) && valido(c2));
    conjunto_t *feita = nullptr;
    if (indice_compensa(c1, c2, INDICE_UNIAO_DESDE) && uniao_pelo_indice(c1, c2, &feita))
        return feita;
    return turnos_de(c1, c2).ambos <= UNIAO_CURTA_ATE ? uniao_com_curto(c1, c2)
                                                      : uniao_por_buscas(c1, c2);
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
    /* The cursor moves on past the end, but not past INT_MAX. */
    if (c->ptr < INT_MAX)
        c->ptr++;
    return entregou;
}

int retira_um_elemento_cjt(conjunto_t *c)
{
    assert(valido(c));
    if (c->card == 0)
        return 0;
    const int aleat = posicao_aleatoria(c->card);
    const int retirar = c->v[aleat];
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
    if (c->card < SORTEIO_EM_LINHAS_DESDE || !sorteia_em_linhas(c, n, sub))
        sorteia_no_resultado(c, n, sub);
    return sub;
}

/* ---- The operations: release ---- */

const char *versao_cjt() { return CONJUNTO_VERSION_STRING; }
