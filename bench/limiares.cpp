// SPDX-License-Identifier: MIT
// Times one operation of the library at the sizes given, on the values
// 0 .. n-1 spread over int by a bijection of 32-bit words, as bench_conjunto's
// random values are (shared values stay shared), for bench/limiares.py, which
// builds it against copies of the library whose size thresholds are forced
// one way or the other:
//   limiares <operation> <n> ...
// (copia_ordenada_faixa_<k>: the sorted copy of n values drawn over a range of k n;
// <operation>_densos: the operation on the values unspread, each input's
// within a range of 2n + 1, which the bits of a short range take)
// prints "<n> <ns per operation>" for each n, the median of five runs of at
// least 20 ms each, each operation on the next of several inputs.
#include "lib_conjunto.h"
#include "valores.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Whether the values stay dense: the operation's name ends in _densos.
bool densos = false;

std::vector<int> espalhados(std::vector<int> v)
{
    if (densos)
        return v;
    std::transform(v.begin(), v.end(), v.begin(),
                   [](int x) { return static_cast<int>(mistura(static_cast<std::uint32_t>(x))); });
    return v;
}

// The set that inserting v's values in turn makes, the values spread.
conjunto_t *monta(const std::vector<int> &v, int max)
{
    const std::vector<int> e = espalhados(v);
    return cria_de_vetor_cjt(max, e.data(), static_cast<int>(e.size()));
}

template <class F> double nanossegundos(F f)
{
    std::vector<double> vezes;
    for (int r = 0; r < 5; r++) {
        long n = 0;
        const auto inicio = std::chrono::steady_clock::now();
        double passou = 0;
        do {
            f();
            n++;
            passou =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        } while (passou < 0.02);
        vezes.push_back(passou / static_cast<double>(n) * 1e9);
    }
    std::sort(vezes.begin(), vezes.end());
    return vezes[2];
}

volatile long sorvedouro;

// The sets that the operations take, one input: a of n, b of n with half of
// a's values, h the first half of a, he n/2 of a's values in another order,
// ai a reversed, c the first CURTO of b (fewer where n is), the short operand of
// diferenca_curta and uniao_curta.
constexpr int CURTO = 32;
struct entrada {
    conjunto_t *a, *b, *h, *he, *ai, *c;
};

// The input number r of size n: the values of the r-th family, desde r (2n + 1)
// on, in orders of its own, so that no two inputs share values or orders.
entrada monta_entrada(int n, int r)
{
    const int desde = r * (2 * n + 1);
    const auto semente = static_cast<unsigned>(12345 + 7 * r);
    std::vector<int> va = valores(n, desde, semente);
    std::vector<int> metade(va.begin(), va.begin() + n / 2);
    std::vector<int> curto = valores(n, desde + n / 2, semente + 2);
    curto.resize(static_cast<std::size_t>(std::min(n, CURTO)));
    std::vector<int> invertido(va.rbegin(), va.rend());
    std::vector<int> espalhada = valores(n, desde, semente + 54321);
    espalhada.resize(static_cast<std::size_t>(n / 2));
    return {monta(va, n + 1),        monta(valores(n, desde + n / 2, semente + 1), n + 1),
            monta(metade, n + 1),    monta(espalhada, n + 1),
            monta(invertido, n + 1), monta(curto, n + 1)};
}

} // namespace

int main(int argc, char **argv)
{
    heap_assentado();
    if (argc < 3)
        return 2;
    std::string nome = argv[1];
    const std::string sufixo = "_densos";
    densos = nome.size() > sufixo.size() &&
             nome.compare(nome.size() - sufixo.size(), sufixo.size(), sufixo) == 0;
    if (densos)
        nome.resize(nome.size() - sufixo.size());
    const char *op = nome.c_str();
    for (int k = 2; k < argc; k++) {
        const int n = static_cast<int>(std::strtol(argv[k], nullptr, 10));
        // As many inputs, taken in turn, as the benchmarks take, which hold
        // 131,072 elements together: fewer, timed again and again, would let
        // the branch predictor learn their comparisons, which flatters the
        // ways that branch on them (64 inputs of 256 elements did).
        const int quantas = quantas_entradas(n);
        std::vector<entrada> es;
        es.reserve(static_cast<std::size_t>(quantas));
        for (int r = 0; r < quantas; r++)
            es.push_back(monta_entrada(n, r));
        std::size_t qual = 0;
        const auto proxima = [&]() -> const entrada & { return es[qual++ % es.size()]; };
        double t = -1;
        std::vector<std::vector<int>> vs = embaralhados(n, quantas);
        for (std::vector<int> &v : vs)
            v = espalhados(v);
        std::vector<conjunto_t *> cs(vs.size());
        std::transform(vs.begin(), vs.end(), cs.begin(), [n](const std::vector<int> &v) {
            return cria_de_vetor_cjt(n + 1, v.data(), static_cast<int>(v.size()));
        });
        std::size_t vez = 0;
        const char *faixa = "copia_ordenada_faixa_";
        if (std::strcmp(op, "copia_ordenada") == 0)
            t = nanossegundos([&] { destroi_cjt(ordena_cjt(cs[vez++ % cs.size()])); });
        else if (std::strncmp(op, faixa, std::strlen(faixa)) == 0) {
            // n distinct values drawn over a range of largura n: the first n of a
            // shuffle of it, a different one for each input. Values evenly
            // spaced would let the branch predictor learn how many bits of
            // the range each word holds.
            const long largura = std::strtol(op + std::strlen(faixa), nullptr, 10);
            std::vector<conjunto_t *> fs(static_cast<std::size_t>(quantas));
            for (int r = 0; r < quantas; r++) {
                std::vector<int> v =
                    valores(static_cast<int>(largura * n), 0, 777 + static_cast<unsigned>(r));
                fs[static_cast<std::size_t>(r)] = cria_de_vetor_cjt(n + 1, v.data(), n);
            }
            t = nanossegundos([&] { destroi_cjt(ordena_cjt(fs[vez++ % fs.size()])); });
            for (conjunto_t *c : fs)
                destroi_cjt(c);
        } else if (std::strcmp(op, "std_sort") == 0)
            t = nanossegundos([&] {
                std::vector<int> v(vs[vez++ % vs.size()]);
                std::sort(v.begin(), v.end());
                sorvedouro = v.empty() ? 0 : v[0];
            });
        else if (std::strcmp(op, "std_sort_cjt") == 0)
            // The sorted copy as the library makes it, by std::sort.
            t = nanossegundos([&] {
                const conjunto_t *c = cs[vez++ % cs.size()];
                conjunto_t *ord = cria_cjt(c->max);
                std::memcpy(ord->v, c->v, static_cast<std::size_t>(c->card) * sizeof(int));
                ord->card = c->card;
                std::sort(ord->v, ord->v + ord->card);
                destroi_cjt(ord);
            });
        else if (std::strcmp(op, "uniao") == 0)
            t = nanossegundos([&] {
                const entrada &e = proxima();
                destroi_cjt(uniao_cjt(e.a, e.b));
            });
        else if (std::strcmp(op, "interseccao") == 0)
            t = nanossegundos([&] {
                const entrada &e = proxima();
                destroi_cjt(interseccao_cjt(e.a, e.b));
            });
        else if (std::strcmp(op, "diferenca") == 0)
            t = nanossegundos([&] {
                const entrada &e = proxima();
                destroi_cjt(diferenca_cjt(e.a, e.b));
            });
        else if (std::strcmp(op, "diferenca_curta") == 0)
            t = nanossegundos([&] {
                const entrada &e = proxima();
                destroi_cjt(diferenca_cjt(e.c, e.a));
            });
        else if (std::strcmp(op, "uniao_curta") == 0)
            t = nanossegundos([&] {
                const entrada &e = proxima();
                destroi_cjt(uniao_cjt(e.c, e.a));
            });
        else if (std::strcmp(op, "inclusao") == 0)
            t = nanossegundos([&] {
                const entrada &e = proxima();
                sorvedouro = contido_cjt(e.h, e.a);
            });
        else if (std::strcmp(op, "inclusao_espalhada") == 0)
            t = nanossegundos([&] {
                const entrada &e = proxima();
                sorvedouro = contido_cjt(e.he, e.a);
            });
        else if (std::strcmp(op, "igualdade") == 0)
            t = nanossegundos([&] {
                const entrada &e = proxima();
                sorvedouro = sao_iguais_cjt(e.a, e.ai);
            });
        else if (std::strcmp(op, "de_vetor") == 0)
            t = nanossegundos([&] {
                const std::vector<int> &v = vs[vez++ % vs.size()];
                destroi_cjt(cria_de_vetor_cjt(n, v.data(), n));
            });
        else if (std::strcmp(op, "subconjunto_metade") == 0) {
            std::srand(1);
            t = nanossegundos([&] { destroi_cjt(cria_subcjt_cjt(proxima().a, n / 2)); });
        }
        std::printf("%d %.0f\n", n, t);
        for (const entrada &e : es)
            for (conjunto_t *c : {e.a, e.b, e.h, e.he, e.ai, e.c})
                destroi_cjt(c);
        for (conjunto_t *c : cs)
            destroi_cjt(c);
    }
    return 0;
}
