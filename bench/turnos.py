#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times short benchmarks of two or more builds of bench_conjunto taking turns:
each round runs every build once (starting from a different one each round),
pinned to one core, and each time printed is the median of the rounds; the
ratio is to the first build's. Differences of a few percent between builds of
unchanged code are common on a shared machine; turns and medians keep a busy
spell from weighing on one build alone."""
import argparse
import json
import statistics
import subprocess
import sys


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("binarios", nargs="+", help="bench_conjunto builds, the first the reference")
    p.add_argument("--filtro", default="/conjunto/(16|20)$", help="--benchmark_filter")
    p.add_argument("--rodadas", type=int, default=9)
    p.add_argument("--cpu", default="0")
    args = p.parse_args()
    tempos = {b: {} for b in args.binarios}
    for r in range(args.rodadas):
        ordem = args.binarios[r % len(args.binarios):] + args.binarios[:r % len(args.binarios)]
        for b in ordem:
            saida = subprocess.run(
                ["taskset", "-c", args.cpu, b, f"--benchmark_filter={args.filtro}",
                 "--benchmark_min_time=0.1", "--benchmark_format=json"],
                check=True, capture_output=True, text=True).stdout
            for bm in json.loads(saida)["benchmarks"]:
                tempos[b].setdefault(bm["name"], []).append(bm["real_time"])
    print("| benchmark | " + " | ".join(f"build {k + 1} (ns) | ÷ build 1" if k else "build 1 (ns)"
                                         for k in range(len(args.binarios))) + " |")
    print("|---|" + "---:|" * (2 * len(args.binarios) - 1))
    for nome, t0 in tempos[args.binarios[0]].items():
        m0 = statistics.median(t0)
        celulas = [f"{m0:.1f}"]
        for b in args.binarios[1:]:
            m = statistics.median(tempos[b][nome])
            celulas += [f"{m:.1f}", f"{m / m0:.2f}"]
        print(f"| {nome} | " + " | ".join(celulas) + " |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
