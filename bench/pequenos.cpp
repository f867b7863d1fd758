// SPDX-License-Identifier: MIT
// Small sets, 4 to 96 elements, beside the loops that a C programmer writes
// for the same results, in one binary so that the ratios come from one run.
// Each benchmark is named operation/container/n: container conjunto is the
// library, laco its peer; operation_densos draws the values from 0 .. 3n - 1,
// the others from the whole range of int.
//
// The peers work on the library's own records, reading c->v and c->card as
// the library does:
// - union, intersection, difference: a nested loop, into a record and an
//   array made by malloc as the library makes a result's (the union's array
//   for both operands, its capacity then set as the library's);
// - inclusion and equality: nested loops that stop at the first miss;
// - membership: std::find;
// - n insertions into a new set: a find-and-push loop into a record and an
//   array made by malloc as cria_cjt makes them.
// Each iteration takes the next input of a pool of tamanho_do_rodizio(n), so
// that no branch predictor learns one; what an operation makes is released
// within the time, by both.
#include "lib_conjunto.h"
#include "valores.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Inputs in turn: 4,096, and 32,768 at four elements, where the loops' few
// branches are learnt over a shorter pool.
std::size_t tamanho_do_rodizio(int n) { return n <= 4 ? 32768 : 4096; }

// Two sets of n sharing n/2 of their values (a, b), and the values of a in
// another order (a_de_novo), for the relations; each set of capacity n + 1.
// sonda: for membership, a value of a or, one input in two, of none.
struct entrada {
    conjunto_t *a, *b, *a_de_novo;
    // cppcheck-suppress unusedStructMember ; read by the membership lambdas, which it misses
    int sonda;
};

conjunto_t *de_valores(const int *v, int n)
{
    conjunto_t *c = cria_cjt(n + 1);
    std::copy(v, v + n, c->v);
    c->card = n;
    return c;
}

class rodizio {
  public:
    rodizio(int n, bool densos) : n_(n)
    {
        std::mt19937 g(4321U + static_cast<unsigned>(n) + (densos ? 7U : 0U));
        const int resto = n - n / 2;
        const faixa f = densos ? faixa::densos : faixa::espalhados;
        for (std::size_t k = 0; k < tamanho_do_rodizio(n); k++) {
            // resto values of a alone, n/2 shared, resto of b alone, then one of neither.
            std::vector<int> u = distintos(n + resto + 1, f, 3 * n + 1, g);
            std::vector<int> a(u.begin(), u.begin() + n);
            std::vector<int> b(u.begin() + resto, u.begin() + n + resto);
            std::shuffle(a.begin(), a.end(), g);
            std::shuffle(b.begin(), b.end(), g);
            std::vector<int> outra = a;
            std::shuffle(outra.begin(), outra.end(), g);
            const int sonda = k % 2 == 0 ? a[g() % a.size()] : u.back();
            entradas_.push_back({de_valores(a.data(), n), de_valores(b.data(), n),
                                 de_valores(outra.data(), n), sonda});
        }
    }
    rodizio(const rodizio &) = delete;
    rodizio &operator=(const rodizio &) = delete;
    ~rodizio()
    {
        for (entrada &e : entradas_) {
            destroi_cjt(e.a);
            destroi_cjt(e.b);
            destroi_cjt(e.a_de_novo);
        }
    }
    const entrada &proxima()
    {
        const entrada &e = entradas_[vez_];
        if (++vez_ == entradas_.size())
            vez_ = 0;
        return e;
    }
    [[nodiscard]] int n() const { return n_; }

  private:
    int n_;
    std::vector<entrada> entradas_;
    std::size_t vez_ = 0;
};

// ---- The peers ----

// A record and its array of max slots, as the library makes a result.
conjunto_t *novo(int max)
{
    auto *c = static_cast<conjunto_t *>(std::malloc(sizeof(conjunto_t)));
    c->max = max;
    c->card = 0;
    c->ptr = 0;
    c->v =
        static_cast<int *>(std::malloc(static_cast<std::size_t>(max > 0 ? max : 1) * sizeof(int)));
    return c;
}

void libera(conjunto_t *c)
{
    std::free(c->v);
    std::free(c);
}

bool ha(const conjunto_t *c, int x)
{
    for (int j = 0; j < c->card; j++)
        if (c->v[j] == x)
            return true;
    return false;
}

void poe_se_falta(conjunto_t *r, int x)
{
    if (!ha(r, x))
        r->v[r->card++] = x;
}

// The library's union: a[0], b[0], a[1], b[1], ..., then the rest of the
// longer, each value where it comes first; capacity that of a, or the
// union's size where larger.
conjunto_t *uniao_laco(const conjunto_t *a, const conjunto_t *b)
{
    conjunto_t *r = novo(std::max(a->max, a->card + b->card));
    for (int i = 0; i < a->card || i < b->card; i++) {
        if (i < a->card)
            poe_se_falta(r, a->v[i]);
        if (i < b->card)
            poe_se_falta(r, b->v[i]);
    }
    r->max = std::max(a->max, r->card);
    return r;
}

conjunto_t *filtra_laco(const conjunto_t *a, const conjunto_t *b, bool em_b)
{
    conjunto_t *r = novo(a->max);
    for (int i = 0; i < a->card; i++)
        if (ha(b, a->v[i]) == em_b)
            r->v[r->card++] = a->v[i];
    return r;
}

bool contido_laco(const conjunto_t *a, const conjunto_t *b)
{
    for (int i = 0; i < a->card; i++)
        if (!ha(b, a->v[i]))
            return false;
    return true;
}

bool iguais_laco(const conjunto_t *a, const conjunto_t *b)
{
    return a->card == b->card && contido_laco(a, b);
}

// ---- The benchmarks ----

// The pool of inputs of size n, made once for both containers.
rodizio &pool(int n, bool densos)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<rodizio>> feitos;
    std::unique_ptr<rodizio> &r = feitos[{n, densos}];
    if (!r)
        r = std::make_unique<rodizio>(n, densos);
    return *r;
}

template <class F> void em_rodizio(benchmark::State &estado, bool densos, F f)
{
    rodizio &r = pool(static_cast<int>(estado.range(0)), densos);
    for (auto _ : estado)
        f(r.proxima());
}

using medida = void (*)(const entrada &);

struct caso {
    const char *nome;
    medida conjunto, laco;
};

void feito(conjunto_t *c)
{
    benchmark::DoNotOptimize(c->card);
    destroi_cjt(c);
}

void feito_laco(conjunto_t *c)
{
    benchmark::DoNotOptimize(c->card);
    libera(c);
}

// n insertions of a's values, in a's order, into a new set of a's capacity.
void insercao(const entrada &e)
{
    conjunto_t *c = cria_cjt(e.a->max);
    for (int i = 0; i < e.a->card; i++)
        insere_cjt(c, e.a->v[i]);
    feito(c);
}

void insercao_laco(const entrada &e)
{
    conjunto_t *c = novo(e.a->max);
    for (int i = 0; i < e.a->card; i++) {
        const int x = e.a->v[i];
        if (c->card < c->max && std::find(c->v, c->v + c->card, x) == c->v + c->card)
            c->v[c->card++] = x;
    }
    feito_laco(c);
}

const caso casos[] = {
    {"uniao", [](const entrada &e) { feito(uniao_cjt(e.a, e.b)); },
     [](const entrada &e) { feito_laco(uniao_laco(e.a, e.b)); }},
    {"interseccao", [](const entrada &e) { feito(interseccao_cjt(e.a, e.b)); },
     [](const entrada &e) { feito_laco(filtra_laco(e.a, e.b, true)); }},
    {"diferenca", [](const entrada &e) { feito(diferenca_cjt(e.a, e.b)); },
     [](const entrada &e) { feito_laco(filtra_laco(e.a, e.b, false)); }},
    {"inclusao", [](const entrada &e) { benchmark::DoNotOptimize(contido_cjt(e.a, e.a_de_novo)); },
     [](const entrada &e) { benchmark::DoNotOptimize(contido_laco(e.a, e.a_de_novo)); }},
    {"igualdade",
     [](const entrada &e) { benchmark::DoNotOptimize(sao_iguais_cjt(e.a, e.a_de_novo)); },
     [](const entrada &e) { benchmark::DoNotOptimize(iguais_laco(e.a, e.a_de_novo)); }},
    {"pertence", [](const entrada &e) { benchmark::DoNotOptimize(pertence_cjt(e.a, e.sonda)); },
     [](const entrada &e) {
         benchmark::DoNotOptimize(std::find(e.a->v, e.a->v + e.a->card, e.sonda));
     }},
    {"insercao", insercao, insercao_laco},
};

// The union also at the sizes between the short way and the indexes.
const int tamanhos[] = {4, 8, 16, 20, 32, 64};
const int tamanhos_da_uniao[] = {4, 8, 16, 20, 32, 48, 64, 96};

void registra(const caso &c, bool densos)
{
    const std::string nome = std::string(c.nome) + (densos ? "_densos" : "");
    const std::pair<const char *, medida> conteineres[] = {{"conjunto", c.conjunto},
                                                           {"laco", c.laco}};
    for (const auto &conteiner : conteineres) {
        const medida f = conteiner.second;
        auto *b = benchmark::RegisterBenchmark(
            (nome + "/" + conteiner.first).c_str(),
            [f, densos](benchmark::State &estado) { em_rodizio(estado, densos, f); });
        if (std::string(c.nome) == "uniao")
            for (int n : tamanhos_da_uniao)
                b->Arg(n);
        else
            for (int n : tamanhos)
                b->Arg(n);
    }
}

} // namespace

int main(int argc, char **argv)
{
    heap_assentado();
    for (const caso &c : casos) {
        registra(c, false);
        registra(c, true);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
