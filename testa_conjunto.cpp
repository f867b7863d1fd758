/* testa_conjunto: runs a fixed script of numbered tests against lib_conjunto
 * and writes the transcript to stdout. Exit status 0 after a complete run, 1
 * at the first failed check or when stdout cannot be written. */
#include "lib_conjunto.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

/* The sets that the script makes and keeps until the end of the run. */
struct conjuntos {
    conjunto_t *a;
    conjunto_t *b;
};

/* A failed check: writes its line and tells the script to stop. */
int falha(const char *linha)
{
    std::puts(linha);
    return 0;
}

/* Each test returns 1 to go on, or the result of falha. */
int teste_criacao(conjuntos *s)
{
    s->a = cria_cjt(21);
    if (s->a == nullptr)
        return falha("falha na criacao do conjunto");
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
    imprime_cjt(s->a);
    std::puts("A saida deve ter sido os números pares de 2 a 20, senao esta errado");
    std::puts("Lembrando que a impressao eh sempre em ordem crescente, pelo enunciado");
    return 1;
}

int teste_segundo_conjunto(conjuntos *s)
{
    s->b = cria_cjt(21);
    if (s->b == nullptr)
        return falha("falha na criacao do conjunto");
    for (int k = 1; k <= 20; k++) {
        int ex = insere_cjt(s->b, k);
        if (!ex)
            std::printf("acabou espaco ao tentar inserir %d!\n", k);
    }
    imprime_cjt(s->b);
    std::puts("A saida deve ter sido todos os números de 1 a 20, senao esta errado");
    return 1;
}

struct teste {
    int numero;
    int (*executa)(conjuntos *);
};

const teste roteiro[] = {
    {1, teste_criacao},
    {2, teste_insercao},
    {3, teste_impressao},
    {4, teste_segundo_conjunto},
};

/* The exit status: the run's own, or 1 if stdout could not be written. */
int encerra(int status)
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("ERRO: falha ao escrever na saida padrao\n", stderr);
        return 1;
    }
    return status;
}

} // namespace

int main()
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    conjuntos s = {};
    for (const teste &t : roteiro) {
        std::printf("---> Teste %d\n", t.numero);
        /* A failed check ends the run at once; the sets are left to the OS. */
        if (!t.executa(&s))
            return encerra(1);
    }
    destroi_cjt(s.a);
    destroi_cjt(s.b);
    return encerra(0);
}
