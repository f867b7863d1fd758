/* SPDX-License-Identifier: MIT */
// The one reader of the driver's expected transcript, tests/transcricao.txt,
// for the driver's tests and for the benchmark that writes a sound run's
// lines. The file's lines are the driver's output, but for the lines that a
// run draws at random, which stand as markers:
//   "@subconjunto K"  a subset of 1 .. 20 of size K in ascending order, one
//                     space apart ("Conjunto vazio." for K = 0);
//   "@permutacao"     1 .. 20 in some order, each followed by one space.
#pragma once

#include <fstream>
#include <string>
#include <vector>

struct linha_esperada {
    enum tipo { literal, subconjunto, permutacao };
    tipo marca = literal;
    int k = 0;         // the size, for a subset
    std::string texto; // the line as the file has it
};

// The lines of the file at caminho; empty if it cannot be read.
inline std::vector<linha_esperada> le_transcricao(const std::string &caminho)
{
    const std::string prefixo = "@subconjunto ";
    std::vector<linha_esperada> r;
    std::ifstream f(caminho, std::ios::binary);
    for (std::string texto; std::getline(f, texto);) {
        linha_esperada l;
        l.texto = texto;
        if (texto.rfind(prefixo, 0) == 0) {
            l.marca = linha_esperada::subconjunto;
            l.k = std::stoi(texto.substr(prefixo.size()));
        } else if (texto == "@permutacao") {
            l.marca = linha_esperada::permutacao;
        }
        r.push_back(l);
    }
    return r;
}

// One line that l allows: itself, the subset 1 .. K, or 20 down to 1.
inline std::string uma_linha_aceita(const linha_esperada &l)
{
    std::string r;
    switch (l.marca) {
    case linha_esperada::literal:
        return l.texto;
    case linha_esperada::subconjunto:
        if (l.k == 0)
            return "Conjunto vazio.";
        for (int x = 1; x <= l.k; x++)
            r += (x > 1 ? " " : "") + std::to_string(x);
        return r;
    case linha_esperada::permutacao:
        for (int x = 20; x >= 1; x--)
            r += std::to_string(x) + " ";
        return r;
    }
    return r;
}
