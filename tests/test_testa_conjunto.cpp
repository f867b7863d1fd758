// The driver, run as a program: its transcript, its exit status, its errors.
#include "processo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::string transcricao_esperada()
{
    std::ifstream f(TRANSCRICAO, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST(Driver, TranscricaoCompletaEStatusZero)
{
    execucao r = executa(TESTA_CONJUNTO);
    ASSERT_TRUE(r.normal);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.erros, "");
    EXPECT_EQ(r.saida, transcricao_esperada());
}

TEST(Driver, SaidaQueNaoPodeSerEscritaDaStatusUm)
{
    execucao r = executa(TESTA_CONJUNTO, {}, "/dev/full");
    ASSERT_TRUE(r.normal);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.erros, "ERRO: falha ao escrever na saida padrao\n");
}

const char *const criacao_falhou = "---> Teste 1\nfalha na criacao do conjunto\n";

TEST(Driver, FalhaNaCriacaoDoPrimeiroConjunto)
{
    for (const char *n : {"1", "2"}) {
        execucao r = executa(TESTA_CONJUNTO_FALHAS, {{"CONJUNTO_FALHA_EM", n}});
        ASSERT_TRUE(r.normal) << n;
        EXPECT_EQ(r.status, 1) << n;
        EXPECT_EQ(r.erros, "") << n;
        EXPECT_EQ(r.saida, criacao_falhou) << n;
    }
}

TEST(Driver, FalhaDeVerificacaoComSaidaQueNaoPodeSerEscrita)
{
    execucao r = executa(TESTA_CONJUNTO_FALHAS, {{"CONJUNTO_FALHA_EM", "1"}}, "/dev/full");
    ASSERT_TRUE(r.normal);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.erros, "ERRO: falha ao escrever na saida padrao\n");
}

} // namespace
