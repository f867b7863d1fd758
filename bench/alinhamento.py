#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Times the library's scan (pertence_cjt) with its code at several addresses.

Builds bench_alinhamento for each source, compiler and build type given, once
for each number N of bytes that desvio.cpp puts ahead of the library's code
(CONJUNTO_BENCH_DESVIO), reads where pertence_cjt and its 16-element loop
landed (objdump), runs every build in turn, round after round, pinned to one
core, and prints a table: the addresses modulo 64 and the median ns per
lookup of each benchmark.

The core of this machine's virtual CPU now and then runs at about half its
pace for seconds at a time, whatever the program: a loop of one dependent
step per iteration takes twice as long then. bench_alinhamento times such a
loop beside each sample; the table's times are the medians of the samples
taken at full pace (those whose reference loop ran within 20% of the fastest
of the run), and its last columns are the median of all the samples of the
miss at 16,384 and the share taken at full pace.

  bench/alinhamento.py [--fontes ea3a5cd,.] [--nucleo 5] [--desvios 0,16,32,48]

A source is a git revision, built with the working tree's bench/ folder over
it, or "." for the working tree itself.
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BENCHMARKS = [
    "pertence_erros/conjunto/16384",
    "pertence_acertos/conjunto/16384",
    "pertence_erros/conjunto/1024",
    "pertence_acertos/conjunto/1024",
]
COMPILADOR_C = {"g++": "gcc", "clang++": "clang"}


def roda(comando, **opcoes):
    r = subprocess.run(comando, capture_output=True, text=True, **opcoes)
    if r.returncode != 0:
        sys.exit(f"{' '.join(comando)} failed:\n{r.stdout}{r.stderr}")
    return r.stdout


def fonte_em(fonte, pasta):
    """The folder of a source: the working tree, or the revision written out
    with the working tree's bench/ over it."""
    if fonte == ".":
        return RAIZ
    destino = os.path.join(pasta, "fonte-" + fonte)
    if not os.path.isdir(destino):
        os.makedirs(destino)
        arquivo = subprocess.run(["git", "-C", RAIZ, "archive", fonte],
                                 capture_output=True, check=True).stdout
        subprocess.run(["tar", "-x", "-C", destino], input=arquivo, check=True)
    shutil.rmtree(os.path.join(destino, "bench"))
    shutil.copytree(os.path.join(RAIZ, "bench"), os.path.join(destino, "bench"),
                    ignore=shutil.ignore_patterns("__pycache__", "*.png"))
    return destino


def laco(desmontado):
    """Where pertence_cjt starts and where its 16-element loop starts and
    ends in objdump's listing: the loop is the backward branch over the
    pmovmskb that packs a step's comparisons."""
    funcao = re.search(r"^([0-9a-f]+) <pertence_cjt>:\n(.*?)\n\n", desmontado, re.S | re.M)
    if funcao is None:
        sys.exit("no pertence_cjt in the listing")
    linhas = []
    for linha in funcao.group(2).splitlines():
        m = re.match(r"\s*([0-9a-f]+):\s+(\S+)\s*(\S*)", linha)
        if m:
            linhas.append((int(m.group(1), 16), m.group(2), m.group(3)))
    movmsk = [e for e, instrucao, _ in linhas if instrucao == "pmovmskb"]
    for i, (endereco, instrucao, alvo) in enumerate(linhas):
        if instrucao.startswith("j") and instrucao != "jmp" and re.match(r"[0-9a-f]+$", alvo):
            destino = int(alvo, 16)
            if destino < endereco and any(destino <= e < endereco for e in movmsk):
                fim = linhas[i + 1][0] if i + 1 < len(linhas) else endereco + 2
                return int(funcao.group(1), 16), destino, fim
    sys.exit("no 16-element loop in pertence_cjt")


def constroi(fonte, pasta, cxx, tipo, compartilhada, desvios, passos):
    """The builds of one source, compiler and type: (N, program, placement)
    for each N (one only for a shared library, whose code the program cannot
    move), then ("+K", program, placement) for each K of dentro."""
    nome = f"{os.path.basename(fonte)}-{cxx}-{tipo}" + ("-so" if compartilhada else "")
    construcao = os.path.join(pasta, nome)
    feitos = []
    for n in [0] if compartilhada else desvios:
        roda(["cmake", "-S", fonte, "-B", construcao, "-G", "Ninja",
              f"-DCMAKE_BUILD_TYPE={tipo}", f"-DCMAKE_CXX_COMPILER={cxx}",
              f"-DCMAKE_C_COMPILER={COMPILADOR_C.get(cxx, 'cc')}",
              f"-DBUILD_SHARED_LIBS={'ON' if compartilhada else 'OFF'}",
              "-DCONJUNTO_BUILD_TESTS=OFF", "-DCONJUNTO_INSTALL=OFF", "-DCONJUNTO_BENCH=ON",
              "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON",
              f"-DCONJUNTO_BENCH_DESVIO={n}"])
        roda(["cmake", "--build", construcao, "--target", "bench_alinhamento"])
        programa = os.path.join(construcao, "bench", f"bench_alinhamento-{n}")
        shutil.copy(os.path.join(construcao, "bench", "bench_alinhamento"), programa)
        codigo = os.path.join(construcao, "libconjunto.so") if compartilhada else programa
        feitos.append((str(n), programa,
                       laco(roda(["objdump", "-d", "--no-show-raw-insn", codigo]))))
    if passos and not compartilhada:
        feitos += [(f"+{k}", p, l) for k, p, l in dentro(construcao, cxx, passos)]
    return feitos


def dentro(construcao, cxx, passos):
    """Builds of the static library's program with pertence_cjt moved inside
    the library's own code: the library compiled to assembly as the build
    compiles it, K bytes of int3 and a 64-byte alignment put ahead of
    pertence_cjt, linked into the program's objects; (K, program, placement)
    for each K."""
    with open(os.path.join(construcao, "compile_commands.json")) as f:
        comando = next(c for c in json.load(f) if c["file"].endswith("/lib_conjunto.cpp"))
    argumentos = comando["command"].split()
    i = argumentos.index("-o")
    argumentos[i:i + 2] = ["-S", "-o", os.path.join(construcao, "lib_conjunto.s")]
    argumentos.remove("-c")
    roda(argumentos, cwd=comando["directory"])
    with open(os.path.join(construcao, "lib_conjunto.s")) as f:
        montagem = f.read()
    objetos = os.path.join(construcao, "bench", "CMakeFiles", "bench_alinhamento.dir")
    feitos = []
    for k in passos:
        base = os.path.join(construcao, f"lib_conjunto-{k}")
        with open(base + ".s", "w") as f:
            f.write(montagem.replace("\npertence_cjt:", "\n\t.p2align 6\n" +
                                     (f"\t.skip {k}, 0xcc\n" if k else "") + "pertence_cjt:", 1))
        roda([cxx, "-c", base + ".s", "-o", base + ".o"])
        programa = os.path.join(construcao, "bench", f"bench_alinhamento-dentro-{k}")
        roda([cxx, os.path.join(objetos, "alinhamento.cpp.o"),
              os.path.join(objetos, "desvio.cpp.o"), base + ".o", "-o", programa])
        feitos.append((k, programa, laco(roda(["objdump", "-d", "--no-show-raw-insn", programa]))))
    return feitos


def mede(programas, rodadas, amostras, nucleo):
    """Every program's samples, (ns, reference) per benchmark, the programs
    taken in turn round after round."""
    tempos = {p: {b: [] for b in BENCHMARKS} for p in programas}
    for r in range(rodadas):
        print(f"round {r + 1} of {rodadas}", file=sys.stderr)
        for p in programas:
            for linha in roda(["taskset", "-c", str(nucleo), p, str(amostras)]).splitlines():
                nome, ns, ref = linha.split()
                tempos[p][nome].append((float(ns), float(ref)))
    return tempos


def main():
    a = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    a.add_argument("--fontes", default=".", help="sources, comma-separated: git revisions or .")
    a.add_argument("--construcoes", default="g++:Release,clang++:Release,g++:RelWithDebInfo",
                   help="compiler:build type, comma-separated")
    a.add_argument("--compartilhada", action="store_true",
                   help="also each build with the shared library (one placement)")
    a.add_argument("--desvios", default="0,16,32,48", help="bytes ahead of the library's code")
    a.add_argument("--dentro", default="",
                   help="also, for the static library, pertence_cjt at these bytes past a "
                   "64-byte boundary inside the library's code (rows +K), comma-separated")
    a.add_argument("--nucleo", type=int, default=5, help="the core to run on")
    a.add_argument("--rodadas", type=int, default=5, help="rounds over all the builds")
    a.add_argument("--amostras", type=int, default=6,
                   help="samples of each benchmark per program run")
    a.add_argument("--pasta", default=os.path.join(RAIZ, "build-alinhamento"),
                   help="where the builds go")
    o = a.parse_args()
    desvios = [int(n) for n in o.desvios.split(",")]
    passos = [int(k) for k in o.dentro.split(",")] if o.dentro else []
    os.makedirs(o.pasta, exist_ok=True)

    linhas = []
    for fonte in o.fontes.split(","):
        pasta_fonte = fonte_em(fonte, o.pasta)
        for construcao in o.construcoes.split(","):
            cxx, tipo = construcao.split(":")
            for compartilhada in [False, True] if o.compartilhada else [False]:
                print(f"building {fonte} {cxx} {tipo}{' shared' if compartilhada else ''}",
                      file=sys.stderr)
                for n, programa, lugar in constroi(pasta_fonte, o.pasta, cxx, tipo,
                                                   compartilhada, desvios, passos):
                    rotulo = f"{fonte} {cxx} {tipo}" + (" .so" if compartilhada else "")
                    linhas.append((rotulo, "-" if compartilhada else n, programa, lugar))

    tempos = mede([p for _, _, p, _ in linhas], o.rodadas, o.amostras, o.nucleo)
    ref_min = min(r for t in tempos.values() for s in t.values() for _, r in s)
    print(f"core {o.nucleo}; {o.rodadas} rounds of {o.amostras} samples of 2 ms or more; "
          f"reference loop at full pace: {ref_min:.3f} ns a step\n")
    print("| build | N | pertence_cjt | loop (bytes) | " +
          " | ".join(b.replace("/conjunto/", " ") for b in BENCHMARKS) +
          " | erros 16384, all samples | at full pace |")
    print("|---|---:|---:|---:|" + "---:|" * (len(BENCHMARKS) + 2))
    for rotulo, n, programa, (funcao, inicio, fim) in linhas:
        celulas = []
        for b in BENCHMARKS:
            rapidas = [ns for ns, r in tempos[programa][b] if r <= 1.2 * ref_min]
            celulas.append(f"{statistics.median(rapidas):.0f}" if rapidas else "-")
        todas = tempos[programa][BENCHMARKS[0]]
        rapidas = sum(1 for _, r in todas if r <= 1.2 * ref_min)
        print(f"| {rotulo} | {n} | {funcao % 64} | {inicio % 64} ({fim - inicio}) | " +
              " | ".join(celulas) +
              f" | {statistics.median(ns for ns, _ in todas):.0f} | {rapidas}/{len(todas)} |")
    print("\nN: bytes of desvio.cpp ahead of the library (+K: pertence_cjt K bytes past a 64-byte "
          "boundary inside it); pertence_cjt, loop: addresses modulo 64 (the loop's length in "
          "bytes); times: median ns per lookup at full pace")


if __name__ == "__main__":
    main()
