// The driver run once for each of its allocations, with that one failing.
// The expected transcript of each run is derived from the sound run and the
// output offset at which the failure fell: a set that cannot be made ends the
// run at that test's failed check with status 1, holding only the sets made
// before; a sorted copy that cannot be made turns that set's line into
// "Erro na alocacao do conjunto." and the run goes on to status 0.
#include "processo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>

namespace {

struct relatorio {
    long chamadas = -1, vivos = -1, posicao = -2;
};

const char *const tempo_fixo = "1700000000";

// Runs the seam-built driver with the n-th allocation failing (0: none).
execucao roda(long n, relatorio *rel)
{
    const std::string arquivo = testing::TempDir() + "varredura_relatorio";
    execucao r = executa(TESTA_CONJUNTO_FALHAS, {{"CONJUNTO_FALHA_EM", std::to_string(n)},
                                                 {"CONJUNTO_TEMPO", tempo_fixo},
                                                 {"CONJUNTO_RELATORIO", arquivo},
                                                 sem_deteccao_de_vazamentos()});
    std::ifstream f(arquivo);
    f >> rel->chamadas >> rel->vivos >> rel->posicao;
    std::remove(arquivo.c_str());
    return r;
}

// The number of the last test whose banner stands in texto.
int teste_corrente(const std::string &texto)
{
    std::size_t p = texto.rfind("---> Teste ");
    return p == std::string::npos ? 0 : std::stoi(texto.substr(p + 11));
}

// The failed-check line of each test that makes sets.
const std::map<int, std::string> linha_de_falha = {
    {1, "falha na criacao do conjunto"},         {4, "falha na criacao do conjunto"},
    {5, "falha na uniao de dois conjuntos"},     {6, "falha na interseccao de dois conjuntos"},
    {7, "falha na diferenca de dois conjuntos"}, {11, "ERRO: copia falhou"},
    {12, "ERRO: criar subconjunto falhou"},
};

// How many of a, b, u, i, d, d1 exist when the run stops in this test.
int conjuntos_feitos(int teste, const std::string &antes)
{
    switch (teste) {
    case 1:
        return 0;
    case 4:
        return 1;
    case 5:
        return 2;
    case 6:
        return 3;
    case 7:
        return antes.find("A saida deve ter sido o conjunto vazio, senao esta errado\n") ==
                       std::string::npos
                   ? 4
                   : 5;
    default:
        return 6;
    }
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
            EXPECT_EQ(rel.vivos, 2 * conjuntos_feitos(teste, antes))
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
