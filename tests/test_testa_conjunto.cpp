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

// The sound transcript up to and including the first line that is linha.
std::string ate(const std::string &linha)
{
    const std::string t = transcricao_esperada();
    std::size_t p = t.find(linha + "\n");
    return p == std::string::npos ? "(" + linha + " not found)" : t.substr(0, p + linha.size() + 1);
}

struct caso_verificacao {
    const char *defeito;
    const char *depois_de;
    const char *linha;
};
void PrintTo(const caso_verificacao &c, std::ostream *os) { *os << c.defeito; }

class VerificacaoFalha : public testing::TestWithParam<caso_verificacao> {};

// A wrong answer from the library writes its one line and ends the run with 1.
TEST_P(VerificacaoFalha, EscreveALinhaETerminaComStatusUm)
{
    const caso_verificacao &p = GetParam();
    execucao r = executa(TESTA_CONJUNTO_DEFEITOS, {{"CONJUNTO_DEFEITO", p.defeito}});
    ASSERT_TRUE(r.normal);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.erros, "");
    EXPECT_EQ(r.saida, ate(p.depois_de) + p.linha + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Casos, VerificacaoFalha,
    testing::Values(
        caso_verificacao{"vazio:1", "---> Teste 1", "ERRO: criou conjunto nao vazio"},
        caso_verificacao{"vazio:2", "---> Teste 3", "ERRO: conjunto a misteriosamente ficou vazio"},
        caso_verificacao{"contido:1", "---> Teste 8",
                         "ERRO: o conjunto a esta garantidamente contido no conjunto b e o "
                         "programa falhou"},
        caso_verificacao{"contido:2", "OK: conjunto a esta contido no conjunto b",
                         "ERRO: o conjunto b nao esta contido no conjunto a e o programa falhou"},
        caso_verificacao{"iguais:1", "---> Teste 9",
                         "ERRO: estes conjuntos sao iguais e o programa falhou"},
        caso_verificacao{"iguais:2", "OK: conjuntos iguais",
                         "ERRO: estes conjuntos nao sao iguais e o programa falhou"},
        caso_verificacao{"retira:20", "---> Teste 10", "ERRO: nao retirou 20"},
        caso_verificacao{"retira:2", "OK: retirou 20", "ERRO: nao retirou 2"},
        caso_verificacao{"retira:10", "OK: retirou 2", "ERRO: nao retirou 10"}),
    [](const auto &info) {
        std::string nome = info.param.defeito;
        nome[nome.find(':')] = '_';
        return nome;
    });

// A refused insertion is reported with its value and the run goes on; Test 2
// then does not claim that every insertion worked.
TEST(Driver, InsercaoRecusadaEhRelatadaEORoteiroSegue)
{
    execucao r = executa(TESTA_CONJUNTO_DEFEITOS, {{"CONJUNTO_DEFEITO", "insere:4"}});
    ASSERT_TRUE(r.normal);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.erros, "");
    const std::string inicio =
        "---> Teste 1\n"
        "OK: conjunto vazio\n"
        "---> Teste 2\n"
        "acabou espaco ao tentar inserir 4! Pode aumentar se quiser\n"
        "---> Teste 3\n"
        "2 6 8 10 12 14 16 18 20\n"
        "A saida deve ter sido os números pares de 2 a 20, senao esta errado\n"
        "Lembrando que a impressao eh sempre em ordem crescente, pelo enunciado\n"
        "---> Teste 4\n"
        "acabou espaco ao tentar inserir 4!\n"
        "1 2 3 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20\n"
        "A saida deve ter sido todos os números de 1 a 20, senao esta errado\n"
        "---> Teste 5\n";
    EXPECT_EQ(r.saida.substr(0, inicio.size()), inicio);
}

} // namespace
