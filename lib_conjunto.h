/* SPDX-License-Identifier: MIT */
/*
 * lib_conjunto: finite sets of distinct int values.
 *
 * A set keeps its elements in insertion order in an array whose capacity is
 * fixed when the set is made; removals close the gap. Sets are shown sorted.
 * Every set is reached through a conjunto_t * and is two heap blocks, the
 * record and its array. An operation that makes a set returns it new, owned by
 * the caller until destroi_cjt; NULL means nothing was made and nothing stays
 * allocated. Set arguments must be live sets, never NULL, with 0 <= card <= max;
 * builds with assertions on check this. Not thread-safe: the iterator's cursor
 * lives in the set and random choices use rand(). Each operation's cost ends
 * its comment, in card (card1, card2 for c1 and c2), with the sizes from which
 * it takes another way; lib_conjunto(3) and the README say it in the same
 * words. On large sets some operations take a scratch buffer for their own
 * use; when it cannot be had they work without it and give the same result,
 * so only the blocks of the set that they make can fail them.
 */
#ifndef LIB_CONJUNTO_H
#define LIB_CONJUNTO_H

/* The release of this header; CONJUNTO_VERSION is MAJOR * 10000 + MINOR * 100
 * + PATCH, for comparisons in #if, and CONJUNTO_VERSION_STRING is
 * "MAJOR.MINOR.PATCH", to compare with versao_cjt(). The build takes its
 * version from here. */
#define CONJUNTO_VERSION_MAJOR 1
#define CONJUNTO_VERSION_MINOR 3
#define CONJUNTO_VERSION_PATCH 0
#define CONJUNTO_VERSION                                                                           \
    (CONJUNTO_VERSION_MAJOR * 10000 + CONJUNTO_VERSION_MINOR * 100 + CONJUNTO_VERSION_PATCH)
#define CONJUNTO_TEXTO_(x) #x
#define CONJUNTO_TEXTO(x) CONJUNTO_TEXTO_(x)
#define CONJUNTO_VERSION_STRING                                                                    \
    CONJUNTO_TEXTO(CONJUNTO_VERSION_MAJOR)                                                         \
    "." CONJUNTO_TEXTO(CONJUNTO_VERSION_MINOR) "." CONJUNTO_TEXTO(CONJUNTO_VERSION_PATCH)

/* Marks the operations: a shared build exports these and nothing else. */
#if defined(__GNUC__)
#define CONJUNTO_API __attribute__((visibility("default")))
#else
#define CONJUNTO_API
#endif

/* FILE, for escreve_cjt; the C header, which C++ has too, as this one is both. */
#include <stdio.h> /* NOLINT(modernize-deprecated-headers) */

#ifdef __cplusplus
extern "C" {
#endif

/* The fields are for reading only: a program that writes them breaks the
 * invariants below, which every operation takes for granted. */
typedef struct conjunto {
    int max;  /* capacity, 0 <= max, fixed at creation */
    int card; /* element count, 0 <= card <= max */
    int ptr;  /* iterator cursor, 0 <= ptr; may pass card, and is an index while < card */
    int *v;   /* max slots; the elements are v[0] .. v[card-1] */
} conjunto_t;

/* ---- Record, membership and copy ---- */

/* A new empty set of capacity max (0 allowed), cursor 0; NULL if max < 0 or
 * memory runs out. Release it with destroi_cjt. Cost: constant, two
 * allocations. */
CONJUNTO_API conjunto_t *cria_cjt(int max);

/* Releases both blocks of c and returns NULL; c is invalid afterwards. Like
 * free, destroi_cjt(NULL) does nothing and returns NULL: the one operation that
 * accepts NULL. Cost: constant. */
CONJUNTO_API conjunto_t *destroi_cjt(conjunto_t *c);

/* 1 if c holds no element, else 0. Cost: constant. */
CONJUNTO_API int vazio_cjt(conjunto_t *c);

/* The number of elements of c. Cost: constant. */
CONJUNTO_API int cardinalidade_cjt(conjunto_t *c);

/* The index in c->v that holds elemento, or -1 if it is absent. Cost: linear in
 * card. */
CONJUNTO_API int busca_cjt(conjunto_t *c, int elemento);

/* 1 if elemento is in c, else 0. Cost: linear in card. */
CONJUNTO_API int pertence_cjt(conjunto_t *c, int elemento);

/* 0 if c is full (even when elemento is already in it); otherwise 1, appending
 * elemento unless it is already there. Cost: linear in card. */
CONJUNTO_API int insere_cjt(conjunto_t *c, int elemento);

/* Removes elemento, keeping the order of the others, and returns 1; 0 and no
 * change if it is absent. The cursor does not move. Cost: linear in card. */
CONJUNTO_API int retira_cjt(conjunto_t *c, int elemento);

/* A new set with the capacity and the elements of c in the same order, cursor
 * 0; NULL if it cannot be made. c is not changed. Cost: linear in card. */
CONJUNTO_API conjunto_t *copia_cjt(conjunto_t *c);

/* A new set of capacity max, cursor 0, holding what cria_cjt(max) and then insere_cjt of v[0],
 * ..., v[n-1] in turn give: the distinct values in order of first occurrence, until it is full;
 * empty if n <= 0 (v may then be NULL). NULL if max < 0 or memory runs out; v is not changed.
 * Cost: linear in n. With m = min(n, max), weighed 3m where n >= 2m: from a weight of 36 each
 * value is looked up in a bit each of the values' range where it spans fewer than 64 m values,
 * else from 128 in a hash table of those placed, and below those in the set; O(n log n) where
 * values built to collide make the table give up (a sorted copy of the values), and
 * O(n min(n, max)) where none can be had. */
CONJUNTO_API conjunto_t *cria_de_vetor_cjt(int max, const int *v, int n);

/* ---- Sorted printing ---- */

/* Exchanges the integers at a and b. It is defined weak: a program may define a
 * troca of its own, which then replaces this one in that program, against the
 * static and the shared library alike; no operation of the library calls it.
 * Cost: constant. */
CONJUNTO_API void troca(int *a, int *b);

/* A new set: the elements of c in ascending order, same capacity, cursor 0; NULL if it cannot be
 * made. c is not changed. Cost: linear in card from 48 elements (the bits of a range that spans
 * fewer than 12 values for each element where a radix sort would take two passes, or count 3
 * values or more for each in one: from 4096 elements the bits of the values' range, below those
 * of the span of their differing bits; else a radix sort), or O(card log card) where the radix
 * sort's scratch cannot be had (a heap sort); below 48, O(card^2) (a sort by ranks or by
 * insertion). */
CONJUNTO_API conjunto_t *ordena_cjt(conjunto_t *c);

/* Writes c to stdout in ascending order, one space apart, then a newline, or
 * "Conjunto vazio.\n" when empty; "Erro na alocacao do conjunto." (no newline)
 * if its sorted copy cannot be made. c is not changed, its cursor included.
 * Cost: that of ordena_cjt, whose sorted copy it writes: linear in card from 48
 * elements, or O(card log card) where the radix sort's scratch cannot be had;
 * below 48, O(card^2). */
CONJUNTO_API void imprime_cjt(conjunto_t *c);

/* Writes c to fluxo as imprime_cjt writes it to stdout, byte for byte, and
 * returns 1 when every byte was written; 0, having written nothing, when the
 * sorted copy cannot be made, and 0 when a write fails, writing nothing after
 * it and leaving the error indicator of fluxo and errno as stdio set them.
 * Bytes that fluxo buffers are written, and may fail, when it is flushed
 * (fflush, fclose). c is not changed, its cursor included. Cost: that of
 * ordena_cjt, whose sorted copy it writes: linear in card from 48 elements,
 * or O(card log card) where the radix sort's scratch cannot be had; below 48,
 * O(card^2). */
CONJUNTO_API int escreve_cjt(FILE *fluxo, conjunto_t *c);

/* ---- Relations and algebra (operands are never changed) ---- */

/* 1 if every element of c1 is in c2, else 0. Cost: 0 at once if card1 > card2. Otherwise O(card1 +
 * card2) when card1 card2 >= 32 (card1 + card2), which needs both above 32 and holds from 64 each
 * when they are alike, and from card1 card2 >= 16 (card1 + card2) where c2's range spans at most
 * 64 values for each element (the bits of that range, else a hash table of c2), and O((card1 +
 * card2) log card2) there where values built to collide make the table give up (a sorted copy of
 * c2); O(card1 card2) below that and where no scratch can be had (a scan of c2 for each element of
 * c1, until one is missing). */
CONJUNTO_API int contido_cjt(conjunto_t *c1, conjunto_t *c2);

/* 1 if c1 and c2 hold the same elements, else 0. Cost: 0 at once if
 * card1 != card2; otherwise that of contido_cjt. */
CONJUNTO_API int sao_iguais_cjt(conjunto_t *c1, conjunto_t *c2);

/* A new set: the elements of c1 not in c2, in c1's order, capacity of c1; NULL if it cannot be
 * made. Cost: O(card1 + card2) when card1 card2 >= 28 (card1 + card2), which needs both above 28
 * and holds from 56 each when they are alike (the bits of c2's range where it spans at most 64
 * values for each element, else a hash table of c2), and O((card1 + card2) log card2) there where
 * values built to collide make the table give up (a sorted copy of c2); O(card1 card2) below that
 * and where no scratch can be had (a scan of c2 for each element of c1). */
CONJUNTO_API conjunto_t *diferenca_cjt(conjunto_t *c1, conjunto_t *c2);

/* A new set: the elements of c1 also in c2, in c1's order, capacity of c1; NULL if it cannot be
 * made. Cost: O(card1 + card2) when card1 card2 >= 28 (card1 + card2), which needs both above 28
 * and holds from 56 each when they are alike (the bits of c2's range where it spans at most 64
 * values for each element, else a hash table of c2), and O((card1 + card2) log card2) there where
 * values built to collide make the table give up (a sorted copy of c2); O(card1 card2) below that
 * and where no scratch can be had (a scan of c2 for each element of c1). */
CONJUNTO_API conjunto_t *interseccao_cjt(conjunto_t *c1, conjunto_t *c2);

/* A new set: every element of both, taken alternately by position and then from the rest of the
 * larger operand; capacity of c1, or the union's size if larger, so nothing is left out. NULL if
 * it cannot be made. Cost: O(card1 + card2) when card1 card2 >= 32 (card1 + card2), which holds
 * whenever both have more than 64 elements, and from card1 card2 >= 12 (card1 + card2) where both
 * operands' range spans at most 64 values for each element of 7/8 of them (the bits of that range,
 * else a hash table of the values placed), and O((card1 + card2) log(card1 + card2)) there where
 * values built to collide make the table give up (a sorted copy of both); below that the shorter
 * has at most 64, and a scan of the longer for each of its elements makes the union in
 * O(card1 card2), linear in the longer. O(card1 card2) too where no scratch can be had and both
 * have more than 64. */
CONJUNTO_API conjunto_t *uniao_cjt(conjunto_t *c1, conjunto_t *c2);

/* ---- Iteration and random selection ---- */

/* A walk, inicia_iterador_cjt(c) and then incrementa_iterador_cjt(c, &x) until
 * it returns 0, yields the elements in array order. The cursor is a position,
 * which only these two move. An insertion appends at position card, which the
 * walk yields unless the cursor is already past it, as it is once a call has
 * returned 0. A removal (retira_cjt, retira_um_elemento_cjt) at position q
 * moves the elements after q down one: if q is before the cursor (the element
 * just yielded, say), the element at the cursor moves behind it and the walk
 * skips it; otherwise only the removed element goes unyielded. A copy, as any
 * set that an operation makes, starts at cursor 0, and the set that it was
 * made from keeps its own. */

/* Sets the cursor of c back to its first element. Cost: constant. */
CONJUNTO_API void inicia_iterador_cjt(conjunto_t *c);

/* Stores the element at the cursor through ret_iterador and returns 1, or
 * returns 0 and stores nothing when the walk is over. Either way the cursor
 * moves one further, stopping at INT_MAX. Cost: constant. */
CONJUNTO_API int incrementa_iterador_cjt(conjunto_t *c, int *ret_iterador);

/* Removes an element of c at a position drawn with one rand() % card and
 * returns it, keeping the others' order; on an empty set returns 0, draws
 * nothing. Cost: linear in card. */
CONJUNTO_API int retira_um_elemento_cjt(conjunto_t *c);

/* A new set of n elements of c drawn at random without repetition, in drawing
 * order, capacity of c; a copy of c if n >= its cardinality (no draw), empty if
 * n <= 0 (no draw). Each element is drawn with one rand() % remaining from the
 * not-yet-drawn ones, kept in c's order. NULL if it cannot be made. c is not
 * changed. Cost: that of copia_cjt if n >= card, constant if n <= 0; otherwise
 * O(n card) below 320 elements (each draw closes up the rest of the result), and
 * from 320 O(card + n log card) (bit masks of the positions not yet drawn,
 * counted in lines of counts over groups of them), or O(n card) where those
 * cannot be had. */
CONJUNTO_API conjunto_t *cria_subcjt_cjt(conjunto_t *c, int n);

/* ---- Release ---- */

/* The release of the library that the program runs with, "MAJOR.MINOR.PATCH",
 * in a static string. A program compares it with CONJUNTO_VERSION_STRING, the
 * release of the header it was built with, to find that it runs with another.
 * Cost: constant. */
CONJUNTO_API const char *versao_cjt(void);

#ifdef __cplusplus
}
#endif

#endif /* LIB_CONJUNTO_H */
