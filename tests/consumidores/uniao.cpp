// SPDX-License-Identifier: MIT
// A C++ program that uses the library: the union of two sets.
#include <lib_conjunto.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

int main()
{
    // The library that it runs with is of the header's release.
    if (std::strcmp(versao_cjt(), CONJUNTO_VERSION_STRING) != 0) {
        std::printf("header %s, library %s\n", CONJUNTO_VERSION_STRING, versao_cjt());
        return 1;
    }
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
