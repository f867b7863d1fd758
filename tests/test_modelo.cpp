// SPDX-License-Identifier: MIT
// Long random sequences of operations checked step by step against the model.
// Each test states the mix of operations that it means to run and checks
// that it ran it.
#include "modelo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

namespace {

using modelo::operacao;

// About tamanho bytes: operations picked by escolhe, each followed by exactly
// the bytes of its operands.
template <class Escolhe>
std::vector<std::uint8_t> sequencia(std::mt19937 &gerador, std::size_t tamanho, Escolhe escolhe)
{
    std::vector<std::uint8_t> bytes;
    while (bytes.size() < tamanho) {
        const operacao op = escolhe(gerador);
        bytes.push_back(static_cast<std::uint8_t>(op));
        modelo::sorteia_operandos(
            op, [&gerador] { return static_cast<std::uint8_t>(gerador()); }, bytes);
    }
    return bytes;
}

operacao qualquer(std::mt19937 &gerador)
{
    return static_cast<operacao>(gerador() % modelo::n_operacoes);
}

// Entry k of a tally, 0 past its end.
long em(const std::vector<long> &contagem, std::size_t k)
{
    return k < contagem.size() ? contagem[k] : 0;
}

// Adds the tally de into para.
void soma_em(std::vector<long> &para, const std::vector<long> &de)
{
    if (para.size() < de.size())
        para.resize(de.size());
    for (std::size_t k = 0; k < de.size(); k++)
        para[k] += de[k];
}

// What a batch of runs saw, summed; the first disagreement, if any.
struct soma {
    modelo::relatorio total;
    long passos = 0;

    void junta(const modelo::relatorio &r, unsigned semente)
    {
        if (!r.erro.empty() && total.erro.empty())
            total.erro = "seed " + std::to_string(semente) + ", " + r.erro;
        for (std::size_t k = 0; k < modelo::n_operacoes; k++)
            total.passos.at(k) += r.passos.at(k);
        total.maior_cardinalidade = std::max(total.maior_cardinalidade, r.maior_cardinalidade);
        total.insercoes_em_cheio += r.insercoes_em_cheio;
        total.unioes_alem_da_capacidade += r.unioes_alem_da_capacidade;
        total.vetores_alem_da_capacidade += r.vetores_alem_da_capacidade;
        soma_em(total.ordenacoes_por_tamanho, r.ordenacoes_por_tamanho);
        soma_em(total.achados_por_indice, r.achados_por_indice);
        soma_em(total.vetores_por_tamanho, r.vetores_por_tamanho);
        passos = std::accumulate(total.passos.begin(), total.passos.end(), 0L);
    }

    [[nodiscard]] long passos_de(operacao op) const
    {
        return total.passos.at(static_cast<std::size_t>(op));
    }

    void mostra() const
    {
        std::printf("[          ] %ld steps; largest set %d; %ld insertions into a full set; %ld "
                    "unions beyond c1's capacity; %ld arrays beyond their set's capacity\n",
                    passos, total.maior_cardinalidade, total.insercoes_em_cheio,
                    total.unioes_alem_da_capacidade, total.vetores_alem_da_capacidade);
        mostra("sorts by length", total.ordenacoes_por_tamanho);
        mostra("finds by index", total.achados_por_indice);
        mostra("sets made from arrays, by min(n, max)", total.vetores_por_tamanho);
    }

    static void mostra(const char *o_que, const std::vector<long> &contagem)
    {
        std::printf("[          ] %s:", o_que);
        for (long n : contagem)
            std::printf(" %ld", n);
        std::printf("\n");
    }
};

// The runs of seeds 1 to n_sementes, each about 3000 bytes of operations
// picked by escolhe, summed.
template <class Escolhe> soma corre(unsigned n_sementes, Escolhe escolhe)
{
    soma s;
    for (unsigned semente = 1; semente <= n_sementes; semente++) {
        std::mt19937 gerador(semente);
        const std::vector<std::uint8_t> bytes = sequencia(gerador, 3000, escolhe);
        s.junta(modelo::executa(bytes.data(), bytes.size()), semente);
    }
    s.mostra();
    return s;
}

// Every operation equally likely. Sets are made from arrays that they may
// take every number of values of from 0 to 64, whichever way the library
// takes with it, and from arrays with more distinct values than they have
// room for.
TEST(Modelo, CadaOperacaoMuitasVezes)
{
    const soma s = corre(400, qualquer);
    EXPECT_EQ(s.total.erro, "");
    for (std::size_t k = 0; k < modelo::n_operacoes; k++)
        EXPECT_GE(s.total.passos.at(k), 10000) << modelo::operacoes.at(k).nome;
    for (std::size_t k = 0; k <= 64; k++)
        EXPECT_GE(em(s.total.vetores_por_tamanho, k), 10) << "arrays whose set may take " << k;
    EXPECT_GE(s.total.vetores_alem_da_capacidade, 1000);
}

// Three steps in four insert or join, so that sets fill up, scans grow long
// and unions outgrow the capacity of their first operand; of the rest, half
// search the large sets that this makes and a quarter sort them.
TEST(Modelo, ConjuntosCheiosEUnioesQueCrescem)
{
    const soma s = corre(100, [](std::mt19937 &gerador) {
        if (gerador() % 4 == 0) {
            const unsigned qual = gerador() % 4;
            if (qual < 2)
                return operacao::busca;
            return qual == 2 ? operacao::ordena : qualquer(gerador);
        }
        return gerador() % 2 ? operacao::insere : operacao::uniao;
    });
    EXPECT_EQ(s.total.erro, "");
    EXPECT_GE(s.passos_de(operacao::insere) + s.passos_de(operacao::uniao), s.passos * 7 / 10);
    EXPECT_GE(s.total.maior_cardinalidade, 40);
    EXPECT_GE(s.total.insercoes_em_cheio, 1000);
    EXPECT_GE(s.total.unioes_alem_da_capacidade, 1000);
    // Sorts of every length, and finds at every index, from 0 to about the
    // capacities that the run starts with (48 and 68): whatever way the
    // library takes with a given length or index, at least ten steps take it.
    for (std::size_t k = 0; k <= 64; k++)
        EXPECT_GE(em(s.total.ordenacoes_por_tamanho, k), 10) << "sorts of length " << k;
    for (std::size_t k = 0; k < 48; k++)
        EXPECT_GE(em(s.total.achados_por_indice, k), 10) << "finds at index " << k;
}

} // namespace
