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
 * - the scans, 16 elements a step with SSE2 and fewer gathered into one mask (primeiro_igual): the
 *   operations on one element, and every whole-set operation below its index's size or where no
 *   scratch can be had;
 * - the short sort, by ranks with SSE2 or by insertion (ordena_curto): the sorted copy below
 *   ORDENA_POR_DIGITOS_DESDE; from there the radix sort, by bytes or digits of up to DIGITO_LARGO
 *   bits (ordena_por_digitos), also for the sorted index below, or a heap sort (ordena_por_monte)
 *   where its scratch cannot be had, or the bits of a short range (ordena_nos_bits);
 * - the indexes of values: a bit each of a short range (bits_de_valores), a hash table of 4-byte
 *   slots searched by SSE2 steps that keeps apart the few values whose search passes its window
 *   (tabela), or, where values built to collide fill those too, a sorted copy searched by halves
 *   (ordenado). The relations and the filters index c2 (indexa), the union the values that its
 *   turns place (the bits alone from BITS_..._DESDE, any index from INDICE_..._DESDE), and
 *   cria_de_vetor_cjt those that it places;
 * - the union's turn rule, which every way of the union walks: through an index of the values
 *   placed (uniao_pelo_indice), the short way (uniao_com_curto: a scan of the longer for each value
 *   of the shorter, the turns written from bits of those that repeat) and the scans
 *   (uniao_por_buscas);
 * - the subset's lines of counts over bit masks of the positions not yet drawn (sorteia_em_linhas)
 *   from SORTEIO_EM_LINHAS_DESDE elements; below that, or where they cannot be had, the draws in
 *   the result itself (sorteia_no_resultado);
 * - the printers' decimal text, handed to stdio BYTES_POR_ESCRITA at a time (escreve_ordenado). */

#include "lib_conjunto.h"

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
/* The sorted copy takes a bit each of a range of fewer values than ORDENA_NOS_BITS_ATE per element
 * where the radix sort would make two passes, or count ORDENA_NOS_BITS_CONTAGENS values or more per
 * element in one: its counts then cost more. Below ORDENA_NOS_BITS_DESDE elements the range is the
 * span of the keys' differing bits, which the radix sort finds anyway; from there a pass of its own
 * finds the values' range, also where their keys differ in a high bit. */
constexpr std::uint64_t ORDENA_NOS_BITS_ATE = 12;
constexpr int ORDENA_NOS_BITS_DESDE = 4096;
constexpr std::uint64_t ORDENA_NOS_BITS_CONTAGENS = 3;
/* An index of values pays for two sets when card1 card2 >= k (card1 + card2), k each operation's
 * own: the costlier its scans, the lower. INDICE_..._DESDE for any index, BITS_..._DESDE for the
 * bits of a short range alone, which cost less to open than a table (the filters' and relations'
 * of c2, the union's of both); each k at least 11, so that two sets of 21 elements, the driver's
 * largest, take no scratch. */
constexpr long long INDICE_UNIAO_DESDE = 32;
constexpr long long INDICE_FILTROS_DESDE = 28;
constexpr long long INDICE_RELACOES_DESDE = 32;
constexpr long long BITS_FILTROS_DESDE = 16;
constexpr long long BITS_UNIAO_DESDE = 12;
constexpr long long BITS_RELACOES_DESDE = 16;
/* The union's short way, for a shorter operand of at most this many: of every union that the table
 * does not pay for, as card1 card2 >= k (card1 + card2) once the shorter has 2k. */
constexpr int UNIAO_CURTA_ATE = 2 * INDICE_UNIAO_DESDE;
/* The union's index is for its turns less one in this many: with their marks, 8 bytes a turn. */
constexpr std::size_t FORA_DO_INDICE_UM_EM = 8;
/* Inclusion scans c2 for this many of c1's elements before it builds an index: an early 0 costs
 * what a scan does, and each more scan half of c2 where c1 is contained. Fewer than any k above,
 * so that c1 has them where an index pays. */
constexpr int BUSCAS_ANTES_DO_INDICE = 1;
/* The subset draws through lines of counts from this many elements. */
constexpr int SORTEIO_EM_LINHAS_DESDE = 320;
/* The set from an array weighs m = min(n, max), VETOR_REPETIDO_PESA m where n >= 2m; from: */
constexpr long long VETOR_EM_BITS_DESDE = 36;    /* the bits of a short range pay for scans, */
constexpr long long VETOR_EM_TABELA_DESDE = 128; /* any index; */
constexpr long long VETOR_REPETIDO_PESA = 3;     /* as scans mispredict on repeats. */

/* A range of at most this many values per value takes a bit each: the table's 8 bytes. */
constexpr std::uint64_t BITS_POR_VALOR = 64;
/* A table's home slots for each value: its searches stay short. */
constexpr std::uint64_t CASAS_POR_VALOR = 2;
/* The fewest home slots: a table of a few values stays sparse for a few hundred bytes. */
constexpr std::uint64_t CASAS_AO_MENOS = 64;
/* A search gives up after this many slots, which only values built to collide fill. */
constexpr int BUSCA_NA_TABELA_ATE = 64;
/* Values a table keeps apart where their search gives up: a few that collide cost no more. */
constexpr int APARTADOS_ATE = 32;
/* Below this many homes a table fills slot by slot: a load over a slot just written waits. */
constexpr std::size_t PASSOS_APOS_GUARDAR_DESDE_CASAS = 256;
static_assert(BUSCA_NA_TABELA_ATE % 8 == 0, "a search of 4 or 8 slots a step ends at a step's end");
/* Slots past the homes, which the searches from the last homes read. */
constexpr std::size_t ALEM_DAS_CASAS = BUSCA_NA_TABELA_ATE;
/* The multiplicative hash's odd constant, 2^64 over the golden ratio. */
constexpr std::uint64_t ESPALHA = 0x9E3779B97F4A7C15ULL;
/* A free slot: any byte repeated, so that one memset frees a block of slots. */
constexpr std::uint32_t VAZIO = 0xA5A5A5A5U;
constexpr unsigned char BYTE_VAZIO = VAZIO & 0xFFU;
static_assert(VAZIO == 0x01010101U * BYTE_VAZIO, "VAZIO is one byte repeated, which memset writes");
/* The printers hand stdio the text of a set this many bytes at a time. */
constexpr std::size_t BYTES_POR_ESCRITA = 4096;
constexpr int texto_de(long long x)
{
    return x <= -10 || x >= 10 ? 1 + texto_de(x / 10) : x < 0 ? 2 : 1;
}
/* A number's room in the printers' text: the longest, INT_MIN's (texto_de: the chars of x's
 * decimal text), and the separator after it. */
constexpr std::size_t BYTES_POR_NUMERO = texto_de(INT_MIN) + 1;

/* The subset's lines of counts, each a cache line: FILHOS_CURTOS counts of 16 bits on the
 * NIVEIS_CURTOS lowest levels, FILHOS_LONGOS of 32 bits above; a line of level 0 counts 32 blocks
 * of 64 positions, 2^BITS_DOS_GRUPOS; NIVEIS_ATE levels reach INT_MAX positions. */
constexpr std::size_t BYTES_POR_LINHA = 64;
constexpr int FILHOS_CURTOS = 32;
constexpr int FILHOS_LONGOS = 16;
constexpr int BITS_DOS_GRUPOS = 11;
constexpr int NIVEIS_CURTOS = 2;
constexpr int NIVEIS_ATE = 6;
/* A 16-bit count is kept with this bit flipped, so that signed compares of its lanes order it. */
constexpr std::uint32_t VIES_DAS_CONTAS_CURTAS = 0x8000;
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
    /* Lane k of the sum is the sum of a<k>'s lanes; the last elements, fewer than four, go against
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
 * program filled itself), para then holding some of them. */
static bool ordena_por_posto(const int *de, int n, int *para)
{
    /* Distinct values take the ranks 0 .. n-1 once each; equal ones, less. */
    long long soma = 0;
    for (int i = 0; i < n; i += 4) {
        const int k = menor_de(n - i, 4);
        int x[4]; /* a lane for each element, the last repeated past n */
        int posto[4];
        for (int pista = 0; pista < 4; pista++)
            x[pista] = de[i + menor_de(pista, k - 1)];
        conta_abaixo(de, n, x, posto);
        for (int pista = 0; pista < k; pista++) {
            para[posto[pista]] = x[pista];
            soma += posto[pista];
        }
    }
    return soma == static_cast<long long>(n) * (n - 1) / 2;
}

#endif

/* Sorts the n elements of de, fewer than ORDENA_POR_DIGITOS_DESDE, into para: with SSE2 by ranks,
 * else by insertion. */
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
    if (static_cast<std::uint64_t>(largos) * ((std::uint64_t{1} << largura) + itens) >=
        static_cast<std::uint64_t>(bytes) * (256 + itens))
        return bytes;
    for (int k = 0; k < largos; k++)
        d[k] = {baixo + k * largura, largura};
    return largos;
}

/* The bits in which the keys of the n values of v differ. */
static std::uint32_t diferem_de(const int *v, std::size_t n)
{
    std::uint32_t algum = 0;
    std::uint32_t todos = ~0U;
    for (std::size_t i = 0; i < n; i++) {
        algum |= chave(v[i]);
        todos &= chave(v[i]);
    }
    return algum ^ todos;
}

/* Sorts the n values of v (equal ones allowed) into para by the radix sort's passes over the digits
 * d[0 .. passos-1], which digitos_de gave; aux holds n, and may be v. */
static void espalha_passos(const int *v, std::size_t n, const digito *d, int passos, int *para,
                           int *aux)
{
    /* With no pass, a copy; where v is aux itself, the first pass reads a copy in para as it
     * writes aux. */
    if (passos == 0 || (v == aux && passos % 2 == 0)) {
        std::memcpy(para, v, n * sizeof(int));
        v = para;
    }
    /* The passes go back and forth between aux and para, the last into para. */
    int *destino = passos % 2 == 1 ? para : aux;
    for (int p = 0; p < passos; p++) {
        espalha_por_digito(v, n, d[p], destino);
        v = destino;
        destino = destino == para ? aux : para;
    }
}

/* Sorts the n values of v (equal ones allowed) into para by a radix sort, a pass for each digit in
 * which their keys differ; aux holds n, and may be v. */
static void ordena_por_digitos(const int *v, std::size_t n, int *para, int *aux)
{
    digito d[4];
    espalha_passos(v, n, d, digitos_de(diferem_de(v, n), n, d), para, aux);
}

/* Heap sort, in place, where the radix sort's scratch cannot be had: v[n/2-1] down to v[0] sink
 * into the heap below them; then the top goes past the heap's end, whose last element sinks from
 * the top. Out of line, so that the sorted copy's way stays short. */
__attribute__((noinline)) static void ordena_por_monte(int *v, int n)
{
    for (int inicio = n / 2, fim = n; fim > 1;) {
        const bool monta = inicio > 0;
        const int x = monta ? v[--inicio] : v[--fim];
        if (!monta)
            v[fim] = v[0];
        int raiz = inicio;
        for (int filho = 0; raiz < fim / 2; raiz = filho) {
            filho = 2 * raiz + 1;
            filho += filho + 1 < fim && v[filho + 1] > v[filho] ? 1 : 0;
            if (x >= v[filho])
                break;
            v[raiz] = v[filho];
        }
        v[raiz] = x;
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

/* Whether two of the n values of v, among the three looked at, are limite or more apart: their
 * range is then no shorter, found before any pass over the values. */
static bool longe(const int *v, int n, std::uint64_t limite)
{
    const auto distancia = [v](int j) {
        const std::int64_t d = static_cast<std::int64_t>(v[j]) - v[0];
        return static_cast<std::uint64_t>(d < 0 ? -d : d);
    };
    return n > 0 && (distancia(n / 2) >= limite || distancia(n - 1) >= limite);
}

/* Whether the n1 values of v1 and the n2 of v2, n1 + n2 > 0, span fewer than limite, and their
 * range f if so. */
static bool faixa_curta(const int *v1, int n1, const int *v2, int n2, std::uint64_t limite,
                        faixa *f)
{
    if (longe(v1, n1, limite) || longe(v2, n2, limite))
        return false;
    const int primeiro = n1 > 0 ? v1[0] : v2[0];
    *f = faixa_de(v1, n1, {primeiro, primeiro});
    if (n2 > 0)
        *f = faixa_de(v2, n2, *f);
    return largura_de(*f) < limite;
}

/* Some distinct values, for whether a value is among them (acha: 1 or 0; acha_provavel the same,
 * for where a hit is likely) and to put values in (poe: 1 if it was not there, 0 if it was); a
 * table's poe answers -1 where it gives up. Three kinds, each with its own poe and acha, so that
 * the loops that use one are compiled for it. */

/* A bit each of a short range: bit i stands for menor + i, clear while that value is there; one bit
 * more past the range, always set, answers every value outside it. Set bits start it, so that the
 * block is not taken for a calloc. */
struct bits_de_valores {
    std::uint64_t *palavras;
    std::uint32_t menor;
    std::uint64_t largura;
};

/* The words that hold b's bits: those of its range and the one past it. */
static std::size_t palavras_de(const bits_de_valores *b) { return b->largura / 64 + 1; }

/* No value of the range f; false if the bits cannot be had. */
static bool abre(bits_de_valores *b, faixa f)
{
    b->largura = largura_de(f) + 1;
    b->palavras = static_cast<std::uint64_t *>(rascunho(palavras_de(b), 8));
    if (b->palavras == nullptr)
        return false;
    std::memset(b->palavras, 0xFF, palavras_de(b) * 8);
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
 * wraps, each VAZIO or a value. A value is in the first slot from its home that holds it or is
 * free, if that is among BUSCA_NA_TABELA_ATE from the home; VAZIO itself, and a value whose search
 * finds none there, is kept apart, among at most APARTADOS_ATE slots after those. */
struct tabela {
    std::uint32_t *casas;
    std::size_t n_casas;
    std::uint32_t *aparte;
    int n_aparte;
};

/* An empty table for n values; false if it cannot be had. */
static bool abre(tabela *tb, std::size_t n)
{
    const std::uint64_t casas =
        n * CASAS_POR_VALOR > CASAS_AO_MENOS ? n * CASAS_POR_VALOR : CASAS_AO_MENOS;
    /* Past 2^32 homes the hash's 32 bits could not spread the values, and where size_t is narrower
     * the slots may not fit in it. */
    if (n > (std::uint64_t{1} << 32) / CASAS_POR_VALOR ||
        casas > SIZE_MAX - ALEM_DAS_CASAS - APARTADOS_ATE)
        return false;
    tb->n_casas = static_cast<std::size_t>(casas);
    const std::size_t vagas = tb->n_casas + ALEM_DAS_CASAS;
    tb->casas = static_cast<std::uint32_t *>(rascunho(vagas + APARTADOS_ATE, 4));
    if (tb->casas == nullptr)
        return false;
    std::memset(tb->casas, BYTE_VAZIO, vagas * 4);
    tb->aparte = tb->casas + vagas;
    tb->n_aparte = 0;
    return true;
}

/* u's home slot: the high 32 bits of u's product with ESPALHA, scaled to the homes. */
static inline std::uint32_t *casa_de(const tabela *tb, std::uint32_t u)
{
    return tb->casas + ((((u * ESPALHA) >> 32) * tb->n_casas) >> 32);
}

/* The searches from the home of u, not VAZIO. procura: the first slot that holds u or is free, and
 * whether it holds u; NULL if none of the BUSCA_NA_TABELA_ATE slots is. acha_nas_casas: 1 if u is
 * there, 0 if not, -1 where procura gives NULL; acha_provavel_nas_casas the same, for where a hit
 * is likely. A value is in one slot alone with no free slot before it: where it is among the slots
 * that a step reads, it is their first stop. */
static inline std::uint32_t *procura_um_a_um(const tabela *tb, std::uint32_t u, bool *achou)
{
    std::uint32_t *p = casa_de(tb, u);
    for (int k = 0; k < BUSCA_NA_TABELA_ATE; k++)
        if (p[k] == u || p[k] == VAZIO) {
            *achou = p[k] == u;
            return p + k;
        }
    return nullptr;
}

#ifdef CONJUNTO_COM_SSE2
/* A bit for each of p[0..3] that equals x, in their order; two each for p[0..7]. */
static inline unsigned iguais_em_4(const std::uint32_t *p, __m128i x)
{
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(a, x))));
}
static inline unsigned iguais_em_8(const std::uint32_t *p, __m128i x)
{
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 4));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_packs_epi32(_mm_cmpeq_epi32(a, x), _mm_cmpeq_epi32(b, x))));
}
static inline __m128i livres() { return _mm_set1_epi32(static_cast<int>(VAZIO)); }

/* Four slots a step: an insertion's wider load would likelier overlap a store in flight. */
static inline std::uint32_t *procura(const tabela *tb, std::uint32_t u, bool *achou)
{
    std::uint32_t *p = casa_de(tb, u);
    const __m128i alvo = _mm_set1_epi32(static_cast<int>(u));
    for (int k = 0; k < BUSCA_NA_TABELA_ATE; k += 4) {
        const unsigned e_u = iguais_em_4(p + k, alvo);
        if (const unsigned para = e_u | iguais_em_4(p + k, livres()); para != 0) {
            *achou = e_u != 0;
            return p + k + __builtin_ctz(para);
        }
    }
    return nullptr;
}

/* Eight slots a step with one branch: a lookup follows no store. */
static inline int acha_nas_casas(const tabela *tb, std::uint32_t u)
{
    const std::uint32_t *p = casa_de(tb, u);
    const __m128i alvo = _mm_set1_epi32(static_cast<int>(u));
    for (int k = 0; k < BUSCA_NA_TABELA_ATE; k += 8)
        if (const unsigned e_u = iguais_em_8(p + k, alvo);
            (e_u | iguais_em_8(p + k, livres())) != 0)
            return e_u != 0 ? 1 : 0;
    return -1;
}

/* The same, its first branch on u's own slots. */
static inline int acha_provavel_nas_casas(const tabela *tb, std::uint32_t u)
{
    const std::uint32_t *p = casa_de(tb, u);
    const __m128i alvo = _mm_set1_epi32(static_cast<int>(u));
    for (int k = 0; k < BUSCA_NA_TABELA_ATE; k += 8)
        if (__builtin_expect(iguais_em_8(p + k, alvo) != 0, 1))
            return 1;
        else if (iguais_em_8(p + k, livres()) != 0)
            return 0;
    return -1;
}
#else
constexpr auto procura = procura_um_a_um;
static inline int acha_nas_casas(const tabela *tb, std::uint32_t u)
{
    bool achou = false;
    return procura_um_a_um(tb, u, &achou) == nullptr ? -1 : achou ? 1 : 0;
}
constexpr auto acha_provavel_nas_casas = acha_nas_casas;
#endif

/* Whether u is among the values kept apart. */
static int acha_aparte(const tabela *tb, std::uint32_t u)
{
    int k = 0;
    while (k < tb->n_aparte && tb->aparte[k] != u)
        k++;
    return k < tb->n_aparte ? 1 : 0;
}

/* poe of u among the values kept apart; -1, the table unchanged, if they are full. */
static int poe_aparte(tabela *tb, std::uint32_t u)
{
    if (acha_aparte(tb, u) == 1)
        return 0;
    if (tb->n_aparte == APARTADOS_ATE)
        return -1;
    tb->aparte[tb->n_aparte++] = u;
    return 1;
}

/* poe through the search Procura, or among the values kept apart where it gives up. */
template <std::uint32_t *(*Procura)(const tabela *, std::uint32_t, bool *)>
static inline int poe_por(tabela *tb, int x)
{
    const auto u = static_cast<std::uint32_t>(x);
    bool achou = false;
    std::uint32_t *onde = u == VAZIO ? nullptr : Procura(tb, u, &achou);
    if (onde == nullptr)
        return poe_aparte(tb, u);
    *onde = u; /* where it was found, the store changes nothing */
    return achou ? 0 : 1;
}
static inline int poe(tabela *tb, int x) { return poe_por<procura>(tb, x); }
static inline int poe_um_a_um(tabela *tb, int x) { return poe_por<procura_um_a_um>(tb, x); }

#ifdef CONJUNTO_COM_SSE2
/* poe out of line, for the code generator: the unrolled fill below keeps one call a copy. */
__attribute__((noinline)) static int poe_fora_de_linha(tabela *tb, int x) { return poe(tb, x); }

/* poe of an x that the table lacks: the first free slot among the four from its home takes nearly
 * every value, with no look for x itself. */
static inline int poe_ausente(tabela *tb, int x)
{
    const auto u = static_cast<std::uint32_t>(x);
    if (u != VAZIO) {
        std::uint32_t *p = casa_de(tb, u);
        const unsigned vagas = iguais_em_4(p, livres());
        if (__builtin_expect(vagas != 0, 1)) {
            p[__builtin_ctz(vagas)] = u;
            return 1;
        }
    }
    return poe_fora_de_linha(tb, x);
}
#else
constexpr int (*poe_ausente)(tabela *, int) = poe;
#endif

/* acha through the search NasCasas; a table's lookups never give up, as a value that its homes do
 * not answer for is kept apart. */
template <int (*NasCasas)(const tabela *, std::uint32_t)>
static inline int acha_por(const tabela *tb, int x)
{
    const auto u = static_cast<std::uint32_t>(x);
    const int esta = u == VAZIO ? -1 : NasCasas(tb, u);
    return esta != -1 ? esta : acha_aparte(tb, u);
}
static inline int acha(const tabela *tb, int x) { return acha_por<acha_nas_casas>(tb, x); }
static inline int acha_provavel(const tabela *tb, int x)
{
    return acha_por<acha_provavel_nas_casas>(tb, x);
}
static inline int acha_provavel(const bits_de_valores *b, int x) { return acha(b, x); }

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

/* x any value; there are some. */
static inline int acha(const ordenado *o, int x)
{
    const std::size_t i = primeiro_nao_menor(o->valores, o->n, x);
    return i < o->n && o->valores[i] == x ? 1 : 0;
}

static inline int acha_provavel(const ordenado *o, int x) { return acha(o, x); }

/* One of the three, and which. */
enum class forma { bits, tabela, ordenado };
struct indice {
    forma f;
    bits_de_valores b;
    tabela tb;
    ordenado o;
};

static void fecha(indice *ix)
{
    std::free(ix->f == forma::bits     ? static_cast<void *>(ix->b.palavras)
              : ix->f == forma::tabela ? static_cast<void *>(ix->tb.casas)
                                       : static_cast<void *>(ix->o.valores));
}

/* The bits of the range of the values of v1 and v2, where it spans at most BITS_POR_VALOR for each
 * of medida values; false if it does not or they cannot be had. */
static bool abre_bits(indice *ix, const int *v1, int n1, const int *v2, int n2, std::size_t medida)
{
    faixa f = {0, 0};
    ix->f = forma::bits;
    return n1 + n2 > 0 && faixa_curta(v1, n1, v2, n2, BITS_POR_VALOR * medida, &f) &&
           abre(&ix->b, f);
}

/* An empty index for the values of v1 and v2: their bits, else a table for medida values; false
 * if neither can be had. Out of line, as it was before abre_bits, for the code generator. */
__attribute__((noinline)) static bool abre_vazio(indice *ix, const int *v1, int n1, const int *v2,
                                                 int n2, std::size_t medida)
{
    if (abre_bits(ix, v1, n1, v2, n2, medida))
        return true;
    ix->f = forma::tabela;
    return abre(&ix->tb, medida);
}

/* Its sorted copy of the values of v1 and v2, with their marks where vistos, for where a table gave
 * up on them; false if it cannot be had. */
static bool abre_ordenado(indice *ix, const int *v1, int n1, const int *v2, int n2, bool vistos)
{
    ix->f = forma::ordenado;
    return abre(&ix->o, v1, static_cast<std::size_t>(n1), v2, static_cast<std::size_t>(n2), vistos);
}

/* An index of the values of c: the bits of their range, a table where one pays, or, where values
 * built to collide make the table give up, their sorted copy; false if none can be had, with
 * nothing allocated. A table given up half way is closed before the sorted copy is tried. */
static bool indexa(indice *ix, const conjunto_t *c, bool tabela_paga)
{
    const auto medida = static_cast<std::size_t>(c->card);
    if (tabela_paga ? !abre_vazio(ix, c->v, c->card, nullptr, 0, medida)
                    : !abre_bits(ix, c->v, c->card, nullptr, 0, medida))
        return tabela_paga && abre_ordenado(ix, c->v, c->card, nullptr, 0, false);
    /* Locals: the stores into the index could otherwise be taken to change c. */
    const int *v = c->v;
    const int n = c->card;
    int j = 0;
    if (ix->f == forma::bits) {
        for (; j < n; j++)
            poe(&ix->b, v[j]);
    } else if (ix->tb.n_casas >= PASSOS_APOS_GUARDAR_DESDE_CASAS) {
        /* Unrolled for the code generator: the next values' loads go ahead of the stores. */
#pragma GCC unroll 8
        for (; j < n; j++)
            if (poe_ausente(&ix->tb, v[j]) == -1)
                break;
    } else {
        while (j < n && poe_um_a_um(&ix->tb, v[j]) != -1)
            j++;
    }
    if (j == n)
        return true;
    fecha(ix);
    return abre_ordenado(ix, c->v, c->card, nullptr, 0, false);
}

/* anda(x) walks through x, an index of c2, whose lookups answer every value. Whether an index
 * could be had (if not, anda did not run); nothing is allocated on return. */
template <class Anda> static bool pelo_indice(const conjunto_t *c2, bool tabela_paga, Anda anda)
{
    indice ix = {};
    if (!indexa(&ix, c2, tabela_paga))
        return false;
    if (ix.f == forma::bits)
        anda(&ix.b);
    else if (ix.f == forma::tabela)
        anda(&ix.tb);
    else
        anda(&ix.o);
    fecha(&ix);
    return true;
}

/* The first of the positions i .. fim-1 of c1 whose value c2 lacks, or fim. */
static int primeiro_ausente(const conjunto_t *c1, int i, int fim, const conjunto_t *c2)
{
    while (i < fim && tem(c2, c1->v[i]))
        i++;
    return i;
}

/* The relation's walk: the first of c1's positions from i on whose value c2 lacks, card1 if none,
 * through an index of c2, or by scans where none can be had. Out of line, as each operation's
 * index: their scans keep no registers for it. */
__attribute__((noinline)) static int
primeiro_fora_pelo_indice(const conjunto_t *c1, int i, const conjunto_t *c2, bool tabela_paga)
{
    const int *v = c1->v;
    const int n = c1->card;
    const auto anda = [&](const auto *ix) {
        for (; i < n; i++) {
            const int esta = acha_provavel(ix, v[i]);
            if (esta != 1)
                return esta == 0; /* unused by pelo_indice, for the code generator */
        }
        return true;
    };
    return pelo_indice(c2, tabela_paga, anda) ? i : primeiro_ausente(c1, i, n, c2);
}

/* The filter through an index of c2: c1's elements whose membership in c2 is em, in c1's order,
 * into saida; how many, or -1 if no index could be had. */
__attribute__((noinline)) static int filtra_pelo_indice(const conjunto_t *c1, const conjunto_t *c2,
                                                        int em, int *saida, bool tabela_paga)
{
    /* Locals: the stores into saida could otherwise be taken to change c1. */
    const int *v = c1->v;
    const int n = c1->card;
    int feitos = -1;
    pelo_indice(c2, tabela_paga, [&](const auto *ix) {
        int f = 0;
        for (int i = 0; i < n; i++) {
            /* Written either way, kept by the count: no branch on the answer. */
            const int esta = acha(ix, v[i]);
            saida[f] = v[i];
            f += esta == em;
        }
        feitos = f;
        return true;
    });
    return feitos;
}

/* Whether indexes pay for c1 and c2, k being the operation's INDICE_..._DESDE or
 * BITS_FILTROS_DESDE: a scan of one set for each element of the other costs about card1 card2
 * compares, an index about card1 + card2 steps. */
static bool indice_compensa(const conjunto_t *c1, const conjunto_t *c2, long long k)
{
    const long long n1 = c1->card;
    const long long n2 = c2->card;
    return n1 > 0 && n2 > 0 && n1 * n2 >= k * (n1 + n2);
}

/* ---- The union's turns ---- */

/* The turn rule of the union: its turns take c1->v[0], c2->v[0], c1->v[1], c2->v[1], ... while both
 * have elements, ambos turns each, then the rest of the longer alone (with equal lengths, c1 counts
 * as the longer, and has no turn alone); a turn places its value unless an earlier turn placed it.
 * The ways below know what was placed by an index of it, or by scans. */
struct turnos {
    const conjunto_t *menor, *maior;
    int ambos;
};

static turnos turnos_de(const conjunto_t *c1, const conjunto_t *c2)
{
    const conjunto_t *menor = c1->card < c2->card ? c1 : c2;
    return {menor, menor == c1 ? c2 : c1, menor->card};
}

/* What a turn leaves where it places its value or not (p, 1 or 0): its mark, a byte each in the
 * turns' order, or its value at saida[feitos], written either way and kept by the count. */
static void anota(std::uint8_t *&m, long long /*feitos*/, int /*x*/, int p)
{
    *m++ = static_cast<std::uint8_t>(p);
}
static void anota(int *&saida, long long feitos, int x, int /*p*/) { saida[feitos] = x; }
/* The same into the tamanho slots of saida, a value past them into sobra. */
struct ate_o_fim {
    int *saida;
    long long tamanho;
    int sobra;
};
static void anota(ate_o_fim &a, long long feitos, int x, int /*p*/)
{
    *(feitos < a.tamanho ? a.saida + feitos : &a.sobra) = x;
}

/* Through ix, which sees each value put into it, each turn anotado into m; the union's size, or -1
 * if ix gave up: the caller then starts the turns again in another index. */
template <class Indice, class Marca>
static long long marca_turnos(const conjunto_t *c1, const conjunto_t *c2, Indice *ix, Marca m)
{
    const int *v1 = c1->v;
    const int *v2 = c2->v;
    const turnos q = turnos_de(c1, c2);
    long long feitos = 0;
    for (int t = 0; t < q.ambos; t++) {
        const int a = poe(ix, v1[t]);
        const int b = poe(ix, v2[t]);
        if (a == -1 || b == -1)
            return -1;
        anota(m, feitos, v1[t], a);
        feitos += a;
        anota(m, feitos, v2[t], b);
        feitos += b;
    }
    for (int t = q.ambos; t < q.maior->card; t++) {
        const int a = poe(ix, q.maior->v[t]);
        if (a == -1)
            return -1;
        anota(m, feitos, q.maior->v[t], a);
        feitos += a;
    }
    return feitos;
}

/* The marks of the turns read back, as an index that saw them: poe answers each turn's mark. */
struct marcados {
    const std::uint8_t *marcas;
};
static int poe(marcados *m, int /*x*/) { return *m->marcas++; }

/* Each turn's value into the empty uniao, which has room for the union, or NULL, unless a scan of
 * the union made so far finds it. */
static conjunto_t *poe_por_buscas(conjunto_t *uniao, const conjunto_t *c1, const conjunto_t *c2)
{
    const conjunto_t *const operandos[] = {c1, c2};
    const int fim = turnos_de(c1, c2).maior->card;
    for (int t = 0; uniao != nullptr && t < fim; t++)
        for (const conjunto_t *c : operandos)
            if (t < c->card && !tem(uniao, c->v[t]))
                uniao->v[uniao->card++] = c->v[t];
    return uniao;
}

/* The union where no scratch can be had: its size from a scan of c1 for each element of c2; then
 * poe_por_buscas. */
static conjunto_t *uniao_por_buscas(const conjunto_t *c1, const conjunto_t *c2)
{
    long long tamanho = c1->card;
    for (int j = 0; j < c2->card; j++)
        tamanho += !tem(c1, c2->v[j]);
    return poe_por_buscas(cria_para(c1, tamanho), c1, c2);
}

/* The union's size through the open index ix, each turn anotado into m, and from the first turn
 * again through the sorted copy where a table gives up; -1 if that cannot be had. ix is closed. */
template <class Marca>
static long long marca_pelo_indice(const conjunto_t *c1, const conjunto_t *c2, indice *ix, Marca m)
{
    long long tamanho = ix->f == forma::bits     ? marca_turnos(c1, c2, &ix->b, m)
                        : ix->f == forma::tabela ? marca_turnos(c1, c2, &ix->tb, m)
                                                 : marca_turnos(c1, c2, &ix->o, m);
    fecha(ix);
    if (tamanho == -1 && abre_ordenado(ix, c1->v, c1->card, c2->v, c2->card, true)) {
        tamanho = marca_turnos(c1, c2, &ix->o, m);
        fecha(ix);
    }
    return tamanho;
}

/* The union through an index of the values placed: the bits of both operands' range, else, where
 * tabela_paga, a table, or their sorted copy where values collide in it or the others cannot be
 * had; the bits or the table for the turns less one in FORA_DO_INDICE_UM_EM. Where c1's capacity
 * holds every turn, the values go straight into the union (by scans, where a table gives up and
 * no sorted copy can be had); else the turns are marked, and the marked ones copied once the union
 * is made with its size. false, with nothing allocated, if no index or marks can be had; else
 * *feita is the union, or NULL if its blocks could not be had. Out of line, as the walks through
 * an index: the short way keeps no registers for it. */
__attribute__((noinline)) static bool uniao_pelo_indice(const conjunto_t *c1, const conjunto_t *c2,
                                                        bool tabela_paga, conjunto_t **feita)
{
    const std::size_t turnos = static_cast<std::size_t>(c1->card) + c2->card;
    const std::size_t medida = turnos - turnos / FORA_DO_INDICE_UM_EM;
    indice ix = {};
    if (tabela_paga ? !abre_vazio(&ix, c1->v, c1->card, c2->v, c2->card, medida) &&
                          !abre_ordenado(&ix, c1->v, c1->card, c2->v, c2->card, true)
                    : !abre_bits(&ix, c1->v, c1->card, c2->v, c2->card, medida))
        return false;
    if (static_cast<std::size_t>(c1->max) >= turnos) {
        *feita = cria_cjt(c1->max);
        const long long tamanho =
            *feita == nullptr ? 0 : marca_pelo_indice(c1, c2, &ix, (*feita)->v);
        if (*feita == nullptr)
            fecha(&ix);
        else if (tamanho == -1)
            poe_por_buscas(*feita, c1, c2);
        else
            (*feita)->card = static_cast<int>(tamanho);
        return true;
    }
    auto *marcas = static_cast<std::uint8_t *>(rascunho(turnos, 1));
    const long long tamanho = marcas == nullptr ? -1 : marca_pelo_indice(c1, c2, &ix, marcas);
    if (marcas == nullptr)
        fecha(&ix);
    if (tamanho != -1) {
        *feita = cria_para(c1, tamanho);
        marcados lidos = {marcas};
        if (*feita != nullptr) {
            marca_turnos(c1, c2, &lidos, ate_o_fim{(*feita)->v, tamanho, 0});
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
 * written either way, stand for branches on the values. Inlined, for the code generator. */
__attribute__((always_inline)) static inline conjunto_t *uniao_com_curto(const conjunto_t *c1,
                                                                         const conjunto_t *c2)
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
        std::memcpy(saida + feitos, q.maior->v + desde,
                    static_cast<std::size_t>(fora[f] - desde) * sizeof(int));
        feitos += fora[f] - desde;
    }
    uniao->card = feitos;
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
 * position 64 k + b is free. A child of a line of level 0 is a block of 64 positions; of a line
 * above, a line of the level below. A line holds, for each child, the free positions before it,
 * and past its last child its whole count, which no rank reaches; 16-bit counts as vies keeps
 * them. */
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

/* The children of a line of 16-bit counts where curtas, else of 32-bit ones. */
static int filhos_de(bool curtas) { return curtas ? FILHOS_CURTOS : FILHOS_LONGOS; }

/* A 16-bit count as kept from its value, and its value from it as kept. */
static inline std::uint32_t vies(std::uint32_t x) { return x ^ VIES_DAS_CONTAS_CURTAS; }

/* Every one of the m > 0 positions free; false, with nothing allocated, if the scratch cannot be
 * had. */
static bool abre_linhas(std::size_t m, linhas *l)
{
    const std::size_t blocos = (m + 63) / 64;
    std::size_t quantas[NIVEIS_ATE];
    std::size_t total = 0;
    l->niveis = 0;
    for (std::size_t abaixo = blocos; l->niveis == 0 || abaixo > 1; l->niveis++) {
        const auto filhos = static_cast<std::size_t>(filhos_de(l->niveis < NIVEIS_CURTOS));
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
    l->livres = reinterpret_cast<std::uint64_t *>(linha + total * BYTES_POR_LINHA);
    std::memset(l->livres, 0xFF, blocos * 8);
    if (m % 64 != 0)
        l->livres[blocos - 1] = (std::uint64_t{1} << (m % 64)) - 1;
    for (int n = 0; n < l->niveis; linha += quantas[n++] * BYTES_POR_LINHA) {
        l->nivel[n] = linha;
        const bool curtas = n < NIVEIS_CURTOS;
        const auto filhos = static_cast<std::size_t>(filhos_de(curtas));
        const std::uint64_t por_filho = std::uint64_t{1} << bits_do_filho(n);
        for (std::size_t k = 0; k < quantas[n] * filhos; k++) {
            /* Child k % filhos of line k / filhos: the line's positions below m before it. */
            const std::uint64_t na_linha =
                m > (k - k % filhos) * por_filho ? m - (k - k % filhos) * por_filho : 0;
            const auto antes = static_cast<std::uint32_t>(
                k % filhos * por_filho < na_linha ? k % filhos * por_filho : na_linha);
            if (curtas)
                reinterpret_cast<std::uint16_t *>(linha)[k] =
                    static_cast<std::uint16_t>(vies(antes));
            else
                reinterpret_cast<std::uint32_t *>(linha)[k] = antes;
        }
    }
    return true;
}

/* The steps of the n draws of saida through a line of counts, of 16 bits where curtas, else of 32,
 * whose children hold 2^bits positions each: the draw of rank r among the line's free positions
 * goes to the last child whose count is at most r, and one is taken off each count after that
 * child; its rank becomes that among the free positions of the line's children, from the first
 * child's first. The top line, which every draw goes through, takes them all at once (with SSE2, in
 * registers). */
#ifdef CONJUNTO_COM_SSE2
__attribute__((always_inline)) static inline void desce_na_linha(void *linha, bool curtas, int bits,
                                                                 int *saida, int n)
{
    auto *p = static_cast<__m128i *>(linha);
    __m128i q[4] = {_mm_load_si128(p), _mm_load_si128(p + 1), _mm_load_si128(p + 2),
                    _mm_load_si128(p + 3)};
    for (int d = 0; d < n; d++) {
        const auto r = static_cast<std::uint32_t>(saida[d]);
        alignas(16) unsigned char antiga[BYTES_POR_LINHA];
        __m128i depois[4]; /* -1 in the lanes after the child, 0 up to it */
        /* Unrolled for the code generator, which -O2 would leave a loop over memory. */
#pragma GCC unroll 4
        for (int k = 0; k < 4; k++) {
            _mm_store_si128(reinterpret_cast<__m128i *>(antiga) + k, q[k]);
            depois[k] = curtas ? _mm_cmpgt_epi16(q[k], _mm_set1_epi16(static_cast<short>(vies(r))))
                               : _mm_cmpgt_epi32(q[k], _mm_set1_epi32(static_cast<int>(r)));
            q[k] = curtas ? _mm_add_epi16(q[k], depois[k]) : _mm_add_epi32(q[k], depois[k]);
        }
        const auto baixos = static_cast<std::uint32_t>(
            _mm_movemask_epi8(curtas ? _mm_packs_epi16(depois[0], depois[1])
                                     : _mm_packs_epi16(_mm_packs_epi32(depois[0], depois[1]),
                                                       _mm_packs_epi32(depois[2], depois[3]))));
        const std::uint64_t altos = curtas ? static_cast<std::uint32_t>(_mm_movemask_epi8(
                                                 _mm_packs_epi16(depois[2], depois[3])))
                                           : 0;
        /* Lane 0 holds 0: the child is the lane before the first after it, or the last. */
        const auto i = static_cast<std::uint32_t>(
            __builtin_ctzll(baixos | altos << 16 | std::uint64_t{1} << filhos_de(curtas)) - 1);
        std::uint32_t antes = 0;
        std::memcpy(&antes, antiga + std::size_t{curtas ? 2U : 4U} * i, curtas ? 2 : 4);
        saida[d] = static_cast<int>((i << bits) + r - (curtas ? vies(antes) : antes));
    }
    for (int k = 0; k < 4; k++)
        _mm_store_si128(p + k, q[k]);
}
#else
__attribute__((always_inline)) static inline void desce_na_linha(void *linha, bool curtas, int bits,
                                                                 int *saida, int n)
{
    const auto conta = [linha, curtas](int j) {
        return curtas ? vies(static_cast<std::uint16_t *>(linha)[j])
                      : static_cast<std::uint32_t *>(linha)[j];
    };
    for (int d = 0; d < n; d++) {
        const auto r = static_cast<std::uint32_t>(saida[d]);
        std::uint32_t i = 0;
        for (int j = 1; j < filhos_de(curtas); j++)
            i += conta(j) <= r ? 1 : 0;
        const std::uint32_t antes = conta(static_cast<int>(i));
        for (int j = static_cast<int>(i) + 1; j < filhos_de(curtas); j++)
            curtas ? static_cast<std::uint16_t *>(linha)[j]--
                   : static_cast<std::uint32_t *>(linha)[j]--;
        saida[d] = static_cast<int>((i << bits) + r - antes);
    }
}
#endif

/* Each of the n draws of saida one level down. A draw at a level is the first position of its line
 * plus its rank among the line's free positions; the step gives it at the level below. */
__attribute__((always_inline)) static inline void desce(const linhas *l, int nivel, bool curtas,
                                                        int *saida, int n)
{
    const int bits = bits_do_filho(nivel);
    const auto filhos = static_cast<std::uint32_t>(filhos_de(curtas));
    auto *linhas_do_nivel = static_cast<unsigned char *>(l->nivel[nivel]);
    if (nivel == l->niveis - 1) {
        desce_na_linha(linhas_do_nivel, curtas, bits, saida, n);
        return;
    }
    for (int k = 0; k < n; k++) {
        const auto p = static_cast<std::uint32_t>(saida[k]);
        const std::uint32_t j = (p >> bits) / filhos;
        const std::uint32_t primeira = (j * filhos) << bits;
        auto posto = static_cast<int>(p - primeira);
        desce_na_linha(linhas_do_nivel + j * BYTES_POR_LINHA, curtas, bits, &posto, 1);
        saida[k] = static_cast<int>(primeira) + posto;
    }
}

/* The bit of the (b+1)-th set one of each byte, for b below its count. */
struct bits_de_posto {
    std::uint8_t bit[256][8];
};
static constexpr bits_de_posto monta_bits_de_posto()
{
    bits_de_posto montado{};
    for (int x = 0; x < 256; x++)
        for (int b = 0, posto = 0; b < 8; b++)
            if ((x >> b) & 1)
                montado.bit[x][posto++] = static_cast<std::uint8_t>(b);
    return montado;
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
 * one level at a time from the top, so that the steps of different draws overlap. false, sub
 * untouched, if the lines cannot be had. */
static bool sorteia_em_linhas(const conjunto_t *c, int n, conjunto_t *sub)
{
    linhas l;
    if (!abre_linhas(static_cast<std::size_t>(c->card), &l))
        return false;
    int *saida = sub->v;
    for (int k = 0; k < n; k++)
        saida[k] = posicao_aleatoria(c->card - k);
    /* A copy for each width of counts, each with its widths known. */
    for (int nivel = l.niveis - 1; nivel >= 0; nivel--)
        nivel < NIVEIS_CURTOS ? desce(&l, nivel, true, saida, n)
                              : desce(&l, nivel, false, saida, n);
    for (int k = 0; k < n; k++) {
        const auto p = static_cast<std::uint32_t>(saida[k]);
        const std::uint32_t bit = bit_de_posto(l.livres[p / 64], p % 64);
        l.livres[p / 64] &= ~(std::uint64_t{1} << bit);
        saida[k] = static_cast<int>(p - p % 64 + bit);
    }
    std::free(l.bloco);
    /* The elements in a loop of their own, whose loads, far apart in a large set, overlap. */
    for (int k = 0; k < n; k++)
        saida[k] = c->v[saida[k]];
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

/* insere_cjt of v[0..n-1] into c, empty, through ix, which sees each one put but one equal to the
 * one before (a search over the slot just written waits); false if ix gave up, c still empty. */
template <class Indice> static bool poe_pelo_indice(conjunto_t *c, const int *v, int n, Indice *ix)
{
    int *saida = c->v;
    const int max = c->max;
    int card = 0;
    for (int i = 0; i < n && card < max; i++) {
        if (i > 0 && v[i] == v[i - 1])
            continue;
        const int novo = poe(ix, v[i]);
        if (novo == -1)
            return false;
        saida[card] = v[i];
        card += novo;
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
    const int cabem = menor_de(n, max);
    const long long medida = n / 2 >= cabem ? VETOR_REPETIDO_PESA * cabem : cabem;
    if (medida >= VETOR_EM_BITS_DESDE) {
        indice ix;
        if (medida >= VETOR_EM_TABELA_DESDE ? abre_vazio(&ix, v, n, nullptr, 0, cabem)
                                            : abre_bits(&ix, v, n, nullptr, 0, cabem)) {
            feito = ix.f == forma::bits ? poe_pelo_indice(c, v, n, &ix.b)
                                        : poe_pelo_indice(c, v, n, &ix.tb);
            std::free(ix.f == forma::bits ? static_cast<void *>(ix.b.palavras) : ix.tb.casas);
        }
        if (!feito && ix.f == forma::tabela && abre_ordenado(&ix, v, n, nullptr, 0, true)) {
            feito = poe_pelo_indice(c, v, n, &ix.o);
            std::free(ix.o.valores);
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
 * false, para untouched, if the bits cannot be had or a value is there twice (an array that a
 * program filled itself). Out of line, for the code generator: one copy for both ways to it. */
__attribute__((noinline)) static bool ordena_nos_bits(const int *v, int n, faixa f, int *para)
{
    bits_de_valores b;
    if (!abre(&b, f))
        return false;
    int distintos = 0;
    for (int i = 0; i < n; i++)
        distintos += poe(&b, v[i]);
    for (std::size_t p = 0; p < palavras_de(&b) && distintos == n; p++) {
        std::uint64_t presentes = ~b.palavras[p];
        const std::uint32_t base = b.menor + static_cast<std::uint32_t>(64 * p);
        for (; presentes != 0; presentes &= presentes - 1)
            *para++ = static_cast<int>(base + static_cast<unsigned>(__builtin_ctzll(presentes)));
    }
    std::free(b.palavras);
    return distintos == n;
}

/* The sorted copy of a set of ORDENA_POR_DIGITOS_DESDE elements or more: by the bits of a short
 * range, else a radix sort, else a heap sort. Out of line, so that the short sets' way stays
 * short. */
__attribute__((noinline)) static conjunto_t *ordena_grande(const conjunto_t *c)
{
    conjunto_t *ord = cria_cjt(c->max);
    if (ord == nullptr)
        return nullptr;
    const auto n = static_cast<std::size_t>(c->card);
    ord->card = c->card;
    faixa f = {0, 0};
    digito d[4] = {};
    int passos = -1; /* the digits, where they were chosen */
    bool bits = c->card >= ORDENA_NOS_BITS_DESDE &&
                faixa_curta(c->v, c->card, nullptr, 0, ORDENA_NOS_BITS_ATE * n, &f);
    if (c->card < ORDENA_NOS_BITS_DESDE) {
        const std::uint32_t diferem = diferem_de(c->v, n);
        passos = digitos_de(diferem, n, d);
        const std::uint32_t vao = diferem == 0 ? 0 : ~0U >> __builtin_clz(diferem);
        const std::uint32_t base = chave(c->v[0]) & ~vao; /* the keys' span: base to base | vao */
        f = {static_cast<int>(base ^ 0x80000000U), static_cast<int>((base | vao) ^ 0x80000000U)};
        bits = vao < ORDENA_NOS_BITS_ATE * n &&
               (passos > 1 || (std::uint64_t{1} << d[0].largura) >= ORDENA_NOS_BITS_CONTAGENS * n);
    }
    if (bits && ordena_nos_bits(c->v, c->card, f, ord->v))
        return ord;
    auto *aux = static_cast<int *>(rascunho(n, sizeof(int)));
    if (aux != nullptr) {
        passos = passos < 0 ? digitos_de(diferem_de(c->v, n), n, d) : passos;
        espalha_passos(c->v, n, d, passos, ord->v, aux);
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
    char inverso[BYTES_POR_NUMERO];
    int k = 0;
    auto u = x < 0 ? 0U - static_cast<unsigned>(x) : static_cast<unsigned>(x);
    do {
        inverso[k++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    int n = x < 0 ? 1 : 0;
    p[0] = '-';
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
        if (usados + BYTES_POR_NUMERO > sizeof texto || i == ord->card - 1) {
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
    conjunto_t *ord = vazio_cjt(c) ? nullptr : ordena_cjt(c);
    if (ord != nullptr)
        escreve_ordenado(stdout, ord);
    else
        std::fputs(vazio_cjt(c) ? "Conjunto vazio.\n" : "Erro na alocacao do conjunto.", stdout);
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

/* Out of line: sao_iguais_cjt jumps to it past its test of the sizes. */
__attribute__((noinline)) int contido_cjt(conjunto_t *c1, conjunto_t *c2)
{
    assert(valido(c1) && valido(c2));
    /* Distinct elements: more of them cannot all be in c2. */
    if (c1->card > c2->card)
        return 0;
    /* Below a table, the bits of a short range of c2, which abre_bits finds; values that longe
     * finds far apart go to the scans with no call. */
    const bool tabela_paga = indice_compensa(c1, c2, INDICE_RELACOES_DESDE);
    if (!tabela_paga && (!indice_compensa(c1, c2, BITS_RELACOES_DESDE) ||
                         longe(c2->v, c2->card, BITS_POR_VALOR * c2->card)))
        return primeiro_ausente(c1, 0, c1->card, c2) == c1->card;
    const int i = primeiro_ausente(c1, 0, BUSCAS_ANTES_DO_INDICE, c2);
    if (i < BUSCAS_ANTES_DO_INDICE)
        return 0;
    return primeiro_fora_pelo_indice(c1, i, c2, tabela_paga) == c1->card;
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
    /* Below a table, the bits of a short range of c2, which abre_bits finds, where c1 holds 2k
     * too: the bits cost about card2 steps, less than the scans of a shorter c1 cost. */
    const bool tabela_paga = indice_compensa(c1, c2, INDICE_FILTROS_DESDE);
    int feitos = -1;
    if (tabela_paga ||
        (c1->card >= 2 * BITS_FILTROS_DESDE && indice_compensa(c1, c2, BITS_FILTROS_DESDE)))
        feitos = filtra_pelo_indice(c1, c2, em_c2, r->v, tabela_paga);
    if (feitos == -1) {
        /* The scans, each element written either way and kept by the count, as above. */
        feitos = 0;
        for (int i = 0; i < c1->card; i++) {
            r->v[feitos] = c1->v[i];
            feitos += static_cast<int>(tem(c2, c1->v[i])) == em_c2;
        }
    }
    r->card = feitos;
    return r;
}

conjunto_t *diferenca_cjt(conjunto_t *c1, conjunto_t *c2) { return filtra(c1, c2, 0); }

conjunto_t *interseccao_cjt(conjunto_t *c1, conjunto_t *c2) { return filtra(c1, c2, 1); }

conjunto_t *uniao_cjt(conjunto_t *c1, conjunto_t *c2)
{
    assert(valido(c1) && valido(c2));
    conjunto_t *feita = nullptr;
    const bool tabela_paga = indice_compensa(c1, c2, INDICE_UNIAO_DESDE);
    if ((tabela_paga || indice_compensa(c1, c2, BITS_UNIAO_DESDE)) &&
        uniao_pelo_indice(c1, c2, tabela_paga, &feita))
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
