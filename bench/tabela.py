#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs bench_conjunto (or reads its JSON output) and prints, in Markdown,
the time of this library over the time of each container for the same work,
by operation and n, with the n from which each container is faster; how much
faster the library is than the baseline, and than an earlier build given as
JSON; then the library's own times and the baseline's."""
import argparse
import json
import subprocess
import sys

CONTEINERES = ["std_set", "std_unordered_set", "vetor_ordenado"]
BASE = "linha_de_base"


def le_json(caminho):
    with open(caminho, encoding="utf-8") as f:
        return json.load(f)


def le(args):
    if args.json:
        return le_json(args.json)
    saida = subprocess.run(
        [args.binario, "--benchmark_format=json", f"--benchmark_min_time={args.min_time}",
         f"--benchmark_repetitions={args.repeticoes}", "--benchmark_report_aggregates_only=true"],
        check=True, capture_output=True, text=True).stdout
    return json.loads(saida)


def tempos(dados):
    """{(operation, container, n): nanoseconds}, the median where repeated."""
    r = {}
    for b in dados["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        partes = b["run_name"].split("/")
        operacao, conteiner, n = partes[0], partes[1], int(partes[2])
        escala = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
        r[(operacao, conteiner, n)] = b["real_time"] * escala
    return r


def cabecalho(titulo, ns, extra=""):
    print(f"\n### {titulo}\n")
    print("| operation | " + " | ".join(f"n={n}" for n in ns) + " |" + (f" {extra} |" if extra else ""))
    print("|---|" + "---:|" * len(ns) + ("---|" if extra else ""))


def tabela_de_aceleracao(titulo, t, outro, conteiner, operacoes, ns):
    """Rows of outro's time ÷ the library's, where outro timed the operation."""
    linhas = [op for op in operacoes if all((op, conteiner, n) in outro for n in ns)]
    if not linhas:
        return
    cabecalho(titulo, ns)
    for op in linhas:
        razoes = [outro[(op, conteiner, n)] / t[(op, "conjunto", n)] for n in ns]
        print(f"| {op} | " + " | ".join(f"{r:.1f}" if r < 100 else f"{r:.0f}" for r in razoes)
              + " |")


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("binario", nargs="?", default="build/bench/bench_conjunto")
    p.add_argument("--json", help="read this JSON output instead of running the binary")
    p.add_argument("--antes", help="JSON output of an earlier build, to show the speed-up over it")
    p.add_argument("--min-time", default="0.1")
    p.add_argument("--repeticoes", default="3")
    args = p.parse_args()
    t = tempos(le(args))
    operacoes = list(dict.fromkeys(k[0] for k in t))
    ns = sorted({k[2] for k in t})

    for c in CONTEINERES:
        cabecalho(f"Ratio: this library's time ÷ `{c}`'s (below 1: the library is faster)", ns,
                  "container faster from")
        for op in operacoes:
            if not all((op, c, n) in t for n in ns):
                continue
            razoes = [t[(op, "conjunto", n)] / t[(op, c, n)] for n in ns]
            desde = next((n for n, r in zip(ns, razoes) if r > 1), None)
            desde = "never (to 4096)" if desde is None else f"n = {desde}"
            print(f"| {op} | " + " | ".join(f"{r:.2f}" for r in razoes) + f" | {desde} |")

    tabela_de_aceleracao(f"Speed-up: `{BASE}`'s time ÷ this library's", t, t, BASE, operacoes, ns)
    if args.antes:
        tabela_de_aceleracao("Speed-up: the earlier build's time ÷ this library's", t,
                             tempos(le_json(args.antes)), "conjunto", operacoes, ns)

    cabecalho("Absolute: time per operation, in nanoseconds", ns)
    for op in operacoes:
        print(f"| {op} | " + " | ".join(f"{t[(op, 'conjunto', n)]:.0f}" for n in ns) + " |")
    for op in operacoes:
        if all((op, BASE, n) in t for n in ns):
            print(f"| {op}, `{BASE}` | " + " | ".join(f"{t[(op, BASE, n)]:.0f}" for n in ns) + " |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
