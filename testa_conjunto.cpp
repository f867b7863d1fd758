// SPDX-License-Identifier: MIT
/* testa_conjunto: runs a fixed script of numbered tests against lib_conjunto
 * and writes the transcript to stdout. Exit status 0 after a complete run, 1
 * at the first failed check, after a print that could not be made or when
 * stdout cannot be written, 2 for an argument it does not take, which it
 * names. -h or --help and --version print and exit 0; "--" ends the options. */
#include "lib_conjunto.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>

namespace {

/* The sets that the script makes and keeps until the end of the run. */
struct conjuntos {
    conjunto_t *a;
    conjunto_t *b;
    conjunto_t *u;
    conjunto_t *i;
    conjunto_t *d;
    conjunto_t *d1;
};

const char *const programa = "testa_conjunto";

/* What the run has met that its status must show at the end: a print whose
 * sorted copy could not be made, and the reason of the first failed write to
 * stdout, kept when it is seen because later calls may change errno. */
struct ocorrencias {
    bool impressao_falhou;
    int motivo_da_escrita;
};
ocorrencias ocorridas = {};

/* Keeps the reason of a failed write to stdout, the first time one shows. */
void nota_escrita()
{
    if (ocorridas.motivo_da_escrita == 0 && std::ferror(stdout))
        ocorridas.motivo_da_escrita = errno;
}

/* Prints c as imprime_cjt does, with the same allocations and bytes: where
 * escreve_cjt could not make the sorted copy it wrote nothing, and this writes
 * imprime_cjt's message, with no newline, and notes the failed print. */
void imprime(conjunto_t *c)
{
    if (escreve_cjt(stdout, c) || std::ferror(stdout))
        return;
    std::fputs("Erro na alocacao do conjunto.", stdout);
    ocorridas.impressao_falhou = true;
}

/* A failed check: writes its line and tells the script to stop. */
int falha(const char *linha)
{
    std::puts(linha);
    return 0;
}

/* The failed-check line of each test that makes a set, written when the set
 * was not made. The allocation sweep of the tests reads this table from here,
 * so that each line is written down once. */
struct sem_conjunto {
    int teste;
    const char *linha;
};
// clang-format off
const sem_conjunto linhas_sem_conjunto[] = {
    {1, "falha na criacao do conjunto"},
    {4, "falha na criacao do conjunto"},
    {5, "falha na uniao de dois conjuntos"},
    {6, "falha na interseccao de dois conjuntos"},
    {7, "falha na diferenca de dois conjuntos"},
    {11, "ERRO: copia falhou"},
    {12, "ERRO: criar subconjunto falhou"},
};
// clang-format on

/* The failed check of Test teste for a set that was not made. */
int sem(int teste)
{
    const sem_conjunto *l =
        std::find_if(std::begin(linhas_sem_conjunto), std::end(linhas_sem_conjunto),
                     [teste](const sem_conjunto &x) { return x.teste == teste; });
    if (l == std::end(linhas_sem_conjunto))
        std::abort(); /* every test that makes a set has its line above */
    return falha(l->linha);
}

/* Each test returns 1 to go on, or the result of falha. */
int teste_criacao(conjuntos *s)
{
    s->a = cria_cjt(21);
    if (s->a == nullptr)
        return sem(1);
    if (!vazio_cjt(s->a))
        return falha("ERRO: criou conjunto nao vazio");
    std::puts("OK: conjunto vazio");
    return 1;
}

int teste_insercao(conjuntos *s)
{
    int recusadas = 0;
    for (int k = 1; k <= 10; k++) {
        int ex = insere_cjt(s->a, 2 * k);
        if (!ex) {
            std::printf("acabou espaco ao tentar inserir %d! Pode aumentar se quiser\n", 2 * k);
            recusadas++;
        }
    }
    /* After a refusal this confirmation would report a failure as success. */
    if (recusadas == 0)
        std::puts("Inseriu todos os elementos corretamente em a");
    return 1;
}

int teste_impressao(conjuntos *s)
{
    if (vazio_cjt(s->a))
        return falha("ERRO: conjunto a misteriosamente ficou vazio");
    imprime(s->a);
    std::puts("A saida deve ter sido os números pares de 2 a 20, senao esta errado");
    std::puts("Lembrando que a impressao eh sempre em ordem crescente, pelo enunciado");
    return 1;
}

int teste_segundo_conjunto(conjuntos *s)
{
    s->b = cria_cjt(21);
    if (s->b == nullptr)
        return sem(4);
    for (int k = 1; k <= 20; k++) {
        int ex = insere_cjt(s->b, k);
        if (!ex)
            std::printf("acabou espaco ao tentar inserir %d!\n", k);
    }
    imprime(s->b);
    std::puts("A saida deve ter sido todos os números de 1 a 20, senao esta errado");
    return 1;
}

/* Keeps a set that the library made in *destino, then prints it and the line
 * that says what it should be; a set that was not made is a failed check. */
int guarda_e_imprime(conjunto_t **destino, conjunto_t *feito, int teste, const char *explicacao)
{
    *destino = feito;
    if (feito == nullptr)
        return sem(teste);
    imprime(feito);
    std::puts(explicacao);
    return 1;
}

int teste_uniao(conjuntos *s)
{
    return guarda_e_imprime(
        &s->u, uniao_cjt(s->a, s->b), 5,
        "uniao: A saida deve ter sido todos os números de 1 a 20, senao esta errado");
}

int teste_interseccao(conjuntos *s)
{
    return guarda_e_imprime(
        &s->i, interseccao_cjt(s->a, s->b), 6,
        "intersec: A saida deve ter sido os números pares de 2 a 20, senao esta errado");
}

int teste_diferenca(conjuntos *s)
{
    return guarda_e_imprime(&s->d, diferenca_cjt(s->a, s->b), 7,
                            "A saida deve ter sido o conjunto vazio, senao esta errado") &&
           guarda_e_imprime(
               &s->d1, diferenca_cjt(s->b, s->a), 7,
               "diferenca: A saida deve ter sido os impares entre 1 e 19, senao esta errado");
}

int teste_contido(conjuntos *s)
{
    if (!contido_cjt(s->a, s->b))
        return falha("ERRO: o conjunto a esta garantidamente contido no conjunto b e o programa "
                     "falhou");
    std::puts("OK: conjunto a esta contido no conjunto b");
    if (contido_cjt(s->b, s->a))
        return falha("ERRO: o conjunto b nao esta contido no conjunto a e o programa falhou");
    std::puts("OK: conjunto b nao esta contido no conjunto a");
    return 1;
}

int teste_igualdade(conjuntos *s)
{
    if (!sao_iguais_cjt(s->a, s->i))
        return falha("ERRO: estes conjuntos sao iguais e o programa falhou");
    std::puts("OK: conjuntos iguais");
    if (sao_iguais_cjt(s->a, s->b))
        return falha("ERRO: estes conjuntos nao sao iguais e o programa falhou");
    std::puts("OK: conjuntos diferentes");
    return 1;
}

int teste_remocao(conjuntos *s)
{
    const int primeiros[] = {20, 2, 10};
    for (int valor : primeiros) {
        /* A refused removal of a present value is a failed check like any other. */
        if (!retira_cjt(s->a, valor)) {
            char linha[32];
            std::snprintf(linha, sizeof linha, "ERRO: nao retirou %d", valor);
            return falha(linha);
        }
        std::printf("OK: retirou %d\n", valor);
    }
    imprime(s->a);
    std::puts("Esta impressao deve ter resultado nos números pares de 4 a 18, menos o 10, senao "
              "esta errado");
    for (int k = 1; k <= 20; k++) {
        if (retira_cjt(s->a, k))
            std::printf("OK: retirou %d\n", k);
        else
            std::printf("OK: nao retirou %d\n", k);
    }
    std::puts("Removeu todos os elementos? ");
    imprime(s->a);
    std::puts("Em caso afirmativo a linha anterior contem conjunto vazio");
    return 1;
}

int teste_copia(conjuntos *s)
{
    conjunto_t *copia = copia_cjt(s->b);
    if (copia == nullptr)
        return sem(11);
    imprime(copia);
    destroi_cjt(copia);
    std::puts("se a copia deu certo foram impressos os numeros de 1 a 20");
    return 1;
}

int teste_subconjuntos(conjuntos *s)
{
    for (int k = 0; k <= cardinalidade_cjt(s->b); k++) {
        conjunto_t *sub = cria_subcjt_cjt(s->b, k);
        if (sub == nullptr)
            return sem(12);
        imprime(sub);
        destroi_cjt(sub);
        std::printf("deve ter impresso um subconjunto de tamanho %d\n", k);
    }
    return 1;
}

int teste_iterador(conjuntos *s)
{
    int ex = 0;
    inicia_iterador_cjt(s->b);
    while (incrementa_iterador_cjt(s->b, &ex))
        std::printf("%d ", ex);
    std::putchar('\n');
    std::puts("Teste do iterador, tem que ter impresso todos numeros de 1 a 20");
    return 1;
}

int teste_retira_um(conjuntos *s)
{
    while (!vazio_cjt(s->b)) {
        int ex = retira_um_elemento_cjt(s->b);
        std::printf("%d ", ex);
    }
    std::putchar('\n');
    std::puts("Teste do retirar, tem que ter impresso todos numeros de 20 ate 1 que estao no "
              "conjunto, em alguma ordem definida por voce");
    std::puts("depois tem que imprimir a mensagem 'conjunto vazio' logo abaixo");
    imprime(s->b);
    return 1;
}

struct teste {
    int numero;
    int (*executa)(conjuntos *);
};

/* The script, in order; there is no Test 13. */
// clang-format off
const teste roteiro[] = {
    {1, teste_criacao},
    {2, teste_insercao},
    {3, teste_impressao},
    {4, teste_segundo_conjunto},
    {5, teste_uniao},
    {6, teste_interseccao},
    {7, teste_diferenca},
    {8, teste_contido},
    {9, teste_igualdade},
    {10, teste_remocao},
    {11, teste_copia},
    {12, teste_subconjuntos},
    {14, teste_iterador},
    {15, teste_retira_um},
};
// clang-format on

/* The exit status: the run's own, or 1 after a failed print or if stdout
 * could not be written, each said on stderr, the write with the reason that
 * the failed write gave. */
int encerra(int status)
{
    if (ocorridas.impressao_falhou) {
        std::fprintf(stderr,
                     "%s: falha ao imprimir um conjunto: sem memoria para a copia ordenada\n",
                     programa);
        status = 1;
    }
    /* A write that failed unbuffered or at a line's end gave its reason when
     * it failed; one that fails in this final flush gives it here. */
    nota_escrita();
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return status;
    nota_escrita();
    const int erro = ocorridas.motivo_da_escrita;
    if (erro != 0)
        std::fprintf(stderr, "%s: falha ao escrever na saida padrao: %s\n", programa,
                     std::strerror(erro));
    else
        std::fprintf(stderr, "%s: falha ao escrever na saida padrao\n", programa);
    return 1;
}

void uso(std::FILE *f)
{
    std::fprintf(f,
                 "Uso: %s [-h | --help | --version] [--]\n"
                 "Roda um roteiro fixo de testes da biblioteca lib_conjunto e escreve a\n"
                 "transcricao na saida padrao. Status 0 se o roteiro chega ao fim, 1 numa\n"
                 "verificacao que falha, numa impressao que falha ou se a saida nao pode\n"
                 "ser escrita, 2 para um argumento recusado.\n",
                 programa);
}

/* Whether argumento is the option opcao, or its other spelling outra. */
bool eh(const char *argumento, const char *opcao, const char *outra = nullptr)
{
    return std::strcmp(argumento, opcao) == 0 ||
           (outra != nullptr && std::strcmp(argumento, outra) == 0);
}

/* The status of a run with arguments, which prints what they ask for and runs
 * no test; -1 when they ask for none and the script is to run. The command
 * line is at most one option, then "--", which ends the options; the first
 * argument past that is refused, named on stderr before the usage. */
int argumentos(int argc, char **argv)
{
    int i = 1;
    const char *pedido = nullptr;
    if (i < argc && (eh(argv[i], "-h", "--help") || eh(argv[i], "--version")))
        pedido = argv[i++];
    if (i < argc && eh(argv[i], "--"))
        i++;
    if (i < argc) {
        std::fprintf(stderr, "%s: argumento recusado: '%s'\n", programa, argv[i]);
        uso(stderr);
        return 2;
    }
    if (pedido == nullptr)
        return -1;
    if (eh(pedido, "--version")) {
        /* The release it was built as, and the library's where it runs with
         * another, as a shared library of another release may be. */
        const char *biblioteca = versao_cjt();
        if (std::strcmp(biblioteca, CONJUNTO_VERSION_STRING) == 0)
            std::printf("%s %s\n", programa, CONJUNTO_VERSION_STRING);
        else
            std::printf("%s %s (libconjunto %s)\n", programa, CONJUNTO_VERSION_STRING, biblioteca);
    } else {
        uso(stdout);
    }
    return encerra(0);
}

} // namespace

int main(int argc, char **argv)
{
    const int pedido = argumentos(argc, argv);
    if (pedido != -1)
        return pedido;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    conjuntos s = {};
    for (const teste &t : roteiro) {
        std::printf("---> Teste %d\n", t.numero);
        /* A failed check ends the run at once; the sets are left to the OS. */
        const int segue = t.executa(&s);
        nota_escrita();
        if (!segue)
            return encerra(1);
    }
    destroi_cjt(s.a);
    destroi_cjt(s.b);
    destroi_cjt(s.u);
    destroi_cjt(s.i);
    destroi_cjt(s.d);
    destroi_cjt(s.d1);
    return encerra(0);
}
