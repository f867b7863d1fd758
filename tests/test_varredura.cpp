// SPDX-License-Identifier: MIT
// The driver run once for each of its allocations, with that one failing.
// The expected transcript of each run is derived from the sound run and the
// output offset at which the failure fell: a set that cannot be made ends the
// run at that test's failed check with status 1, holding only the sets made
// before; a sorted copy that cannot be made turns that set's line into
// "Erro na alocacao do conjunto." and the run goes on to status 0.
#include "processo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <utility>
#include <vector>

namespace {

struct relatorio {
    long chamadas = -1, vivos = -1, posicao = -2;
    std::vector<long> mantidos; // blocks live at the last byte of output
};

const char *const tempo_fixo = "1700000000";

// Runs the seam-built driver with the n-th allocation failing (0: none).
execucao roda(long n, relatorio *rel)
{
    const std::string arquivo = arquivo_temporario();
    execucao r = executa(TESTA_CONJUNTO_FALHAS, {{"CONJUNTO_FALHA_EM", std::to_string(n)},
                                                 {"CONJUNTO_TEMPO", tempo_fixo},
                                                 {"CONJUNTO_RELATORIO", arquivo},
                                                 sem_deteccao_de_vazamentos()});
    std::ifstream f(arquivo);
    f >> rel->chamadas >> rel->vivos >> rel->posicao;
    for (long b; f >> b;)
        rel->mantidos.push_back(b);
    std::remove(arquivo.c_str());
    return r;
}

// The number of the last test whose banner stands in texto.
int teste_corrente(const std::string &texto)
{
    std::size_t p = texto.rfind("---> Teste ");
    return p == std::string::npos ? 0 : std::stoi(texto.substr(p + 11));
}

// The failed-check line of each test that makes sets: it must change with
// those lines in testa_conjunto.cpp, and gain a line for any test that comes
// to make a set.
const std::map<int, std::string> linha_de_falha = {
    {1, "falha na criacao do conjunto"},         {4, "falha na criacao do conjunto"},
    {5, "falha na uniao de dois conjuntos"},     {6, "falha na interseccao de dois conjuntos"},
    {7, "falha na diferenca de dois conjuntos"}, {11, "ERRO: copia falhou"},
    {12, "ERRO: criar subconjunto falhou"},
};

// The sets that the sound run holds to its end, as the allocation numbers of
// their (record, array) pairs, from the report's second line.
std::vector<std::pair<long, long>> conjuntos_mantidos(const std::vector<long> &blocos)
{
    std::vector<std::pair<long, long>> pares;
    for (std::size_t k = 0; k + 1 < blocos.size(); k += 2)
        pares.emplace_back(blocos[k], blocos[k + 1]);
    return pares;
}

// The blocks live at a failed check when allocation n failed: the held sets
// whose array was allocated before n; the failed set has freed its record.
long vivos_na_falha(const std::vector<std::pair<long, long>> &mantidos, long n)
{
    return 2 * std::count_if(mantidos.begin(), mantidos.end(),
                             [n](const std::pair<long, long> &par) { return par.second < n; });
}

TEST(Varredura, CadaAlocacaoDaExecucaoFalhandoPorSuaVez)
{
    relatorio sao;
    const execucao base = roda(0, &sao);
    ASSERT_TRUE(base.normal);
    ASSERT_EQ(base.status, 0);
    ASSERT_EQ(sao.vivos, 0);
    ASSERT_EQ(sao.posicao, -1);
    ASSERT_GT(sao.chamadas, 0);
    const std::string &som = base.saida;
    // The driver's six sets a, b, u, i, d and d1, each a record and then its array.
    ASSERT_EQ(sao.mantidos.size(), 12U);
    const auto mantidos = conjuntos_mantidos(sao.mantidos);
    for (const auto &par : mantidos)
        EXPECT_EQ(par.second, par.first + 1) << "a set's two blocks are not consecutive";

    long posicao_anterior = -1;
    bool imprimindo = false; // within one offset, creations fail before prints
    int impressoes = 0;
    int verificacoes = 0;
    for (long n = 1; n <= sao.chamadas; n++) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(sao.chamadas));
        relatorio rel;
        execucao r = roda(n, &rel);
        ASSERT_TRUE(r.normal);
        EXPECT_EQ(r.erros, "");
        ASSERT_GE(rel.posicao, 0) << "the failure did not fall";
        ASSERT_LE(static_cast<std::size_t>(rel.posicao), som.size());

        const std::string antes = som.substr(0, static_cast<std::size_t>(rel.posicao));
        if (rel.posicao != posicao_anterior)
            imprimindo = false;
        posicao_anterior = rel.posicao;
        const int teste = teste_corrente(antes);
        if (r.status == 0) {
            imprimindo = true;
            impressoes++;
            std::size_t fim = som.find('\n', antes.size());
            ASSERT_NE(fim, std::string::npos);
            EXPECT_EQ(r.saida, antes + "Erro na alocacao do conjunto." + som.substr(fim + 1));
            EXPECT_EQ(rel.vivos, 0);
        } else {
            EXPECT_FALSE(imprimindo) << "a set failed to be made after it was printed";
            EXPECT_EQ(r.status, 1);
            verificacoes++;
            EXPECT_EQ(rel.chamadas, n) << "allocated after the failed check";
            ASSERT_EQ(linha_de_falha.count(teste), 1U) << "no set is made in Test " << teste;
            EXPECT_EQ(r.saida, antes + linha_de_falha.at(teste) + "\n");
            EXPECT_EQ(rel.vivos, vivos_na_falha(mantidos, n))
                << "blocks held at the failed check in Test " << teste;
        }
    }
    // Each set is two blocks: every printed non-empty set costs two, and so
    // does every set made.
    EXPECT_EQ(impressoes % 2, 0);
    EXPECT_EQ(verificacoes % 2, 0);
    std::printf("[          ] %ld allocations swept: %d failed checks, %d failed prints\n",
                sao.chamadas, verificacoes, impressoes);
}

} // namespace
