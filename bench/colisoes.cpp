// SPDX-License-Identifier: MIT
// Values built to collide in the library's hash tables, beside the same
// operations on random values alone; and the set from an array with repeats.
//
// colisoes/OP/aleatorios/n: OP on n random values a set (valores.h's
// espalhados); colisoes/OP/colidindo/n: the same sets, COLIDENTES of their
// values replaced by values that share one home of the table that OP builds,
// laid out from the library's own constants (the tests' header of them).
// de_vetor_repetidos/ORDEM[_densos]/n: cria_de_vetor_cjt of 2n values, each of
// n distinct ones twice, into a set of capacity n.
#include "constantes_da_biblioteca.h"
#include "lib_conjunto.h"
#include "valores.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

namespace b = biblioteca;

// The values built to share one home: one more than a search's window holds.
constexpr int COLIDENTES = 65;

// The home slots of a table for valores values, as the library lays them out.
std::uint64_t casas_para(long long valores)
{
    return static_cast<std::uint64_t>(std::max(b::CASAS_POR_VALOR * valores, b::CASAS_AO_MENOS));
}

// x's home among casas: the high 32 bits of its product with ESPALHA, scaled.
std::uint64_t casa_de(int x, std::uint64_t casas)
{
    const std::uint64_t h = static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) * b::ESPALHA;
    return ((h >> 32) * casas) >> 32;
}

// COLIDENTES values of home 37 among casas, none of them among evitar.
std::vector<int> colidentes(std::uint64_t casas, const std::vector<int> &evitar)
{
    std::vector<int> r;
    for (int x = 1; static_cast<int>(r.size()) < COLIDENTES; x++)
        if (casa_de(x, casas) == 37 && std::find(evitar.begin(), evitar.end(), x) == evitar.end())
            r.push_back(x);
    return r;
}

// The values of v at positions spread over it replaced by c's, in place.
void poe_espalhados(std::vector<int> &v, const std::vector<int> &c)
{
    if (c.empty())
        return;
    for (std::size_t k = 0; k < c.size(); k++)
        v[(k * 2 + 1) * v.size() / (2 * c.size())] = c[k];
}

conjunto_t *cria_de(const std::vector<int> &v)
{
    return cria_de_vetor_cjt(static_cast<int>(v.size()), v.data(), static_cast<int>(v.size()));
}

enum class operacao { uniao, interseccao, diferenca, inclusao, de_vetor };

// The operands of op on n values, colliding or not: c1 half of c2's values and
// half new ones, half of c2's colliding ones among them (for inclusion, all of
// c2's but its last), in another order.
struct operandos {
    std::vector<int> v1, v2;
};

operandos monta(operacao op, int n, bool colidindo)
{
    std::mt19937 g(2027);
    const std::vector<int> todos = distintos(2 * n, faixa::espalhados, 0, g);
    operandos o;
    o.v2.assign(todos.begin(), todos.begin() + n);
    o.v1.assign(todos.begin() + n / 2, todos.begin() + n / 2 + n);
    // The table's values: the union's, 7/8 of its turns; the others', c2's or the array's.
    const long long turnos = 2LL * n;
    const std::uint64_t casas =
        casas_para(op == operacao::uniao ? turnos - turnos / 8 : static_cast<long long>(n));
    const std::vector<int> c = colidindo ? colidentes(casas, todos) : std::vector<int>();
    poe_espalhados(o.v2, c);
    poe_espalhados(o.v1, std::vector<int>(c.begin(), c.begin() + static_cast<long>(c.size() / 2)));
    if (op == operacao::inclusao)
        o.v1.assign(o.v2.begin(), o.v2.end() - 1);
    std::shuffle(o.v1.begin(), o.v1.end(), g);
    return o;
}

void mede(benchmark::State &estado, operacao op, bool colidindo)
{
    const int n = static_cast<int>(estado.range(0));
    const operandos o = monta(op, n, colidindo);
    conjunto_t *c1 = cria_de(o.v1);
    conjunto_t *c2 = cria_de(o.v2);
    while (estado.KeepRunning()) {
        switch (op) {
        case operacao::uniao:
            destroi_cjt(uniao_cjt(c1, c2));
            break;
        case operacao::interseccao:
            destroi_cjt(interseccao_cjt(c1, c2));
            break;
        case operacao::diferenca:
            destroi_cjt(diferenca_cjt(c1, c2));
            break;
        case operacao::inclusao:
            benchmark::DoNotOptimize(contido_cjt(c1, c2));
            break;
        case operacao::de_vetor:
            destroi_cjt(cria_de(o.v2));
            break;
        }
    }
    destroi_cjt(c1);
    destroi_cjt(c2);
}

// 2n values, each of n distinct ones twice: random, or dense (from 0 .. 3n);
// each repeat right after its value (seguidos), or all in a shuffled order.
void mede_repetidos(benchmark::State &estado, faixa f, bool seguidos)
{
    const int n = static_cast<int>(estado.range(0));
    const int quantas = quantas_entradas(2 * n);
    std::vector<std::vector<int>> vs;
    std::mt19937 g(2028);
    for (int e = 0; e < quantas; e++) {
        const std::vector<int> d = distintos(n, f, 3 * n, g);
        std::vector<int> v;
        for (int x : d)
            v.insert(v.end(), {x, x});
        if (!seguidos)
            std::shuffle(v.begin(), v.end(), g);
        vs.push_back(std::move(v));
    }
    std::size_t i = 0;
    while (estado.KeepRunning()) {
        const std::vector<int> &v = vs[i];
        i = i + 1 == vs.size() ? 0 : i + 1;
        destroi_cjt(cria_de_vetor_cjt(n, v.data(), 2 * n));
    }
}

} // namespace

int main(int argc, char **argv)
{
    heap_assentado();
    const std::pair<const char *, operacao> ops[] = {
        {"uniao", operacao::uniao},         {"interseccao", operacao::interseccao},
        {"diferenca", operacao::diferenca}, {"inclusao", operacao::inclusao},
        {"de_vetor", operacao::de_vetor},
    };
    for (const auto &[nome, op] : ops)
        for (bool colidindo : {false, true}) {
            const std::string s =
                std::string("colisoes/") + nome + (colidindo ? "/colidindo" : "/aleatorios");
            benchmark::RegisterBenchmark(
                s.c_str(), [op = op, colidindo](benchmark::State &e) { mede(e, op, colidindo); })
                ->Arg(250000)
                ->Arg(1000000)
                ->Unit(benchmark::kMicrosecond);
        }
    for (bool seguidos : {false, true})
        for (faixa f : {faixa::espalhados, faixa::densos}) {
            const std::string s = std::string("de_vetor_repetidos/") +
                                  (seguidos ? "seguidos" : "embaralhados") +
                                  (f == faixa::densos ? "_densos" : "");
            auto *r = benchmark::RegisterBenchmark(
                s.c_str(), [f, seguidos](benchmark::State &e) { mede_repetidos(e, f, seguidos); });
            for (int n : {16, 32, 48, 64, 96, 128, 256, 1024, 16384, 262144, 1048576})
                r->Arg(n);
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
