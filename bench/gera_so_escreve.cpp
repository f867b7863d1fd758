// SPDX-License-Identifier: MIT
// Writes the source of so_escreve, a program that writes the lines of one
// sound run of testa_conjunto and does nothing else:
//   gera_so_escreve <transcricao.txt> <so_escreve.cpp>
#include "transcricao.h"

#include <fstream>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const std::vector<linha_esperada> linhas = le_transcricao(argv[1]);
    if (linhas.empty())
        return 1;
    std::ofstream f(argv[2], std::ios::binary);
    f << "// Written by gera_so_escreve from tests/transcricao.txt.\n"
         "#include <cstdio>\n\n"
         "namespace {\n"
         "const char *const linhas[] = {\n";
    for (const linha_esperada &l : linhas)
        f << "    R\"(" << uma_linha_aceita(l) << ")\",\n";
    f << "};\n"
         "} // namespace\n\n"
         "int main()\n"
         "{\n"
         "    for (const char *linha : linhas)\n"
         "        std::puts(linha);\n"
         "    return 0;\n"
         "}\n";
    return f ? 0 : 1;
}
