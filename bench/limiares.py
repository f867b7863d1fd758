#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Measures the size thresholds of lib_conjunto.cpp: builds bench/limiares.cpp
against two copies of the library, one with a threshold forced so that the
operation always takes its scratch-buffer way and one so that it never does,
times both ways at sizes around the threshold, the two taking turns at each size
for a few rounds (each time the lowest), and prints Markdown tables of
nanoseconds per operation. Pass the C++ compiler in CXX (default g++); each
program is pinned to the core given with --cpu."""
import argparse
import os
import re
import subprocess
import sys
import tempfile

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# (title, constant, operations, sizes, the way below it and the way above);
# "std_sort" and "std_sort_cjt" are timed too, unforced, beside the sorted copy.
MEDIDAS = [
    ("The sorted copy (sets of n, a different shuffle each time; `std::sort` sorts a copy in a "
     "`std::vector`, or in a new set as `ordena_cjt` makes it)",
     "ORDENA_POR_DIGITOS_DESDE", ["copia_ordenada"], [48, 64, 80, 96, 104, 112, 120, 128, 160],
     "by ranks", "radix sort"),
    ("The sorted copy through the bits of the values' range or by a radix sort (n values drawn "
     "over a range of k n)", "ORDENA_NOS_BITS_ATE",
     [f"copia_ordenada_faixa_{k}" for k in (4, 8, 16, 32, 64)], [1024, 4096, 65536],
     "bits", "radix sort"),
    # Each index threshold on spread values, which take a table, and on dense ones (_densos), which
    # take the bits of their range: a table's threshold moves nothing on dense values that the
    # bits' one does not, and the bits' one only adds the range's test to spread values.
    ("The union (two sets of n, half shared)", "INDICE_UNIAO_DESDE", ["uniao", "uniao_densos"],
     [8, 12, 16, 20, 24, 32, 48, 64, 96], "scans", "an index"),
    ("A short operand: the union of c1 of 32 (half of them in c2) and c2 of n, dense (the bits) "
     "and spread (a table)", "INDICE_UNIAO_DESDE", ["uniao_curta_densos", "uniao_curta"],
     [64, 256, 4096, 65536], "short way", "an index"),
    ("Intersection and difference (two sets of n, half shared)", "INDICE_FILTROS_DESDE",
     ["interseccao", "diferenca", "interseccao_densos", "diferenca_densos"],
     [8, 12, 16, 20, 24, 32, 40, 48, 56, 64], "scans", "an index"),
    ("Intersection and difference through the bits of a short range (two sets of n, half shared)",
     "BITS_FILTROS_DESDE", ["interseccao_densos", "diferenca_densos", "interseccao", "diferenca"],
     [4, 6, 8, 10, 12, 16, 20, 24, 32, 40], "scans", "the bits where the range is short"),
    ("A short operand: the difference of c1 of 32 (half of them in c2) and c2 of n",
     "BITS_FILTROS_DESDE", ["diferenca_curta_densos"], [64, 256, 4096, 65536], "scans",
     "the bits where the range is short"),
    ("The relations (inclusion in n of its first n/2, and of n/2 of its values in another order; "
     "equality of n and the same n reversed)",
     "INDICE_RELACOES_DESDE", ["inclusao", "inclusao_espalhada", "igualdade", "inclusao_densos",
                               "igualdade_densos"], [48, 64, 96, 128, 192, 256, 384, 512],
     "scans", "an index"),
    ("The random subset of n/2 of n", "SORTEIO_EM_LINHAS_DESDE", ["subconjunto_metade"],
     [48, 64, 80, 96, 128, 192, 256, 384, 512], "closed up in the result", "lines of counts"),
    ("An insertion's search in a table, slot by slot or a step of slots at once (intersection: "
     "c2's table, 2n homes; the union: 3.5n)", "PASSOS_APOS_GUARDAR_DESDE_CASAS",
     ["interseccao", "uniao"], [32, 48, 64, 96, 128, 192, 256, 512], "slot by slot",
     "steps of slots"),
    ("A set made from an array of n distinct values (spread), capacity n",
     "VETOR_EM_TABELA_DESDE", ["de_vetor"], [32, 64, 96, 112, 128, 160, 192, 256],
     "scans", "hash table"),
]
SEMPRE, NUNCA = "0", "2147483647"


def constroi(pasta, fonte, constante, valor, cxx, opt):
    """The timing program against the library with constante = valor."""
    texto, trocas = re.subn(rf"(constexpr [a-z:_0-9 ]+ {constante} = )[0-9]+;", rf"\g<1>{valor};",
                            fonte)
    if trocas != 1:
        sys.exit(f"{constante} is not a named constant of lib_conjunto.cpp")
    biblioteca = os.path.join(pasta, f"{constante}_{valor}.cpp")
    with open(biblioteca, "w", encoding="utf-8") as f:
        f.write(texto)
    programa = biblioteca[:-4]
    # -w: a forced threshold leaves paths that cannot run, which the compiler
    # may warn about.
    subprocess.run([cxx, "-std=c++17", f"-O{opt}", "-DNDEBUG", "-fno-exceptions", "-fno-rtti", "-w",
                    "-I", RAIZ, os.path.join(RAIZ, "bench", "limiares.cpp"), biblioteca,
                    "-o", programa], check=True)
    return programa


def mede(programa, op, n, cpu):
    saida = subprocess.run(["taskset", "-c", cpu, programa, op, str(n)],
                           check=True, capture_output=True, text=True).stdout
    return float(saida.split()[1])


def tabela(programas, operacoes, ns, cpu, rodadas):
    """{(op, way, n): ns}: each the lowest of the rounds, the ways taking turns at each n, so
    that a machine busier for a while weighs on both alike."""
    t = {}
    for op in operacoes:
        for n in ns:
            for _ in range(rodadas):
                for valor, programa in programas.items():
                    x = mede(programa, op, n, cpu)
                    t[(op, valor, n)] = min(x, t.get((op, valor, n), x))
    return t


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--cpu", default="0")
    p.add_argument("--so", metavar="CONSTANTE", help="measure only these thresholds (a comma between two)")
    p.add_argument("--rodadas", type=int, default=3, help="rounds; each time is the lowest")
    p.add_argument("--opt", default="3", help="the optimisation level, 2 or 3")
    p.add_argument("--ops", help="measure only these operations (a comma between two)")
    args = p.parse_args()
    cxx = os.environ.get("CXX", "g++")
    with open(os.path.join(RAIZ, "lib_conjunto.cpp"), encoding="utf-8") as f:
        fonte = f.read()
    with tempfile.TemporaryDirectory() as pasta:
        for titulo, constante, operacoes, ns, abaixo, acima in MEDIDAS:
            if args.so and constante not in args.so.split(","):
                continue
            programas = {v: constroi(pasta, fonte, constante, v, cxx, args.opt)
                         for v in (NUNCA, SEMPRE)}
            if args.ops:
                operacoes = [op for op in operacoes if op in args.ops.split(",")]
                if not operacoes:
                    continue
            t = tabela(programas, operacoes, ns, args.cpu, args.rodadas)
            print(f"\n{titulo}, `{constante}`, -O{args.opt}:\n")
            print("| operation, way | " + " | ".join(f"n={n}" for n in ns) + " |")
            print("|---|" + "---:|" * len(ns))
            for op in operacoes:
                for valor in programas:
                    print(f"| {op}, {abaixo if valor == NUNCA else acima} | "
                          + " | ".join(f"{t[(op, valor, n)]:.0f}" for n in ns) + " |")
            if constante == "ORDENA_POR_DIGITOS_DESDE":
                ancoras = {"std_sort": "`std::sort`, a vector", "std_sort_cjt": "`std::sort`, a set"}
                s = tabela({NUNCA: programas[NUNCA]}, list(ancoras), ns, args.cpu, args.rodadas)
                for op, nome in ancoras.items():
                    print(f"| {nome} | " + " | ".join(f"{s[(op, NUNCA, n)]:.0f}" for n in ns) + " |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
