#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A/B of two sources of the library: builds a benchmark program (bench_conjunto
unless --bench names another Google Benchmark source of bench/) against each
(the same benchmark object, the library compiled with the same flags and its
functions aligned to 64 bytes in both, so that where the code lands moves
neither), runs the two binaries in turn for a number of rounds, pinned to one
core, in an order drawn anew each round, and prints B's time over A's for
each benchmark of the library: the lowest of the rounds for each.

  bench/ab.py A.cpp B.cpp [--opt 3] [--filtro RE] [--rodadas 7] [--cpu 13]
              [--bench bench/mecanismos_casos.cpp] [--arg=--tamanhos=24,48]

A source may be a file or GIT_REVISION:lib_conjunto.cpp. --json FILE keeps
both runs' lowest times. --cache DIR keeps the objects compiled, keyed by
their sources and flags, so that runs sharing a source build it once."""
import argparse
import hashlib
import json
import os
import random
import re
import shlex
import subprocess
import sys
import tempfile

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BENCH = os.path.join(RAIZ, "bench", "bench_conjunto.cpp")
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


def absl():
    """The link flags of abseil's flat_hash_set, or None where it is not installed."""
    r = subprocess.run(["pkg-config", "--libs", "absl_flat_hash_set"], capture_output=True,
                       text=True)
    return shlex.split(r.stdout) if r.returncode == 0 else None


def comum(opt):
    return ["-std=c++17", f"-O{opt}", "-DNDEBUG", f"-I{RAIZ}", f"-I{RAIZ}/tests", f"-I{RAIZ}/bench"]


def objeto(origem, flags, pasta, cache=None):
    """origem compiled with flags: into pasta, or taken from the cache where the same source (its
    preprocessed text) was compiled with the same flags before."""
    cxx = os.environ.get("CXX", "g++")
    nome = os.path.splitext(os.path.basename(origem))[0]
    if cache:
        texto = subprocess.run([cxx, *flags, "-E", "-P", origem], check=True,
                               capture_output=True).stdout
        chave = hashlib.sha256(repr([cxx, flags]).encode() + texto).hexdigest()[:20]
        os.makedirs(cache, exist_ok=True)
        guardado = os.path.join(cache, f"{nome}-{chave}.o")
        if os.path.exists(guardado):
            return guardado
    saida = os.path.join(pasta, f"{nome}-{os.getpid()}-{random.getrandbits(32):08x}.o")
    subprocess.run([cxx, *flags, "-c", origem, "-o", saida], check=True)
    if cache:
        os.replace(saida, guardado)  # whole, for another run that reads it meanwhile
        return guardado
    return saida


def binario(origem, bench, opt, flags, pasta, nome, cache=None):
    """The benchmark program bench against the library source origem."""
    cxx = os.environ.get("CXX", "g++")
    ligacao = absl()
    b = objeto(bench, [*comum(opt), f"-DCONJUNTO_COM_ABSL={int(ligacao is not None)}"], pasta,
               cache)
    lib = objeto(origem, [*comum(opt), *FLAGS_DA_BIBLIOTECA, *flags], pasta, cache)
    saida = os.path.join(pasta, f"bench_{nome}")
    subprocess.run([cxx, b, lib, "-o", saida, "-lbenchmark", "-lpthread", *(ligacao or [])],
                   check=True)
    return saida


def compila(args, pasta):
    """The two binaries, A's and B's."""
    return [binario(fonte(caminho, pasta, f"{nome}.cpp"), os.path.abspath(args.bench), args.opt,
                    args.flag, pasta, nome, args.cache)
            for nome, caminho in (("a", args.a), ("b", args.b))]


def roda(binario, args):
    """{benchmark name: ns} of one run of the library's benchmarks."""
    comando = ["taskset", "-c", str(args.cpu), binario, "--benchmark_format=json",
               f"--benchmark_min_time={args.min_time}", f"--benchmark_filter={args.filtro}",
               *args.arg]
    r = subprocess.run(comando, capture_output=True, text=True)
    if not r.stdout.strip() and "Failed to match any benchmarks" in r.stderr:
        return {}  # a library without the operations of these (an earlier one)
    if r.returncode != 0:
        raise subprocess.CalledProcessError(r.returncode, comando, r.stdout, r.stderr)
    return {b["name"]: b["real_time"] for b in json.loads(r.stdout)["benchmarks"]}


def rodadas(binarios, args, aviso=""):
    """The lowest time of each benchmark of each binary over the rounds, the binaries in an order
    drawn anew each round."""
    menores = [{} for _ in binarios]
    for rodada in range(args.rodadas):
        ordem = list(range(len(binarios)))
        random.shuffle(ordem)
        for k in ordem:
            for nome, ns in roda(binarios[k], args).items():
                menores[k][nome] = min(ns, menores[k].get(nome, ns))
        print(f"{aviso}round {rodada + 1} of {args.rodadas}", file=sys.stderr)
    return menores


def opcoes(p):
    """The options that ab.py shares with the scripts that run it."""
    p.add_argument("--opt", default="3", help="the optimisation level, 2 or 3")
    p.add_argument("--filtro", default="/conjunto/", help="benchmarks to run (a regex)")
    p.add_argument("--rodadas", type=int, default=7)
    p.add_argument("--cpu", type=int, default=13)
    p.add_argument("--min-time", default="0.05")
    p.add_argument("--flag", action="append", default=[], help="one more flag for both libraries")
    p.add_argument("--bench", default=BENCH, help="the benchmark program's source")
    p.add_argument("--arg", action="append", default=[],
                   help="one more argument for the benchmark program (--arg=--ate=4096)")
    p.add_argument("--cache", help="keeps the compiled objects in this folder, for later runs")


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    p.add_argument("a")
    p.add_argument("b")
    opcoes(p)
    p.add_argument("--json", help="keeps both runs' lowest times in this file")
    p.add_argument("--pasta", help="builds in this folder, and keeps the binaries there")
    args = p.parse_args()
    with tempfile.TemporaryDirectory() as temporaria:
        pasta = args.pasta or temporaria
        os.makedirs(pasta, exist_ok=True)
        menores = rodadas(compila(args, pasta), args)
    if args.json:
        with open(args.json, "w", encoding="utf-8") as f:
            json.dump({"a": menores[0], "b": menores[1]}, f, indent=1)
    imprime(menores)


def partes(nome):
    """(operation, n) of a benchmark's name op/container/n[/...], the container added to the
    operation where it is not the library; None for a name of another form."""
    m = re.match(r"([^/]+)/([^/]+)/(\d+)", nome)
    if m is None:
        return None
    op = m.group(1) if m.group(2) == "conjunto" else f"{m.group(1)} ({m.group(2)})"
    return op, int(m.group(3))


def imprime(menores):
    """B over A by operation and n, each the lowest of the rounds."""
    linhas = {}
    tamanhos = set()
    for nome in menores[0]:
        if nome not in menores[1] or partes(nome) is None:
            continue
        op, n = partes(nome)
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
