#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A/B of two sources of the library: builds bench_conjunto against each (the
same benchmark object, the library compiled with the same flags and its
functions aligned to 64 bytes in both, so that where the code lands moves
neither), runs the two binaries in turn for a number of rounds, pinned to one
core, in an order drawn anew each round, and prints B's time over A's for
each benchmark of the library: the lowest of the rounds for each.

  bench/ab.py A.cpp B.cpp [--opt 3] [--filtro RE] [--rodadas 7] [--cpu 13]

A source may be a file or GIT_REVISION:lib_conjunto.cpp. --json FILE keeps
both runs' lowest times; --programa pequenos.cpp times the small sets'
benchmarks instead of bench_conjunto's."""
import argparse
import json
import os
import random
import re
import shlex
import subprocess
import sys
import tempfile

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The library's own flags (CMakeLists.txt) and the alignment that pins its code.
FLAGS_DA_BIBLIOTECA = ["-fno-exceptions", "-fno-rtti", "-fvisibility=hidden",
                       "-fvisibility-inlines-hidden", "-fno-semantic-interposition",
                       "-falign-functions=64"]


def fonte(caminho, pasta, nome):
    """The path of a source, written out from git where given as REVISION:PATH."""
    if os.path.exists(caminho):
        return os.path.abspath(caminho)
    texto = subprocess.run(["git", "-C", RAIZ, "show", caminho], check=True,
                           capture_output=True, text=True).stdout
    destino = os.path.join(pasta, nome)
    with open(destino, "w", encoding="utf-8") as f:
        f.write(texto)
    return destino


def compila(args, pasta):
    """The two binaries, A's and B's."""
    cxx = os.environ.get("CXX", "g++")
    comum = ["-std=c++17", f"-O{args.opt}", "-DNDEBUG", f"-I{RAIZ}", f"-I{RAIZ}/tests"]
    absl = subprocess.run(["pkg-config", "--libs", "absl_flat_hash_set"], capture_output=True,
                          text=True)
    com_absl = absl.returncode == 0
    bench = os.path.join(pasta, "bench.o")
    subprocess.run([cxx, *comum, f"-DCONJUNTO_COM_ABSL={int(com_absl)}", "-c",
                    os.path.join(RAIZ, "bench", args.programa), "-o", bench], check=True)
    binarios = []
    for nome, caminho in (("a", args.a), ("b", args.b)):
        origem = fonte(caminho, pasta, f"{nome}.cpp")
        objeto = os.path.join(pasta, f"{nome}.o")
        subprocess.run([cxx, *comum, *FLAGS_DA_BIBLIOTECA, *args.flag, "-c", origem, "-o",
                        objeto], check=True)
        binario = os.path.join(pasta, f"bench_{nome}")
        subprocess.run([cxx, bench, objeto, "-o", binario, "-lbenchmark", "-lpthread",
                        *(shlex.split(absl.stdout) if com_absl else [])], check=True)
        binarios.append(binario)
    return binarios


def roda(binario, args):
    """{benchmark name: ns} of one run of the library's benchmarks."""
    comando = ["taskset", "-c", str(args.cpu), binario, "--benchmark_format=json",
               f"--benchmark_min_time={args.min_time}", f"--benchmark_filter={args.filtro}"]
    saida = subprocess.run(comando, check=True, capture_output=True, text=True).stdout
    return {b["name"]: b["real_time"] for b in json.loads(saida)["benchmarks"]}


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    p.add_argument("a")
    p.add_argument("b")
    p.add_argument("--opt", default="3", help="the optimisation level, 2 or 3")
    p.add_argument("--filtro", default="/conjunto/", help="benchmarks to run (a regex)")
    p.add_argument("--rodadas", type=int, default=7)
    p.add_argument("--cpu", type=int, default=13)
    p.add_argument("--min-time", default="0.05")
    p.add_argument("--flag", action="append", default=[], help="one more flag for both libraries")
    p.add_argument("--json", help="keeps both runs' lowest times in this file")
    p.add_argument("--pasta", help="builds in this folder, and keeps the binaries there")
    p.add_argument("--programa", default="bench_conjunto.cpp",
                   help="the benchmarks' source in bench/ (pequenos.cpp: the small sets)")
    args = p.parse_args()
    with tempfile.TemporaryDirectory() as temporaria:
        pasta = args.pasta or temporaria
        os.makedirs(pasta, exist_ok=True)
        binarios = compila(args, pasta)
        menores = [{}, {}]
        for rodada in range(args.rodadas):
            ordem = [0, 1]
            random.shuffle(ordem)
            for k in ordem:
                for nome, ns in roda(binarios[k], args).items():
                    menores[k][nome] = min(ns, menores[k].get(nome, ns))
            print(f"round {rodada + 1} of {args.rodadas}", file=sys.stderr)
    if args.json:
        with open(args.json, "w", encoding="utf-8") as f:
            json.dump({"a": menores[0], "b": menores[1]}, f, indent=1)
    imprime(menores)


def imprime(menores):
    """B over A by operation and n, each the lowest of the rounds."""
    linhas = {}
    tamanhos = set()
    for nome in menores[0]:
        if nome not in menores[1]:
            continue
        partes = re.match(r"([^/]+)/([^/]+)/(\d+)", nome)
        op, n = partes.group(1), int(partes.group(3))
        if partes.group(2) != "conjunto":
            op += f" ({partes.group(2)})"
        linhas.setdefault(op, {})[n] = menores[1][nome] / menores[0][nome]
        tamanhos.add(n)
    tamanhos = sorted(tamanhos)
    print("| operation | " + " | ".join(f"n={n}" for n in tamanhos) + " |")
    print("|---|" + "---:|" * len(tamanhos))
    for op, razoes in linhas.items():
        print(f"| {op} | " + " | ".join(f"{razoes[n]:.2f}" if n in razoes else ""
                                      for n in tamanhos) + " |")


if __name__ == "__main__":
    main()
