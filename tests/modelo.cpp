#include "modelo.h"

#include "lib_conjunto.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>
#include <vector>

namespace modelo {
namespace {

struct cjt_modelo {
    int max = 0;
    std::vector<int> v;
    int ptr = 0;

    [[nodiscard]] bool tem(int x) const { return std::find(v.begin(), v.end(), x) != v.end(); }
    [[nodiscard]] int tamanho() const { return static_cast<int>(v.size()); }
};

// Reads the operations' arguments from the bytes; zeros once they run out.
struct leitor {
    const std::uint8_t *p;
    const std::uint8_t *fim;
    [[nodiscard]] bool acabou() const { return p == fim; }
    unsigned byte() { return p < fim ? *p++ : 0; }
    int indice() { return static_cast<int>(byte() % 4); }
    int valor()
    {
        static const int extremos[] = {INT_MIN, INT_MAX, INT_MIN + 1, INT_MAX - 1, 1000, -1000};
        unsigned b = byte();
        return b < 240 ? static_cast<int>(b % 9) - 4 : extremos[b % 6];
    }
    unsigned semente() { return byte() << 8 | byte(); }
};

cjt_modelo insere(cjt_modelo m, int x)
{
    if (m.tamanho() < m.max && !m.tem(x))
        m.v.push_back(x);
    return m;
}

cjt_modelo uniao(const cjt_modelo &a, const cjt_modelo &b)
{
    const auto so_em_b = std::count_if(b.v.begin(), b.v.end(), [&](int x) { return !a.tem(x); });
    const int tamanho = a.tamanho() + static_cast<int>(so_em_b);
    cjt_modelo r;
    r.max = std::max(a.max, tamanho);
    const cjt_modelo &menor = a.tamanho() < b.tamanho() ? a : b;
    const cjt_modelo &maior = a.tamanho() > b.tamanho() ? a : b;
    int i = 0;
    for (; i < menor.tamanho(); i++)
        r = insere(insere(r, a.v[i]), b.v[i]);
    for (; i < maior.tamanho(); i++)
        r = insere(r, maior.v[i]);
    return r;
}

cjt_modelo filtra(const cjt_modelo &a, const cjt_modelo &b, bool em_b)
{
    cjt_modelo r;
    r.max = a.max;
    for (int x : a.v)
        if (b.tem(x) == em_b)
            r.v.push_back(x);
    return r;
}

cjt_modelo subconjunto(const cjt_modelo &c, int n, unsigned semente)
{
    cjt_modelo r;
    r.max = c.max;
    if (n >= c.tamanho()) {
        r.v = c.v;
        return r;
    }
    std::vector<int> disponiveis = c.v;
    std::srand(semente);
    for (int k = 0; k < n; k++) {
        int pos = std::rand() % static_cast<int>(disponiveis.size());
        r.v.push_back(disponiveis[pos]);
        disponiveis.erase(disponiveis.begin() + pos);
    }
    return r;
}

struct par {
    conjunto_t *real;
    cjt_modelo m;
};

struct bancada {
    par s[4];
    std::string erro;

    bancada()
    {
        const int capacidades[] = {0, 3, 5, 8};
        for (int k = 0; k < 4; k++)
            s[k] = {cria_cjt(capacidades[k]), cjt_modelo{capacidades[k], {}, 0}};
    }
    ~bancada()
    {
        for (par &p : s)
            destroi_cjt(p.real);
    }
    bancada(const bancada &) = delete;
    bancada &operator=(const bancada &) = delete;

    void confere(bool ok, const char *o_que)
    {
        if (!ok && erro.empty())
            erro = o_que;
    }

    // Puts a newly made set and its model in slot k.
    void guarda(int k, conjunto_t *feito, const cjt_modelo &m)
    {
        confere(feito != nullptr, "a set was not made");
        if (feito == nullptr)
            return;
        destroi_cjt(s[k].real);
        s[k] = {feito, m};
    }

    void compara_todos()
    {
        for (const par &p : s) {
            const conjunto_t *c = p.real;
            confere(c->max == p.m.max, "capacity differs");
            confere(c->card == p.m.tamanho(), "cardinality differs");
            confere(c->ptr == p.m.ptr, "cursor differs");
            confere(c->card >= 0 && c->card <= c->max, "cardinality out of bounds");
            if (c->card < 0 || c->card > c->max)
                return;
            std::vector<int> v(c->v, c->v + c->card);
            confere(v == p.m.v, "elements differ");
            confere(std::set<int>(v.begin(), v.end()).size() == v.size(), "repeated element");
        }
    }

    void passo(unsigned op, leitor &in);
};

void bancada::passo(unsigned op, leitor &in)
{
    const int i = in.indice();
    const int j = in.indice();
    const int k = in.indice();
    par &a = s[i];
    par &b = s[j];
    switch (op) {
    case 0: {
        int max = static_cast<int>(in.byte() % 9) - 1;
        conjunto_t *novo = cria_cjt(max);
        if (max < 0)
            confere(novo == nullptr, "a negative capacity made a set");
        else
            guarda(k, novo, cjt_modelo{max, {}, 0});
        break;
    }
    case 1: {
        int x = in.valor();
        int esperado = a.m.tamanho() < a.m.max;
        confere(insere_cjt(a.real, x) == esperado, "insere_cjt result");
        a.m = insere(a.m, x);
        break;
    }
    case 2: {
        int x = in.valor();
        auto onde = std::find(a.m.v.begin(), a.m.v.end(), x);
        confere(retira_cjt(a.real, x) == (onde != a.m.v.end()), "retira_cjt result");
        if (onde != a.m.v.end())
            a.m.v.erase(onde);
        break;
    }
    case 3:
        guarda(k, copia_cjt(a.real), cjt_modelo{a.m.max, a.m.v, 0});
        break;
    case 4:
        guarda(k, uniao_cjt(a.real, b.real), uniao(a.m, b.m));
        break;
    case 5:
        guarda(k, interseccao_cjt(a.real, b.real), filtra(a.m, b.m, true));
        break;
    case 6:
        guarda(k, diferenca_cjt(a.real, b.real), filtra(a.m, b.m, false));
        break;
    case 7: {
        bool contido = filtra(a.m, b.m, false).v.empty();
        bool iguais = contido && a.m.tamanho() == b.m.tamanho();
        confere(contido_cjt(a.real, b.real) == contido, "contido_cjt result");
        confere(sao_iguais_cjt(a.real, b.real) == iguais, "sao_iguais_cjt result");
        break;
    }
    case 8:
        inicia_iterador_cjt(a.real);
        a.m.ptr = 0;
        break;
    case 9: {
        int x = INT_MIN + 7;
        int esperado = x;
        bool entrega = a.m.ptr < a.m.tamanho();
        if (entrega)
            esperado = a.m.v[static_cast<std::size_t>(a.m.ptr)];
        confere(incrementa_iterador_cjt(a.real, &x) == entrega, "incrementa_iterador_cjt result");
        confere(x == esperado, "incrementa_iterador_cjt value");
        if (a.m.ptr < INT_MAX)
            a.m.ptr++;
        break;
    }
    case 10: {
        unsigned semente = in.semente();
        int esperado = 0;
        if (!a.m.v.empty()) {
            std::srand(semente);
            auto pos = a.m.v.begin() + std::rand() % a.m.tamanho();
            esperado = *pos;
            a.m.v.erase(pos);
        }
        std::srand(semente);
        confere(retira_um_elemento_cjt(a.real) == esperado, "retira_um_elemento_cjt result");
        break;
    }
    case 11: {
        int n = static_cast<int>(in.byte() % 10) - 2;
        unsigned semente = in.semente();
        cjt_modelo esperado = subconjunto(a.m, n, semente);
        std::srand(semente);
        guarda(k, cria_subcjt_cjt(a.real, n), esperado);
        break;
    }
    case 12: {
        cjt_modelo ord{a.m.max, a.m.v, 0};
        std::sort(ord.v.begin(), ord.v.end());
        guarda(k, ordena_cjt(a.real), ord);
        break;
    }
    case 13: {
        int x = in.valor();
        auto onde = std::find(a.m.v.begin(), a.m.v.end(), x);
        int esperado = onde == a.m.v.end() ? -1 : static_cast<int>(onde - a.m.v.begin());
        confere(busca_cjt(a.real, x) == esperado, "busca_cjt result");
        confere(pertence_cjt(a.real, x) == (esperado != -1), "pertence_cjt result");
        confere(vazio_cjt(a.real) == a.m.v.empty(), "vazio_cjt result");
        confere(cardinalidade_cjt(a.real) == a.m.tamanho(), "cardinalidade_cjt result");
        break;
    }
    default: // the cursor near its bound, where it must stop
        a.real->ptr = a.m.ptr = INT_MAX - static_cast<int>(in.byte() % 3);
        break;
    }
}

} // namespace

std::string executa(const std::uint8_t *dados, std::size_t tamanho)
{
    static const char *const nomes[] = {
        "cria_cjt",        "insere_cjt",          "retira_cjt",         "copia_cjt",
        "uniao_cjt",       "interseccao_cjt",     "diferenca_cjt",      "contido/sao_iguais",
        "inicia_iterador", "incrementa_iterador", "retira_um_elemento", "cria_subcjt_cjt",
        "ordena_cjt",      "busca/pertence",      "cursor near INT_MAX"};
    bancada b;
    leitor in{dados, dados + tamanho};
    for (long n = 1; !in.acabou(); n++) {
        unsigned op = in.byte() % 15;
        b.passo(op, in);
        b.compara_todos();
        if (!b.erro.empty())
            return "step " + std::to_string(n) + " (" + nomes[op] + "): " + b.erro;
    }
    return "";
}

} // namespace modelo
