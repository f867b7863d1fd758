#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The library against earlier ones in one command: every Google Benchmark
program of bench/CMakeLists.txt that links the library is built, as
bench/ab.py builds it, against the library's source and against each earlier
source (8a77f09's and the last release's, 51b35bb's, unless --antes says
otherwise), at -O2 and -O3; all of them run in turn, in an order drawn anew
each round, each benchmark's lowest time of the rounds kept. The benchmarks
are split over the cores given, each part pinned to one. Prints, per
operation and shape, the worst ratio of the library's time to the faster
earlier one's below 16 elements, from 16 to 65,536 and past it, with the size
and level where it falls; a ratio over 1.05 (to 65,536) or 1.10 (past it) is
flagged. A program that does not link against an earlier source (one that
lacks an operation) is compared with the others alone.

  bench/compara.py [--cpus 9,10,11,12,13,14] [--rodadas 5] [--antes REV:lib_conjunto.cpp,...]"""
import argparse
import concurrent.futures
import os
import queue
import re
import subprocess
import sys
import tempfile

import ab

RAIZ = ab.RAIZ
ANTES = "8a77f09:lib_conjunto.cpp,51b35bb:lib_conjunto.cpp"
# The flags' bounds: to ATE elements, and past it.
ATE = 65536
LIMITE_ATE = 1.05
LIMITE_ALEM = 1.10
FORMAS = ("_densos", "_faixa16", "_faixa48", "_faixa96")
# The cases of mecanismos_casos that the comparison takes: random and dense values (its
# other shapes are there for the thresholds of bits).
CASOS_FILTRO = "^[a-z_]*(_densos)?/conjunto/"


def programas():
    """(name, source) of each program of bench/CMakeLists.txt that links the library and Google
    Benchmark."""
    texto = open(os.path.join(RAIZ, "bench", "CMakeLists.txt"), encoding="utf-8").read()
    achados = []
    for m in re.finditer(r"add_executable\(\s*(\w+)\s+([\w./]+\.cpp)\s*\)", texto):
        nome = m.group(1)
        ligacao = re.search(rf"target_link_libraries\(\s*{nome}\b([^)]*)\)", texto)
        if ligacao and re.search(r"\bconjunto\b", ligacao.group(1)) and \
                "benchmark::benchmark" in ligacao.group(1):
            achados.append((nome, os.path.join(RAIZ, "bench", m.group(2))))
    return achados


def monta(programa, fonte_bench, fontes, opt, pasta, cache):
    """The program's binary against each source that it links with: [(label, binary)]."""
    binarios = []
    for rotulo, caminho in fontes:
        limpo = re.sub(r"\W", "_", rotulo)
        nome = f"{programa}-{limpo}-O{opt}"
        try:
            binarios.append((rotulo, ab.binario(caminho, fonte_bench, opt, [], pasta, nome, cache)))
        except subprocess.CalledProcessError:
            print(f"{programa}: does not build against {rotulo} at -O{opt}; compared without it",
                  file=sys.stderr)
    return binarios


def lista(binario, filtro):
    """The names of the library's benchmarks of a binary."""
    saida = subprocess.run([binario, "--benchmark_list_tests", f"--benchmark_filter={filtro}"],
                           check=True, capture_output=True, text=True).stdout
    return [n for n in saida.split() if "/conjunto/" in n]


def partes_de(nomes, quantas):
    """nomes in about quantas parts of as many benchmarks, an operation's in one part: each a
    regex of its names."""
    por_op = {}
    for n in nomes:
        por_op.setdefault(n.split("/")[0], []).append(n)
    grupos = [[] for _ in range(max(1, min(quantas, len(por_op))))]
    pesos = [0] * len(grupos)
    for _, ns in sorted(por_op.items(), key=lambda x: -len(x[1])):
        k = pesos.index(min(pesos))
        grupos[k].extend(ns)
        pesos[k] += len(ns)
    return [f"^({'|'.join(g)})$" for g in grupos if g]


def roda(trabalho, args, cpus):
    programa, opt, binarios, filtro = trabalho
    cpu = cpus.get()
    try:
        opcoes = argparse.Namespace(cpu=cpu, min_time=args.min_time, filtro=filtro, arg=[],
                                    rodadas=args.rodadas)
        menores = ab.rodadas([b for _, b in binarios], opcoes, f"{programa} -O{opt} {filtro}: ")
    finally:
        cpus.put(cpu)
    return programa, opt, [r for r, _ in binarios], menores


def forma_de(op):
    for s in FORMAS:
        if op.endswith(s):
            return op[: -len(s)], s[1:]
    return op, "random"


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    p.add_argument("--cpus", default="13", help="the cores to run on (9,10,11)")
    p.add_argument("--rodadas", type=int, default=5)
    p.add_argument("--min-time", default="0.05")
    p.add_argument("--niveis", default="2,3")
    p.add_argument("--fonte", default=os.path.join(RAIZ, "lib_conjunto.cpp"))
    p.add_argument("--antes", default=ANTES, help="the earlier sources, separated by commas")
    p.add_argument("--cache", help="the folder of compiled objects (default: a temporary one)")
    p.add_argument("--filtro", default="", help="only the benchmarks that this regex finds")
    args = p.parse_args()
    cpus_lista = [int(c) for c in args.cpus.split(",")]
    os.sched_setaffinity(0, cpus_lista)  # the builds too run on the cores given
    with tempfile.TemporaryDirectory() as pasta:
        cache = args.cache or os.path.join(pasta, "cache")
        fontes = [("now", ab.fonte(args.fonte, pasta, "agora.cpp"))]
        for k, antes in enumerate(args.antes.split(",")):
            fontes.append((antes.split(":")[0], ab.fonte(antes, pasta, f"antes{k}.cpp")))
        # The builds, one a core.
        montagens = [(prog, src, o) for prog, src in programas() for o in args.niveis.split(",")]
        with concurrent.futures.ThreadPoolExecutor(len(cpus_lista)) as ex:
            feitas = list(ex.map(lambda m: (m, monta(m[0], m[1], fontes, m[2], pasta, cache)),
                                 montagens))
        trabalhos = []
        for (prog, _, o), binarios in feitas:
            if not binarios or binarios[0][0] != "now" or len(binarios) < 2:
                print(f"{prog} -O{o}: nothing to compare", file=sys.stderr)
                continue
            filtro = CASOS_FILTRO if prog == "mecanismos_casos" else ""
            nomes = [n for n in lista(binarios[0][1], filtro) if re.search(args.filtro, n)]
            for parte in partes_de(nomes, 2 * len(cpus_lista)):
                trabalhos.append((prog, o, binarios, parte))
        cpus = queue.Queue()
        for c in cpus_lista:
            cpus.put(c)
        with concurrent.futures.ThreadPoolExecutor(len(cpus_lista)) as ex:
            resultados = list(ex.map(lambda t: roda(t, args, cpus), trabalhos))
    imprime(resultados)


def imprime(resultados):
    """The worst ratio of each operation and shape in each band, flagged past the bounds."""
    faixas = [("below 16", lambda n: n < 16, None), ("16 to 65,536", lambda n: 16 <= n <= ATE,
                                                      LIMITE_ATE),
              ("past 65,536", lambda n: n > ATE, LIMITE_ALEM)]
    piores = {}
    sem = {}
    for programa, opt, rotulos, menores in resultados:
        agora = menores[0]
        for nome, ns in agora.items():
            partes = ab.partes(nome)
            if partes is None:
                continue
            op, n = partes
            antes = [(menores[k][nome], rotulos[k]) for k in range(1, len(rotulos))
                     if nome in menores[k]]
            if not antes:
                continue
            melhor, qual = min(antes)
            chave = (programa,) + forma_de(op)
            if len(rotulos) < 3:
                sem[programa] = rotulos
            for k, (_, dentro, _) in enumerate(faixas):
                if dentro(n):
                    r = ns / melhor
                    atual = piores.setdefault(chave, {}).get(k)
                    if atual is None or r > atual[0]:
                        piores[chave][k] = (r, n, opt, qual)
    print("| program | operation | shape | " + " | ".join(f"worst, {f[0]}" for f in faixas) + " |")
    print("|---|---|---|" + "---|" * len(faixas))
    sinalizados = 0
    for (programa, op, forma), por_faixa in sorted(piores.items()):
        celulas = []
        for k, (_, _, limite) in enumerate(faixas):
            if k not in por_faixa:
                celulas.append("")
                continue
            r, n, opt, qual = por_faixa[k]
            marca = " **over**" if limite is not None and r > limite else ""
            sinalizados += bool(marca)
            celulas.append(f"{r:.2f} at {n}, -O{opt} (vs {qual}){marca}")
        print(f"| {programa} | {op} | {forma} | " + " | ".join(celulas) + " |")
    for programa, rotulos in sem.items():
        print(f"\n{programa}: compared with {', '.join(rotulos[1:])} only")
    print(f"\n{sinalizados} cells over {LIMITE_ATE} (16 to 65,536) or {LIMITE_ALEM} (past it), "
          "each against the faster earlier library")


if __name__ == "__main__":
    main()
