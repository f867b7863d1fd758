// SPDX-License-Identifier: MIT
// A C++ program that uses the library: the union of two sets.
#include <lib_conjunto.h>

#include <initializer_list>

int main()
{
    conjunto_t *a = cria_cjt(3);
    conjunto_t *b = cria_cjt(3);
    if (a == nullptr || b == nullptr)
        return 1;
    for (int x : {5, 1, 3})
        insere_cjt(a, x);
    for (int x : {4, 3, 2})
        insere_cjt(b, x);
    conjunto_t *u = uniao_cjt(a, b);
    if (u == nullptr)
        return 1;
    imprime_cjt(u);
    destroi_cjt(u);
    destroi_cjt(b);
    destroi_cjt(a);
    return 0;
}
