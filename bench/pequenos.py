#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The small sets' ratios: builds bench/pequenos.cpp against a source of the
library as bench/ab.py builds it, runs it pinned to one core for a number of
rounds, and prints the library's time over its peer's (the loops') for each
operation and n, each time the lowest of the rounds, from the same runs.

  bench/pequenos.py [lib_conjunto.cpp] [--opt 2] [--rodadas 5] [--cpu 1]

The source may be a file or GIT_REVISION:lib_conjunto.cpp."""
import argparse
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ab  # noqa: E402


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    p.add_argument("fonte", nargs="?", default=os.path.join(ab.RAIZ, "lib_conjunto.cpp"))
    p.add_argument("--opt", default="2", help="the optimisation level, 2 or 3")
    p.add_argument("--rodadas", type=int, default=5)
    p.add_argument("--cpu", type=int, default=1)
    p.add_argument("--min-time", default="0.05")
    p.add_argument("--filtro", default=".")
    args = p.parse_args()
    with tempfile.TemporaryDirectory() as pasta:
        # The same build as ab.py's, with the source as both A and B; A's binary is run.
        opcoes = argparse.Namespace(a=args.fonte, b=args.fonte, opt=args.opt, flag=[], arg=[],
                                    bench=os.path.join(ab.RAIZ, "bench", "pequenos.cpp"),
                                    cache=None)
        binario = ab.compila(opcoes, pasta)[0]
        menores = {}
        for rodada in range(args.rodadas):
            opcoes.cpu, opcoes.min_time, opcoes.filtro = args.cpu, args.min_time, args.filtro
            for nome, ns in ab.roda(binario, opcoes).items():
                menores[nome] = min(ns, menores.get(nome, ns))
            print(f"round {rodada + 1} of {args.rodadas}", file=sys.stderr)
    razoes = {}
    tamanhos = set()
    for nome, ns in menores.items():
        op, conteiner, n = re.match(r"([^/]+)/([^/]+)/(\d+)", nome).groups()
        par = menores.get(f"{op}/laco/{n}")
        if conteiner == "conjunto" and par:
            razoes.setdefault(op, {})[int(n)] = ns / par
            tamanhos.add(int(n))
    tamanhos = sorted(tamanhos)
    print("| operation | " + " | ".join(f"n={n}" for n in tamanhos) + " |")
    print("|---|" + "---:|" * len(tamanhos))
    for op, r in razoes.items():
        print(f"| {op} | " + " | ".join(f"{r[n]:.2f}" if n in r else "" for n in tamanhos) + " |")


if __name__ == "__main__":
    main()
