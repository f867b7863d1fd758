/* SPDX-License-Identifier: MIT */
// A plain model of the sets: a std::vector in insertion order with the
// library's rules for capacity, order and cursor. Used by the random model
// test and by the fuzz target.
//
// A sequence of bytes encodes the operations: one byte picks the operation
// (its value modulo the number of operations), and the bytes after it are its
// operands, read in the order of its layout in the table below. When the
// bytes run out, the missing operands read as zero.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace modelo {

// A set as the model keeps it: its capacity, its elements in array order and
// its cursor.
struct cjt_modelo {
    int max = 0;
    std::vector<int> v;
    int ptr = 0;

    [[nodiscard]] bool tem(int x) const { return std::find(v.begin(), v.end(), x) != v.end(); }
    [[nodiscard]] int tamanho() const { return static_cast<int>(v.size()); }
};

// What each operation that makes or compares sets must give, in the model's
// terms. The results' cursors are 0; subconjunto seeds rand with semente and
// draws as the library does.
cjt_modelo insere(cjt_modelo m, int x);
// cria_cjt(max), max >= 0, and then insere of each of v in turn.
cjt_modelo de_vetor(int max, const std::vector<int> &v);
cjt_modelo uniao(const cjt_modelo &a, const cjt_modelo &b);
cjt_modelo interseccao(const cjt_modelo &a, const cjt_modelo &b);
cjt_modelo diferenca(const cjt_modelo &a, const cjt_modelo &b);
bool contido(const cjt_modelo &a, const cjt_modelo &b);
bool iguais(const cjt_modelo &a, const cjt_modelo &b);
cjt_modelo ordena(const cjt_modelo &c);
// What imprime_cjt and escreve_cjt write for c: its elements in ascending
// order, one space apart, and a newline, or "Conjunto vazio.\n".
std::string impresso(const cjt_modelo &c);
cjt_modelo subconjunto(const cjt_modelo &c, int n, unsigned semente);

// The operations, each with its name and its operand layout, one letter an
// operand:
//   a, b  the sets it reads (one byte each, a slot modulo 4)
//   k     the slot that receives the set it makes (one byte, modulo 4)
//   x     an element (one byte: mostly small values that collide, some extremes)
//   m     a capacity (one byte, -1 to 68)
//   n     a subset size (one byte, -2 to 69)
//   v     an array: its length (one byte, -2 to 85), then that many elements,
//         one byte each as x
//   p     how far below INT_MAX the cursor is put (one byte, 0 to 2)
//   s     a seed for rand (two bytes)
// The enum and the table below are both made from this one list.
// clang-format off
#define MODELO_OPERACOES(X)                                     \
    X(cria,                "cria_cjt",                "mk")     \
    X(insere,              "insere_cjt",              "ax")     \
    X(retira,              "retira_cjt",              "ax")     \
    X(copia,               "copia_cjt",               "ak")     \
    X(cria_de_vetor,       "cria_de_vetor_cjt",       "mvk")    \
    X(uniao,               "uniao_cjt",               "abk")    \
    X(interseccao,         "interseccao_cjt",         "abk")    \
    X(diferenca,           "diferenca_cjt",           "abk")    \
    X(relacoes,            "contido/sao_iguais",      "ab")     \
    X(inicia_iterador,     "inicia_iterador_cjt",     "a")      \
    X(incrementa_iterador, "incrementa_iterador_cjt", "a")      \
    X(retira_um,           "retira_um_elemento_cjt",  "as")     \
    X(subconjunto,         "cria_subcjt_cjt",         "ansk")   \
    X(ordena,              "ordena_cjt",              "ak")     \
    X(escreve,             "escreve_cjt",             "a")      \
    X(busca,               "busca/pertence",          "ax")     \
    X(cursor_no_limite,    "cursor near INT_MAX",     "ap")
// clang-format on

#define MODELO_ENUMERADOR(op, nome, operandos) op,
enum class operacao : std::uint8_t { MODELO_OPERACOES(MODELO_ENUMERADOR) };
#undef MODELO_ENUMERADOR

// An operation's name and its operand layout, as listed above.
struct descricao {
    const char *nome;
    const char *operandos;
};

#define MODELO_DESCRICAO(op, nome, operandos) descricao{nome, operandos},
inline constexpr std::array operacoes{MODELO_OPERACOES(MODELO_DESCRICAO)};
#undef MODELO_DESCRICAO

inline constexpr std::size_t n_operacoes = operacoes.size();

const descricao &de(operacao op);

// The length of an array whose length byte is b.
int comprimento(unsigned b);

// Appends to bytes the operands of op, each byte drawn from sorteia: exactly
// the bytes that op reads, an array's elements after its length, so that the
// next byte is read as the next operation.
void sorteia_operandos(operacao op, const std::function<std::uint8_t()> &sorteia,
                       std::vector<std::uint8_t> &bytes);

// What a run of executa saw.
struct relatorio {
    std::string erro;                       // empty if the library and the model always agreed
    std::array<long, n_operacoes> passos{}; // steps run, by operation
    int maior_cardinalidade = 0;            // the largest cardinality that any set reached
    long insercoes_em_cheio = 0;            // insertions that a full set refused
    long unioes_alem_da_capacidade = 0;     // unions larger than the capacity of c1
    long vetores_alem_da_capacidade = 0;    // arrays of more distinct values than their set's room
    // Sorted copies made, by the length of the set sorted, searches that found
    // their element, by its index, and sets made from arrays, by the most
    // values that they could take, min(n, max): entry k counts k.
    std::vector<long> ordenacoes_por_tamanho;
    std::vector<long> achados_por_indice;
    std::vector<long> vetores_por_tamanho;
};

// Runs the operations that the bytes encode on four sets (capacities 0, 5,
// 48 and 68 to begin with), each kept both as a conjunto_t and as a model,
// and compares the two after every step, along with the invariants
// (0 <= card <= max, distinct elements). On the first disagreement erro names
// the step, its operation and what differed, and the run stops.
relatorio executa(const std::uint8_t *dados, std::size_t tamanho);

} // namespace modelo
