// SPDX-License-Identifier: MIT
// The driver, run as a program: its transcript, its exit status, its errors.
#include "apoio.h"
#include "processo.h"
#include "transcricao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <numeric>
#include <sstream>
#include <sys/stat.h>

namespace {

// What the driver writes to stderr when stdout is /dev/full.
std::string saida_cheia()
{
    return std::string("testa_conjunto: falha ao escrever na saida padrao: ") +
           std::strerror(ENOSPC) + "\n";
}

// Runs programa with the arguments args, and the variables of extra added to
// its environment: executa passes no argument, so a script of one line
// passes them on.
execucao executa_com(const std::string &programa, const std::vector<std::string> &args,
                     const std::string &saida_em = "",
                     const std::vector<std::pair<std::string, std::string>> &extra = {})
{
    std::string linha = "exec '" + programa + "'";
    for (const std::string &a : args)
        linha += " '" + a + "'";
    const std::string script = arquivo_temporario();
    std::ofstream(script) << "#!/bin/sh\n" << linha << "\n";
    chmod(script.c_str(), 0700);
    execucao r = executa(script, extra, saida_em);
    std::remove(script.c_str());
    return r;
}

std::vector<linha_esperada> transcricao_esperada() { return le_transcricao(TRANSCRICAO); }

std::vector<std::string> linhas(const std::string &texto)
{
    std::vector<std::string> r;
    std::istringstream in(texto);
    for (std::string l; std::getline(in, l);)
        r.push_back(l);
    return r;
}

std::vector<int> numeros(const std::string &linha)
{
    std::vector<int> r;
    std::istringstream in(linha);
    for (int x; in >> x;)
        r.push_back(x);
    return r;
}

// Whether linha is k distinct values from 1 to 20 in ascending order, one
// space apart ("Conjunto vazio." for k = 0).
bool eh_subconjunto(const std::string &linha, int k)
{
    if (k == 0)
        return linha == "Conjunto vazio.";
    std::vector<int> v = numeros(linha);
    std::string refeita;
    for (int x : v)
        refeita += (refeita.empty() ? "" : " ") + std::to_string(x);
    return refeita == linha && static_cast<int>(v.size()) == k && v.front() >= 1 &&
           v.back() <= 20 &&
           std::adjacent_find(v.begin(), v.end(), std::greater_equal<>()) == v.end();
}

// Whether linha is 1 to 20 in some order, each followed by one space.
bool eh_permutacao(const std::string &linha)
{
    std::vector<int> v = numeros(linha);
    std::string refeita;
    for (int x : v)
        refeita += std::to_string(x) + " ";
    std::sort(v.begin(), v.end());
    std::vector<int> todos(20);
    std::iota(todos.begin(), todos.end(), 1);
    return refeita == linha && v == todos;
}

// Compares a transcript with the expected lines. Empty when they agree.
std::string confere(const std::string &saida, const std::vector<linha_esperada> &m)
{
    if (saida.empty() || saida.back() != '\n')
        return "the transcript does not end with a newline";
    const std::vector<std::string> s = linhas(saida);
    for (std::size_t n = 0; n < s.size() && n < m.size(); n++) {
        bool bate = false;
        if (m[n].marca == linha_esperada::subconjunto)
            bate = eh_subconjunto(s[n], m[n].k);
        else if (m[n].marca == linha_esperada::permutacao)
            bate = eh_permutacao(s[n]);
        else
            bate = s[n] == m[n].texto;
        if (!bate)
            return "line " + std::to_string(n + 1) + ": \"" + s[n] + "\" for \"" + m[n].texto +
                   "\"";
    }
    if (s.size() != m.size())
        return std::to_string(s.size()) + " lines for " + std::to_string(m.size());
    return "";
}

TEST(Driver, TranscricaoCompletaEStatusZero)
{
    execucao r = executa(TESTA_CONJUNTO);
    ASSERT_TRUE(r.normal);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.erros, "");
    EXPECT_EQ(confere(r.saida, transcricao_esperada()), "");
}

// Lines that the random lines must not be mistaken for.
TEST(Driver, ConferenciaRecusaLinhasAleatoriasErradas)
{
    EXPECT_TRUE(eh_subconjunto("3 7 20", 3));
    EXPECT_FALSE(eh_subconjunto("3 7 20", 2));
    EXPECT_FALSE(eh_subconjunto("7 3 20", 3));
    EXPECT_FALSE(eh_subconjunto("3 3 20", 3));
    EXPECT_FALSE(eh_subconjunto("0 3 20", 3));
    EXPECT_FALSE(eh_subconjunto("3 7 21", 3));
    EXPECT_FALSE(eh_subconjunto("3 7 20 ", 3));
    EXPECT_FALSE(eh_subconjunto("", 0));
    std::string p;
    for (int x = 20; x >= 1; x--)
        p += std::to_string(x) + " ";
    EXPECT_TRUE(eh_permutacao(p));
    EXPECT_FALSE(eh_permutacao(p.substr(0, p.size() - 1)));
    EXPECT_FALSE(eh_permutacao("1 " + p.substr(3)));
}

// With the clock fixed, the random lines are exactly what the library draws
// after srand with that time: Test 12's subsets, then Test 15's removals.
TEST(Driver, SorteiosVemDaSementeDoRelogio)
{
    const char *tempo = "1700000000";
    execucao r = executa(TESTA_CONJUNTO_FALHAS, {{"CONJUNTO_TEMPO", tempo}});
    ASSERT_TRUE(r.normal);
    ASSERT_EQ(r.status, 0);

    std::srand(static_cast<unsigned>(std::strtoul(tempo, nullptr, 10)));
    cjt b = cria_com(21, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    std::string subconjuntos;
    for (int k = 0; k <= 20; k++) {
        cjt sub(cria_subcjt_cjt(b.get(), k));
        subconjuntos += saida_de([&] { imprime_cjt(sub.get()); }) +
                        "deve ter impresso um subconjunto de tamanho " + std::to_string(k) + "\n";
    }
    std::string retirados;
    while (!vazio_cjt(b.get()))
        retirados += std::to_string(retira_um_elemento_cjt(b.get())) + " ";

    EXPECT_NE(r.saida.find("---> Teste 12\n" + subconjuntos + "---> Teste 14\n"),
              std::string::npos);
    EXPECT_NE(r.saida.find("---> Teste 15\n" + retirados + "\n"), std::string::npos);

    execucao de_novo = executa(TESTA_CONJUNTO_FALHAS, {{"CONJUNTO_TEMPO", tempo}});
    EXPECT_EQ(de_novo.saida, r.saida) << "the same second gave another transcript";
    execucao outra = executa(TESTA_CONJUNTO_FALHAS, {{"CONJUNTO_TEMPO", "1700000001"}});
    EXPECT_NE(outra.saida, r.saida) << "another second gave the same transcript";
}

TEST(Driver, SaidaQueNaoPodeSerEscritaDaStatusUm)
{
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{}, {"--help"}, {"-h"}, {"--version"}}) {
        execucao r = executa_com(TESTA_CONJUNTO, args, "/dev/full");
        ASSERT_TRUE(r.normal);
        EXPECT_EQ(r.status, 1) << testing::PrintToString(args);
        EXPECT_EQ(r.erros, saida_cheia()) << testing::PrintToString(args);
    }
}

// On a terminal stdout is line-buffered or unbuffered: a write fails as soon
// as it is made, long before the final flush, and its reason is still the one
// that stderr gives.
TEST(Driver, SaidaQueNaoPodeSerEscritaDizOMotivoEmQualquerBuffer)
{
    for (const char *modo : {"linha", "nenhum"})
        for (const std::vector<std::string> &args :
             {std::vector<std::string>{}, {"--help"}, {"--version"}}) {
            execucao r = executa_com(TESTA_CONJUNTO_DEFEITOS, args, "/dev/full",
                                     {{"CONJUNTO_BUFFER", modo}});
            ASSERT_TRUE(r.normal);
            EXPECT_EQ(r.status, 1) << modo << " " << testing::PrintToString(args);
            EXPECT_EQ(r.erros, saida_cheia()) << modo << " " << testing::PrintToString(args);
        }
}

// With a terminal's buffering and a stdout that can be written, the run is
// the same.
TEST(Driver, BufferDeTerminalDaATranscricaoCompleta)
{
    for (const char *modo : {"linha", "nenhum"}) {
        execucao r = executa(TESTA_CONJUNTO_DEFEITOS, {{"CONJUNTO_BUFFER", modo}});
        ASSERT_TRUE(r.normal);
        EXPECT_EQ(r.status, 0) << modo;
        EXPECT_EQ(r.erros, "") << modo;
        EXPECT_EQ(confere(r.saida, transcricao_esperada()), "") << modo;
    }
}

// -h and --help, and --version, answer on stdout with status 0 and run no
// test, and "--" after them or alone ends the options; any other command line
// gets, on stderr, a line that names the first argument refused and the
// usage, status 2, and nothing on stdout.
TEST(Driver, Argumentos)
{
    const std::string versao = "testa_conjunto " + std::to_string(CONJUNTO_VERSION_MAJOR) + "." +
                               std::to_string(CONJUNTO_VERSION_MINOR) + "." +
                               std::to_string(CONJUNTO_VERSION_PATCH) + "\n";
    const execucao ajuda = executa_com(TESTA_CONJUNTO, {"--help"});
    ASSERT_TRUE(ajuda.normal);
    EXPECT_EQ(ajuda.saida.rfind("Uso: testa_conjunto [-h | --help | --version] [--]\n", 0), 0U)
        << ajuda.saida;
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"--help", "--"}, {"-h", "--"}}) {
        const execucao r = executa_com(TESTA_CONJUNTO, args);
        ASSERT_TRUE(r.normal) << testing::PrintToString(args);
        EXPECT_EQ(r.status, 0) << testing::PrintToString(args);
        EXPECT_EQ(r.erros, "") << testing::PrintToString(args);
        EXPECT_EQ(r.saida, ajuda.saida) << testing::PrintToString(args);
    }

    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"--version"}, {"--version", "--"}}) {
        const execucao v = executa_com(TESTA_CONJUNTO, args);
        ASSERT_TRUE(v.normal) << testing::PrintToString(args);
        EXPECT_EQ(v.status, 0) << testing::PrintToString(args);
        EXPECT_EQ(v.erros, "") << testing::PrintToString(args);
        EXPECT_EQ(v.saida, versao) << testing::PrintToString(args);
    }

    const execucao so_fim = executa_com(TESTA_CONJUNTO, {"--"});
    ASSERT_TRUE(so_fim.normal);
    EXPECT_EQ(so_fim.status, 0);
    EXPECT_EQ(so_fim.erros, "");
    EXPECT_EQ(confere(so_fim.saida, transcricao_esperada()), "") << "run with --";

    // Each command line, and the argument that it is refused for.
    const std::pair<std::vector<std::string>, std::string> recusados[] = {
        {{"xyz"}, "xyz"},
        {{"-help"}, "-help"},
        {{"-H"}, "-H"},
        {{"-v"}, "-v"},
        {{""}, ""},
        {{"--help", "--version"}, "--version"},
        {{"-h", "-h"}, "-h"},
        {{"--versio"}, "--versio"},
        {{"--help", "x"}, "x"},
        {{"--", "--help"}, "--help"},
        {{"--", "--"}, "--"},
        {{"--help", "--", "x"}, "x"},
        {{"-", "--"}, "-"},
    };
    for (const auto &[args, recusado] : recusados) {
        execucao r = executa_com(TESTA_CONJUNTO, args);
        ASSERT_TRUE(r.normal);
        EXPECT_EQ(r.status, 2) << testing::PrintToString(args);
        EXPECT_EQ(r.saida, "") << testing::PrintToString(args);
        EXPECT_EQ(r.erros, "testa_conjunto: argumento recusado: '" + recusado + "'\n" + ajuda.saida)
            << testing::PrintToString(args);
    }
}

// Run with a library of another release, --version names both: the release
// that the driver was built as and the library's.
TEST(Driver, VersaoComBibliotecaDeOutraVersao)
{
    const std::string propria = std::string("testa_conjunto ") + CONJUNTO_VERSION_STRING;
    const execucao igual = executa_com(TESTA_CONJUNTO_DEFEITOS, {"--version"});
    ASSERT_TRUE(igual.normal);
    EXPECT_EQ(igual.saida, propria + "\n");

    const execucao outra = executa_com(TESTA_CONJUNTO_DEFEITOS, {"--version"}, "",
                                       {{"CONJUNTO_DEFEITO", "versao:1.9.3"}});
    ASSERT_TRUE(outra.normal);
    EXPECT_EQ(outra.status, 0);
    EXPECT_EQ(outra.erros, "");
    EXPECT_EQ(outra.saida, propria + " (libconjunto 1.9.3)\n");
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
    EXPECT_EQ(r.erros, saida_cheia());
}

// The expected transcript up to and including the first line that is linha.
std::string ate(const std::string &linha)
{
    std::string r;
    for (const linha_esperada &l : transcricao_esperada()) {
        r += l.texto + "\n";
        if (l.texto == linha)
            return r;
    }
    return "(" + linha + " not found)";
}

// Named by its defect, the value of CONJUNTO_DEFEITO.
struct caso_verificacao : caso_nomeado<caso_verificacao> {
    const char *depois_de;
    const char *linha;
};
class VerificacaoFalha : public testing::TestWithParam<caso_verificacao> {};

// A wrong answer from the library writes its one line and ends the run with 1.
TEST_P(VerificacaoFalha, EscreveALinhaETerminaComStatusUm)
{
    const caso_verificacao &p = GetParam();
    execucao r = executa(TESTA_CONJUNTO_DEFEITOS,
                         {{"CONJUNTO_DEFEITO", p.nome}, sem_deteccao_de_vazamentos()});
    ASSERT_TRUE(r.normal);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.erros, "");
    EXPECT_EQ(r.saida, ate(p.depois_de) + p.linha + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Casos, VerificacaoFalha,
    testing::Values(
        caso_verificacao{{"vazio:1"}, "---> Teste 1", "ERRO: criou conjunto nao vazio"},
        caso_verificacao{
            {"vazio:2"}, "---> Teste 3", "ERRO: conjunto a misteriosamente ficou vazio"},
        caso_verificacao{{"contido:1"},
                         "---> Teste 8",
                         "ERRO: o conjunto a esta garantidamente contido no conjunto b e o "
                         "programa falhou"},
        caso_verificacao{{"contido:2"},
                         "OK: conjunto a esta contido no conjunto b",
                         "ERRO: o conjunto b nao esta contido no conjunto a e o programa falhou"},
        caso_verificacao{
            {"iguais:1"}, "---> Teste 9", "ERRO: estes conjuntos sao iguais e o programa falhou"},
        caso_verificacao{{"iguais:2"},
                         "OK: conjuntos iguais",
                         "ERRO: estes conjuntos nao sao iguais e o programa falhou"},
        caso_verificacao{{"retira:20"}, "---> Teste 10", "ERRO: nao retirou 20"},
        caso_verificacao{{"retira:2"}, "OK: retirou 20", "ERRO: nao retirou 2"},
        caso_verificacao{{"retira:10"}, "OK: retirou 2", "ERRO: nao retirou 10"}),
    caso_verificacao::nome_do_teste);

// The defect build counts the driver's calls only (see biblioteca_defeituosa.cpp):
// vazio_cjt once in Test 1, once in Test 3 and 21 times in Test 15's loop,
// contido_cjt twice in Test 8, sao_iguais_cjt twice in Test 9. A linker that
// also wraps the library's calls to itself counts more, and the cases above
// that name the N-th call would be testing another call than they say.
TEST(Driver, DefeitosVeemSoAsChamadasDoRoteiro)
{
    const std::string arquivo = arquivo_temporario();
    execucao r = executa(TESTA_CONJUNTO_DEFEITOS, {{"CONJUNTO_CHAMADAS", arquivo}});
    ASSERT_TRUE(r.normal);
    ASSERT_EQ(r.status, 0);
    std::ifstream f(arquivo);
    long vazio = -1;
    long contido = -1;
    long iguais = -1;
    f >> vazio >> contido >> iguais;
    std::remove(arquivo.c_str());
    EXPECT_EQ(vazio, 23) << "the linker wrapped calls inside the library";
    EXPECT_EQ(contido, 2) << "the linker wrapped calls inside the library";
    EXPECT_EQ(iguais, 2) << "the linker wrapped calls inside the library";
}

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
