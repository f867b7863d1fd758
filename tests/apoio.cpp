// SPDX-License-Identifier: MIT
#include "apoio.h"

#include <cstdio>
#include <ostream>
#include <unistd.h>

cjt cria_com(int max, const std::vector<int> &valores)
{
    cjt c(cria_cjt(max));
    if (c)
        for (int x : valores)
            insere_cjt(c.get(), x);
    return c;
}

std::vector<int> elementos(const conjunto_t *c) { return {c->v, c->v + c->card}; }

std::string saida_de(const std::function<void()> &f)
{
    std::fflush(stdout);
    FILE *tmp = std::tmpfile();
    int salvo = dup(STDOUT_FILENO);
    dup2(fileno(tmp), STDOUT_FILENO);
    f();
    std::fflush(stdout);
    dup2(salvo, STDOUT_FILENO);
    close(salvo);
    std::string texto;
    std::rewind(tmp);
    for (int ch; (ch = std::fgetc(tmp)) != EOF;)
        texto += static_cast<char>(ch);
    std::fclose(tmp);
    return texto;
}

retrato retrata(const conjunto_t *c) { return {c->max, c->card, c->ptr, elementos(c)}; }

void PrintTo(const retrato &r, std::ostream *os)
{
    *os << "{max " << r.max << ", card " << r.card << ", ptr " << r.ptr << ", v [";
    for (int x : r.v)
        *os << ' ' << x;
    *os << " ]}";
}
