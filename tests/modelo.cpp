// SPDX-License-Identifier: MIT
#include "modelo.h"

#include "lib_conjunto.h"
#include "sorteio.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>
#include <utility>
#include <vector>

namespace modelo {

// The enum and the table come from one list, so an operation's value is its index here; at()
// throws for a value outside the table.
const descricao &de(operacao op) { return operacoes.at(static_cast<std::size_t>(op)); }

// Bytes 0 to 87 give -2 to 85 and then the range repeats: 0 gives -2, 5 gives 3, 90 gives 0. The
// negative lengths are meant to reach the library.
int comprimento(unsigned b) { return static_cast<int>(b % 88) - 2; }

void sorteia_operandos(operacao op, const std::function<std::uint8_t()> &sorteia,
                       std::vector<std::uint8_t> &bytes)
{
    // Must take the same number of bytes for each letter as leitor::le reads; one more or one
    // fewer would shift every later operation. A seed needs one byte after the first, and a
    // negative array length needs none.
    for (const char *c = de(op).operandos; *c != '\0'; c++) {
        const std::uint8_t b = sorteia();
        bytes.push_back(b);
        int mais = 0;
        if (*c == 's')
            mais = 1;
        else if (*c == 'v')
            mais = std::max(comprimento(b), 0);
        for (; mais > 0; mais--)
            bytes.push_back(sorteia());
    }
}

cjt_modelo insere(cjt_modelo m, int x)
{
    // Room is tested before membership, so a full set leaves even a value it holds to the refusal,
    // and passo expects insere_cjt to fail there.
    if (m.tamanho() < m.max && !m.tem(x))
        m.v.push_back(x);
    return m;
}

cjt_modelo de_vetor(int max, const std::vector<int> &v)
{
    cjt_modelo m{max, {}, 0};
    for (int x : v)
        m = insere(std::move(m), x);
    return m;
}

cjt_modelo uniao(const cjt_modelo &a, const cjt_modelo &b)
{
    // a[0], b[0], a[1], b[1], ..., then the rest of the longer one.
    std::vector<int> alternados;
    // With a = {1, 2, 3} and b = {3, 4} this gives 1, 3, 2, 4, 3, and the pass below keeps 1, 3,
    // 2, 4.
    for (std::size_t i = 0; i < std::max(a.v.size(), b.v.size()); i++) {
        if (i < a.v.size())
            alternados.push_back(a.v[i]);
        if (i < b.v.size())
            alternados.push_back(b.v[i]);
    }
    // Each value where it first appears; room for all of them.
    cjt_modelo r;
    std::unordered_set<int> vistos;
    for (int x : alternados)
        if (vistos.insert(x).second)
            r.v.push_back(x);
    // The capacity of a is kept unless the union outgrows it, and then it is the exact size; the
    // capacity of b plays no part.
    r.max = std::max(a.max, r.tamanho());
    return r;
}

// Keeps the elements of a whose presence in b equals em_b, in the order and with the capacity of
// a. The two callers differ only in that flag.
static cjt_modelo filtra(const cjt_modelo &a, const cjt_modelo &b, bool em_b)
{
    cjt_modelo r;
    r.max = a.max;
    const std::unordered_set<int> em(b.v.begin(), b.v.end());
    for (int x : a.v)
        if ((em.count(x) != 0) == em_b)
            r.v.push_back(x);
    return r;
}

cjt_modelo subconjunto(const cjt_modelo &c, int n, unsigned semente)
{
    cjt_modelo r;
    r.max = c.max;
    // Asking for the whole set or more keeps the array order and draws nothing, so rand is neither
    // seeded nor used. A zero or negative n passes this test on a non-empty set and gets no draws,
    // hence an empty result.
    if (n >= c.tamanho()) {
        r.v = c.v;
        return r;
    }
    // A copy, because sorteia erases what it draws and c must stay as it is.
    std::vector<int> disponiveis = c.v;
    std::srand(semente);
    r.v = sorteia(disponiveis, n);
    return r;
}

cjt_modelo interseccao(const cjt_modelo &a, const cjt_modelo &b) { return filtra(a, b, true); }

cjt_modelo diferenca(const cjt_modelo &a, const cjt_modelo &b) { return filtra(a, b, false); }

bool contido(const cjt_modelo &a, const cjt_modelo &b) { return diferenca(a, b).v.empty(); }

bool iguais(const cjt_modelo &a, const cjt_modelo &b)
{
    // One inclusion is enough because elements are distinct: a set inside another of the same size
    // is that set.
    return a.tamanho() == b.tamanho() && contido(a, b);
}

cjt_modelo ordena(const cjt_modelo &c)
{
    cjt_modelo r{c.max, c.v, 0};
    std::sort(r.v.begin(), r.v.end());
    return r;
}

std::string impresso(const cjt_modelo &c)
{
    // Has to come first: the last step turns the final space into the newline, and back() needs a
    // non-empty string.
    if (c.v.empty())
        return "Conjunto vazio.\n";
    std::string r;
    for (int x : ordena(c).v)
        r += std::to_string(x) + " ";
    r.back() = '\n';
    return r;
}

namespace {

constexpr int n_conjuntos = 4;

// What escreve_cjt wrote for c to a stream in memory, and its result; -1 if
// the stream could not be had.
std::pair<int, std::string> escrito(conjunto_t *c)
{
    char *bytes = nullptr;
    std::size_t tamanho = 0;
    FILE *f = open_memstream(&bytes, &tamanho);
    if (f == nullptr)
        return {-1, ""};
    const int r = escreve_cjt(f, c);
    // Closing flushes the stream and settles bytes and tamanho, so the string can only be built
    // after it. The buffer is then the caller's to free.
    std::fclose(f);
    std::string texto(bytes, tamanho);
    std::free(bytes);
    return {r, texto};
}

// Operands that an operation's layout does not name keep these zeros.
struct operandos {
    int a = 0, b = 0, k = 0;
    int x = 0;
    int max = 0;
    int n = 0;
    std::vector<int> vetor; // the elements of an array whose length is comprimento
    // May be negative, in which case vetor is empty; the library is given this number, not the
    // size of vetor.
    int comprimento = 0;
    int abaixo = 0;
    unsigned semente = 0;
};

// Reads an operation and its operands from the bytes, by its layout.
struct leitor {
    const std::uint8_t *p;
    const std::uint8_t *fim;

    [[nodiscard]] bool acabou() const { return p == fim; }
    // Reading past the end gives 0 without moving p, so an operation cut short still runs as a
    // full step.
    unsigned byte() { return p < fim ? *p++ : 0; }

    // Bytes below 224 fall on -40 to 39, so that values collide often: 50 and 130 both give 10.
    // The rest pick an extreme by b % 8, as 224 gives INT_MIN. A missing byte reads as 0 and so
    // gives -40.
    int valor()
    {
        static const int extremos[] = {INT_MIN,     INT_MAX, INT_MIN + 1, INT_MAX - 1,
                                       -1000000000, 1000,    -1000,       1 << 30};
        const unsigned b = byte();
        return b < 224 ? static_cast<int>(b % 80) - 40 : extremos[b % 8];
    }

    operandos le(operacao op)
    {
        operandos o;
        for (const char *c = de(op).operandos; *c != '\0'; c++) {
            switch (*c) {
            case 'a':
                o.a = static_cast<int>(byte() % n_conjuntos);
                break;
            case 'b':
                o.b = static_cast<int>(byte() % n_conjuntos);
                break;
            case 'k':
                o.k = static_cast<int>(byte() % n_conjuntos);
                break;
            case 'x':
                o.x = valor();
                break;
            case 'm':
                o.max = static_cast<int>(byte() % 70) - 1;
                break;
            case 'n':
                o.n = static_cast<int>(byte() % 72) - 2;
                break;
            case 'p':
                o.abaixo = static_cast<int>(byte() % 3);
                break;
            case 'v':
                o.comprimento = comprimento(byte());
                for (int i = 0; i < o.comprimento; i++)
                    o.vetor.push_back(valor());
                break;
            default: // 's'
                // Two statements fix the order of the reads, which a single expression with both
                // calls would leave open. Bytes 1 and 2 give 258.
                o.semente = byte() << 8;
                o.semente |= byte();
                break;
            }
        }
        return o;
    }
};

// One more at entry k of a tally, which grows to hold it.
void conta(std::vector<long> &contagem, int k)
{
    // k must not be negative, or the conversion would make it a huge index; the callers pass
    // lengths and found positions.
    const auto i = static_cast<std::size_t>(k);
    if (contagem.size() <= i)
        contagem.resize(i + 1);
    contagem[i]++;
}

// The two halves of a slot must change together, since compara_todos expects them to match after
// each step.
struct par {
    conjunto_t *real;
    cjt_modelo m;
};

struct bancada {
    par s[n_conjuntos];
    relatorio rel;

    bancada()
    {
        const int capacidades[n_conjuntos] = {0, 5, 48, 68};
        for (int k = 0; k < n_conjuntos; k++)
            s[k] = {cria_cjt(capacidades[k]), cjt_modelo{capacidades[k], {}, 0}};
    }
    ~bancada()
    {
        for (par &p : s)
            destroi_cjt(p.real);
    }
    // The destructor destroys the four sets, so a copy would destroy them a second time.
    bancada(const bancada &) = delete;
    bancada &operator=(const bancada &) = delete;

    void confere(bool ok, const char *o_que)
    {
        // The first failure wins; later ones in the same step are often only its consequences.
        if (!ok && rel.erro.empty())
            rel.erro = o_que;
    }

    // Puts a newly made set and its model in slot k.
    void guarda(int k, conjunto_t *feito, const cjt_modelo &m)
    {
        confere(feito != nullptr, "a set was not made");
        if (feito == nullptr)
            return;
        // The old set goes only once the new one exists, so a failed creation leaves the slot's
        // pair matching. Slot k may also be an operand, but by now the library has finished
        // reading it.
        destroi_cjt(s[k].real);
        s[k] = {feito, m};
    }

    void compara_todos()
    {
        // All four slots are compared, not just the one written, so an operation that disturbs a
        // set it should only read is caught too.
        for (const par &p : s) {
            const conjunto_t *c = p.real;
            confere(c->max == p.m.max, "capacity differs");
            confere(c->card == p.m.tamanho(), "cardinality differs");
            confere(c->ptr == p.m.ptr, "cursor differs");
            confere(c->card >= 0 && c->card <= c->max, "cardinality out of bounds");
            // With a cardinality out of bounds, the copy below would read outside the array.
            if (c->card < 0 || c->card > c->max)
                return;
            std::vector<int> v(c->v, c->v + c->card);
            confere(v == p.m.v, "elements differ");
            // Sorting puts equal values side by side for the check below; it follows the
            // comparison above, which depends on the array order.
            std::sort(v.begin(), v.end());
            confere(std::adjacent_find(v.begin(), v.end()) == v.end(), "repeated element");
            rel.maior_cardinalidade = std::max(rel.maior_cardinalidade, c->card);
        }
    }

    void passo(operacao op, const operandos &o);
};

void bancada::passo(operacao op, const operandos &o)
{
    // These refer to slots and may be the same one. After guarda writes slot k, either may show
    // the new set, so whatever is needed from the old one is taken first.
    par &a = s[o.a];
    par &b = s[o.b];
    switch (op) {
    case operacao::cria: {
        conjunto_t *novo = cria_cjt(o.max);
        if (o.max < 0)
            confere(novo == nullptr, "a negative capacity made a set");
        else
            guarda(o.k, novo, cjt_modelo{o.max, {}, 0});
        break;
    }
    case operacao::insere: {
        // Taken before either side inserts, since filling the last place would change the answer.
        // An element already present in a set with room still counts as success.
        const bool cheio = a.m.tamanho() == a.m.max;
        rel.insercoes_em_cheio += cheio;
        confere(insere_cjt(a.real, o.x) == !cheio, "insere_cjt result");
        a.m = insere(a.m, o.x);
        break;
    }
    case operacao::retira: {
        // Erasing closes the gap in order and leaves the cursor alone, so the cursor may end up
        // past the last element.
        auto onde = std::find(a.m.v.begin(), a.m.v.end(), o.x);
        confere(retira_cjt(a.real, o.x) == (onde != a.m.v.end()), "retira_cjt result");
        if (onde != a.m.v.end())
            a.m.v.erase(onde);
        break;
    }
    case operacao::copia:
        guarda(o.k, copia_cjt(a.real), cjt_modelo{a.m.max, a.m.v, 0});
        break;
    case operacao::cria_de_vetor: {
        conjunto_t *novo = cria_de_vetor_cjt(o.max, o.vetor.data(), o.comprimento);
        if (o.max < 0) {
            confere(novo == nullptr, "a negative capacity made a set");
            destroi_cjt(novo);
            break;
        }
        // The most values the array could add: length 10 into capacity 4 counts under 4, and a
        // negative length counts under 0.
        conta(rel.vetores_por_tamanho, std::min(std::max(o.comprimento, 0), o.max));
        // Repeats take no room, so {1, 1, 2} is not beyond a capacity of 2.
        const std::unordered_set<int> distintos(o.vetor.begin(), o.vetor.end());
        rel.vetores_alem_da_capacidade += static_cast<int>(distintos.size()) > o.max;
        guarda(o.k, novo, de_vetor(o.max, o.vetor));
        break;
    }
    case operacao::uniao: {
        cjt_modelo u = uniao(a.m, b.m);
        // Counted before guarda, which replaces a.m when k names the same slot.
        rel.unioes_alem_da_capacidade += u.max > a.m.max;
        guarda(o.k, uniao_cjt(a.real, b.real), u);
        break;
    }
    case operacao::interseccao:
        guarda(o.k, interseccao_cjt(a.real, b.real), interseccao(a.m, b.m));
        break;
    case operacao::diferenca:
        guarda(o.k, diferenca_cjt(a.real, b.real), diferenca(a.m, b.m));
        break;
    case operacao::relacoes: {
        confere(contido_cjt(a.real, b.real) == contido(a.m, b.m), "contido_cjt result");
        confere(sao_iguais_cjt(a.real, b.real) == iguais(a.m, b.m), "sao_iguais_cjt result");
        break;
    }
    case operacao::inicia_iterador:
        inicia_iterador_cjt(a.real);
        a.m.ptr = 0;
        break;
    case operacao::incrementa_iterador: {
        // A value that valor never produces, so no set holds it. If the iterator has nothing to
        // deliver, x must still hold it afterwards.
        int x = INT_MIN + 7;
        int esperado = x;
        const bool entrega = a.m.ptr < a.m.tamanho();
        if (entrega)
            esperado = a.m.v[static_cast<std::size_t>(a.m.ptr)];
        confere(incrementa_iterador_cjt(a.real, &x) == entrega, "incrementa_iterador_cjt result");
        confere(x == esperado, "incrementa_iterador_cjt value");
        // The cursor advances even when nothing is delivered, and stops at INT_MAX instead of
        // overflowing.
        if (a.m.ptr < INT_MAX)
            a.m.ptr++;
        break;
    }
    case operacao::retira_um: {
        std::srand(o.semente);
        // The draw erases from the model's own vector, which is the model's removal as well.
        // Seeding again makes the library's rand start from the same point; an empty set must give
        // 0.
        const std::vector<int> sorteado = sorteia(a.m.v, 1);
        std::srand(o.semente);
        confere(retira_um_elemento_cjt(a.real) == (sorteado.empty() ? 0 : sorteado[0]),
                "retira_um_elemento_cjt result");
        break;
    }
    case operacao::subconjunto: {
        // Worked out first because it seeds and uses rand itself; the library then needs the seed
        // set afresh to draw the same elements.
        const cjt_modelo esperado = subconjunto(a.m, o.n, o.semente);
        std::srand(o.semente);
        guarda(o.k, cria_subcjt_cjt(a.real, o.n), esperado);
        break;
    }
    case operacao::ordena: {
        conta(rel.ordenacoes_por_tamanho, a.m.tamanho());
        guarda(o.k, ordena_cjt(a.real), ordena(a.m));
        break;
    }
    case operacao::escreve: {
        const std::pair<int, std::string> e = escrito(a.real);
        confere(e.first == 1, "escreve_cjt result");
        confere(e.second == impresso(a.m), "escreve_cjt bytes");
        break;
    }
    case operacao::busca: {
        auto onde = std::find(a.m.v.begin(), a.m.v.end(), o.x);
        // One search of the model gives the expected index, and membership follows from it; only
        // hits enter the tally.
        const int esperado = onde == a.m.v.end() ? -1 : static_cast<int>(onde - a.m.v.begin());
        if (esperado != -1)
            conta(rel.achados_por_indice, esperado);
        confere(busca_cjt(a.real, o.x) == esperado, "busca_cjt result");
        confere(pertence_cjt(a.real, o.x) == (esperado != -1), "pertence_cjt result");
        confere(vazio_cjt(a.real) == a.m.v.empty(), "vazio_cjt result");
        confere(cardinalidade_cjt(a.real) == a.m.tamanho(), "cardinalidade_cjt result");
        break;
    }
    case operacao::cursor_no_limite: // where the cursor must stop
        // Written straight into the record and the model alike, as reaching this point by stepping
        // would take about two billion calls. With abaixo 1, one increment reaches INT_MAX and the
        // next must stay there.
        a.real->ptr = a.m.ptr = INT_MAX - o.abaixo;
        break;
    }
}

} // namespace

relatorio executa(const std::uint8_t *dados, std::size_t tamanho)
{
    bancada b;
    leitor in{dados, dados + tamanho};
    // The end is tested only between steps, and empty input runs none and reports no error. Steps
    // count from 1 for the message.
    for (long n = 1; !in.acabou(); n++) {
        // With 17 operations, byte 20 picks number 3, copia.
        const auto op = static_cast<operacao>(in.byte() % n_operacoes);
        b.rel.passos.at(static_cast<std::size_t>(op))++;
        b.passo(op, in.le(op));
        b.compara_todos();
        if (!b.rel.erro.empty()) {
            // Gives, for example, "step 3 (insere_cjt): cardinality differs". Stopping here
            // matters because later steps would start from sides that no longer match.
            b.rel.erro = "step " + std::to_string(n) + " (" + de(op).nome + "): " + b.rel.erro;
            break;
        }
    }
    return b.rel;
}

} // namespace modelo
