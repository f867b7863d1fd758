// SPDX-License-Identifier: MIT
// The driver run once for each of its allocations, with that one failing.
// The expected transcript of each run is derived from the sound run and the
// output offset at which the failure fell: a set that cannot be made ends the
// run at that test's failed check with status 1, holding only the sets made
// before; a sorted copy that cannot be made turns that set's line into
// "Erro na alocacao do conjunto." and the run goes on to its end, where it
// says on stderr that a print failed and ends with status 1.
#include "processo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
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

// The failed-check line of each test that makes sets, read from the driver's
// own table (linhas_sem_conjunto in testa_conjunto.cpp), where each is written
// once.
std::map<int, std::string> linhas_de_falha()
{
    std::ifstream f(TESTA_CONJUNTO_FONTE);
    const std::string fonte{std::istreambuf_iterator<char>(f), {}};
    const std::string abre = "linhas_sem_conjunto[] = {";
    const std::size_t inicio = fonte.find(abre);
    const std::size_t fim = fonte.find("};", inicio);
    std::map<int, std::string> linhas;
    if (inicio == std::string::npos || fim == std::string::npos)
        return linhas;
    const std::string tabela = fonte.substr(inicio + abre.size(), fim - inicio - abre.size());
    const std::regex entrada(R"re(\{(\d+), "([^"]*)"\},)re");
    for (std::sregex_iterator m(tabela.begin(), tabela.end(), entrada), acabou; m != acabou; ++m)
        linhas.emplace(std::stoi((*m)[1].str()), (*m)[2].str());
    return linhas;
}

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

// The number of sets that imprime_cjt writes with their elements in a
// transcript: the lines of numbers one space apart with no space at the end
// (the iterator's and the removals' lines end in a space).
int conjuntos_impressos(const std::string &transcricao)
{
    const std::regex conjunto(R"(-?\d+( -?\d+)*)");
    std::istringstream in(transcricao);
    int n = 0;
    for (std::string l; std::getline(in, l);)
        n += std::regex_match(l, conjunto) ? 1 : 0;
    return n;
}

// What a run with one allocation failing must have written, given the sound
// run's transcript som and the output before the failure, antes.

// What the driver writes to stderr at the end of a run in which a print failed.
const char *const impressao_falhou =
    "testa_conjunto: falha ao imprimir um conjunto: sem memoria para a copia ordenada\n";

// A sorted copy for printing was not made: that set's line is the message,
// with no newline, the run goes on to the end, and its status says that it
// failed.
void confere_impressao_falha(const execucao &r, const relatorio &rel, const std::string &som,
                             const std::string &antes)
{
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.erros, impressao_falhou);
    const std::size_t fim = som.find('\n', antes.size());
    ASSERT_NE(fim, std::string::npos);
    EXPECT_EQ(r.saida, antes + "Erro na alocacao do conjunto." + som.substr(fim + 1));
    EXPECT_EQ(rel.vivos, 0);
}

// A set of the script was not made: the run ends at that test's failed check,
// holding the sets made before.
void confere_verificacao_falha(const execucao &r, const relatorio &rel, long n,
                               const std::string &antes, const std::map<int, std::string> &linhas,
                               const std::vector<std::pair<long, long>> &mantidos)
{
    const int teste = teste_corrente(antes);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.erros, "");
    EXPECT_EQ(rel.chamadas, n) << "allocated after the failed check";
    ASSERT_EQ(linhas.count(teste), 1U) << "no set is made in Test " << teste;
    EXPECT_EQ(r.saida, antes + linhas.at(teste) + "\n");
    EXPECT_EQ(rel.vivos, vivos_na_falha(mantidos, n))
        << "blocks held at the failed check in Test " << teste;
}

TEST(Varredura, CadaAlocacaoDaExecucaoFalhandoPorSuaVez)
{
    const std::map<int, std::string> linhas = linhas_de_falha();
    ASSERT_EQ(linhas.size(), 7U) << "the table of testa_conjunto.cpp was not read";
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

    long impressao_falhou_em = -1; // the output offset of the last failed print
    int impressoes = 0;
    std::set<long> verificacoes; // the allocations whose failure ended the run
    for (long n = 1; n <= sao.chamadas; n++) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(sao.chamadas));
        relatorio rel;
        execucao r = roda(n, &rel);
        ASSERT_TRUE(r.normal);
        ASSERT_GE(rel.posicao, 0) << "the failure did not fall";
        ASSERT_LE(static_cast<std::size_t>(rel.posicao), som.size());
        const std::string antes = som.substr(0, static_cast<std::size_t>(rel.posicao));
        // A failed print runs to the end and says so on stderr; a failed check
        // stops the run and says nothing there.
        if (!r.erros.empty()) {
            confere_impressao_falha(r, rel, som, antes);
            impressao_falhou_em = rel.posicao;
            impressoes++;
        } else {
            // Within one output offset the sets of the script are made before
            // the print of one of them.
            EXPECT_NE(rel.posicao, impressao_falhou_em)
                << "a set failed to be made after it was printed";
            confere_verificacao_falha(r, rel, n, antes, linhas, mantidos);
            verificacoes.insert(n);
        }
    }
    // Each printed set costs its sorted copy, a record and an array; the
    // blocks of the sets held to the end are each a failed check.
    EXPECT_EQ(impressoes, 2 * conjuntos_impressos(som));
    for (const auto &[registro, vetor] : mantidos) {
        EXPECT_EQ(verificacoes.count(registro), 1U) << "allocation " << registro;
        EXPECT_EQ(verificacoes.count(vetor), 1U) << "allocation " << vetor;
    }
    std::printf("[          ] %ld allocations swept: %zu failed checks, %d failed prints\n",
                sao.chamadas, verificacoes.size(), impressoes);
}

} // namespace
