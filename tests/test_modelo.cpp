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
        for (std::size_t k = 0; k < modelo::bytes_de(op); k++)
            bytes.push_back(static_cast<std::uint8_t>(gerador()));
    }
    return bytes;
}

operacao qualquer(std::mt19937 &gerador)
{
    return static_cast<operacao>(gerador() % modelo::n_operacoes);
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
        total.ordenacoes_longas += r.ordenacoes_longas;
        for (std::size_t k = 0; k < total.achados_por_posicao.size(); k++)
            total.achados_por_posicao.at(k) += r.achados_por_posicao.at(k);
        passos = std::accumulate(total.passos.begin(), total.passos.end(), 0L);
    }

    [[nodiscard]] long passos_de(operacao op) const
    {
        return total.passos.at(static_cast<std::size_t>(op));
    }

    void mostra() const
    {
        std::printf("[          ] %ld steps; largest set %d; %ld insertions into a full set; %ld "
                    "unions beyond c1's capacity; %ld sorts of over 32 elements; found at "
                    "index %% 16:",
                    passos, total.maior_cardinalidade, total.insercoes_em_cheio,
                    total.unioes_alem_da_capacidade, total.ordenacoes_longas);
        for (long achados : total.achados_por_posicao)
            std::printf(" %ld", achados);
        std::printf("\n");
    }
};

// Every operation equally likely.
TEST(Modelo, CadaOperacaoMuitasVezes)
{
    soma s;
    for (unsigned semente = 1; semente <= 300; semente++) {
        std::mt19937 gerador(semente);
        const std::vector<std::uint8_t> bytes = sequencia(gerador, 3000, qualquer);
        s.junta(modelo::executa(bytes.data(), bytes.size()), semente);
    }
    EXPECT_EQ(s.total.erro, "");
    s.mostra();
    for (std::size_t k = 0; k < modelo::n_operacoes; k++)
        EXPECT_GE(s.total.passos.at(k), 10000) << modelo::operacoes.at(k).nome;
}

// Three steps in four insert or join, so that sets fill up, scans grow long
// and unions outgrow the capacity of their first operand; of the rest, half
// search the large sets that this makes.
TEST(Modelo, ConjuntosCheiosEUnioesQueCrescem)
{
    const auto crescente = [](std::mt19937 &gerador) {
        if (gerador() % 4 == 0)
            return gerador() % 2 ? operacao::busca : qualquer(gerador);
        return gerador() % 2 ? operacao::insere : operacao::uniao;
    };
    soma s;
    for (unsigned semente = 1; semente <= 100; semente++) {
        std::mt19937 gerador(semente);
        const std::vector<std::uint8_t> bytes = sequencia(gerador, 3000, crescente);
        s.junta(modelo::executa(bytes.data(), bytes.size()), semente);
    }
    EXPECT_EQ(s.total.erro, "");
    s.mostra();
    EXPECT_GE(s.passos_de(operacao::insere) + s.passos_de(operacao::uniao), s.passos * 7 / 10);
    EXPECT_GE(s.total.maior_cardinalidade, 40);
    EXPECT_GE(s.total.insercoes_em_cheio, 1000);
    EXPECT_GE(s.total.unioes_alem_da_capacidade, 1000);
    // Long enough for the sort past its short-array case, and for searches to
    // find elements at every place in a block of a wide scan.
    EXPECT_GE(s.total.ordenacoes_longas, 100);
    for (std::size_t k = 0; k < s.total.achados_por_posicao.size(); k++)
        EXPECT_GE(s.total.achados_por_posicao.at(k), 20) << "index % 16 == " << k;
}

} // namespace
