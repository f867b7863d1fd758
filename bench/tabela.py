#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs bench_conjunto (or reads its JSON output) and prints, in Markdown,
the time of this library over the time of each container for the same work,
by operation and n, with the n from which each container is faster; how the
whole-set operations grow with n; how much faster the library is than the
baseline, and than an earlier build given as JSON; then the library's own
times and the baseline's. With --grafico, it also draws the whole-set
operations' times against n (this needs matplotlib)."""
import argparse
import json
import subprocess
import sys

CONTEINERES = ["std_set", "std_unordered_set", "vetor_ordenado", "vetor_indexado"]
BIBLIOTECA = "conjunto"
BASE = "linha_de_base"
# What a user writes instead for the library's very results.
ANCORA = "vetor_indexado"
# The operations that make or compare whole sets, timed to the largest n.
INTEIRAS = ["uniao", "interseccao", "diferenca", "inclusao", "igualdade", "copia_ordenada",
            "subconjunto_metade"]
# Growth from n to 4n, between these sizes.
CRESCIMENTO = [(1024, 4096), (4096, 16384)]


def le_json(caminho):
    with open(caminho, encoding="utf-8") as f:
        return json.load(f)


def le(args):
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


def tempos_de(caminhos):
    """The times of the JSON files given, each the lowest among them."""
    r = {}
    for caminho in caminhos:
        for chave, ns in tempos(le_json(caminho)).items():
            r[chave] = min(ns, r.get(chave, ns))
    return r


def cabecalho(titulo, colunas, extra=""):
    print(f"\n### {titulo}\n")
    print("| operation | " + " | ".join(colunas) + " |" + (f" {extra} |" if extra else ""))
    print("|---|" + "---:|" * len(colunas) + ("---|" if extra else ""))


def linha(rotulo, celulas, extra=None):
    print(f"| {rotulo} | " + " | ".join(celulas) + " |" + (f" {extra} |" if extra is not None else ""))


def razoes(num, den, op, c_num, c_den, ns):
    """num's time of op by c_num ÷ den's by c_den, per n; None where either is missing."""
    return [num[(op, c_num, n)] / den[(op, c_den, n)]
            if (op, c_num, n) in num and (op, c_den, n) in den else None for n in ns]


def celula(r, casas=2):
    if r is None:
        return ""
    return f"{r:.{casas}f}" if r < 100 else f"{r:.0f}"


def tabela_de_razao(t, conteiner, operacoes, ns):
    """The library's time ÷ conteiner's, and the first n where conteiner is faster."""
    cabecalho(f"Ratio: this library's time ÷ `{conteiner}`'s (below 1: the library is faster)",
              [f"n={n}" for n in ns], "container faster from")
    for op in operacoes:
        rs = razoes(t, t, op, BIBLIOTECA, conteiner, ns)
        medidos = [(n, r) for n, r in zip(ns, rs) if r is not None]
        if not medidos:
            continue
        desde = next((n for n, r in medidos if r > 1), None)
        desde = f"never (to {medidos[-1][0]})" if desde is None else f"n = {desde}"
        linha(op, [celula(r) for r in rs], desde)


def tabela_de_aceleracao(titulo, t, outro, conteiner, operacoes, ns):
    """Rows of outro's time ÷ the library's, where outro timed the operation."""
    linhas = [(op, razoes(outro, t, op, conteiner, BIBLIOTECA, ns)) for op in operacoes]
    linhas = [(op, rs) for op, rs in linhas if any(r is not None for r in rs)]
    if not linhas:
        return
    cabecalho(titulo, [f"n={n}" for n in ns])
    for op, rs in linhas:
        linha(op, [celula(r, 1) for r in rs])


def tabela_de_crescimento(t, operacoes):
    """t(4n) ÷ t(n) of each whole-set operation, for the library and the anchor."""
    colunas = [f"`{c}` {n}→{m}" for c in (BIBLIOTECA, ANCORA) for n, m in CRESCIMENTO]
    cabecalho("Growth: time at 4n ÷ time at n (n log n gives under 5, n squared 16)", colunas)
    for op in operacoes:
        if op not in INTEIRAS:
            continue
        linha(op, [celula(t[(op, c, m)] / t[(op, c, n)], 1)
                   if (op, c, m) in t and (op, c, n) in t else ""
                   for c in (BIBLIOTECA, ANCORA) for n, m in CRESCIMENTO])


def tabela_absoluta(t, operacoes, ns):
    cabecalho("Absolute: time per operation, in nanoseconds", [f"n={n}" for n in ns])
    for rotulo, conteiner in ((lambda op: op, BIBLIOTECA), (lambda op: f"{op}, `{BASE}`", BASE)):
        for op in operacoes:
            celulas = [f"{t[(op, conteiner, n)]:.0f}" if (op, conteiner, n) in t else ""
                       for n in ns]
            if any(celulas):
                linha(rotulo(op), celulas)


def grafico(t, operacoes, caminho):
    """Log-log panels of time against n, one per whole-set operation."""
    try:
        import matplotlib
    except ImportError:
        sys.exit("--grafico needs matplotlib (Debian's python3-matplotlib, for /usr/bin/python3)")
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from matplotlib.ticker import FixedLocator, NullLocator

    estilos = {  # container: (label, style); the library and the anchor stand out
        BIBLIOTECA: ("this library", dict(color="black", linewidth=2.2, marker="o")),
        ANCORA: ("vetor_indexado (std::sort for copia_ordenada)",
                 dict(color="tab:blue", linewidth=1.8, marker="s")),
        "std_unordered_set": ("std::unordered_set", dict(color="tab:orange", linestyle="--")),
        "std_set": ("std::set", dict(color="tab:green", linestyle="--")),
        "vetor_ordenado": ("sorted std::vector", dict(color="tab:purple", linestyle="--")),
        BASE: ("linha_de_base (bubble sort)", dict(color="tab:red", linestyle=":")),
    }
    paineis = [op for op in INTEIRAS if op in operacoes]
    colunas = 4
    fileiras = (len(paineis) + 1 + colunas - 1) // colunas  # one cell for the legend
    fig, eixos = plt.subplots(fileiras, colunas, figsize=(4 * colunas, 3.4 * fileiras),
                              squeeze=False)
    eixos = [e for fileira in eixos for e in fileira]
    vistos = {}
    for eixo, op in zip(eixos, paineis):
        for conteiner, (rotulo, estilo) in estilos.items():
            pontos = sorted((n, ns) for (o, c, n), ns in t.items() if o == op and c == conteiner)
            if not pontos:
                continue
            (curva,) = eixo.plot([n for n, _ in pontos], [ns for _, ns in pontos],
                                 markersize=3, **estilo)
            vistos.setdefault(rotulo, curva)
        eixo.set_xscale("log", base=2)
        eixo.set_yscale("log")
        ns_do_painel = sorted({n for (o, _, n) in t if o == op})
        marcas = [n for n in ns_do_painel if n != 20]  # 20 would overlap 16
        eixo.xaxis.set_major_locator(FixedLocator(marcas))
        eixo.xaxis.set_minor_locator(NullLocator())
        eixo.set_xticklabels([f"{n // 1024}K" if n >= 1024 else str(n) for n in marcas])
        eixo.set_title(op, fontsize=11)
        eixo.set_xlabel("n (elements)")
        eixo.set_ylabel("ns per operation")
        eixo.grid(True, which="major", alpha=0.3)
    for eixo in eixos[len(paineis):]:
        eixo.axis("off")
    if len(eixos) > len(paineis):
        eixos[len(paineis)].legend(list(vistos.values()), list(vistos.keys()), loc="center",
                                   fontsize=9, frameon=False)
    fig.suptitle("Time against n, log-log (Google Benchmark)")
    fig.tight_layout()
    fig.savefig(caminho, dpi=110)


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("binario", nargs="?", default="build/bench/bench_conjunto")
    p.add_argument("--json", action="append",
                   help="read this JSON output instead of running the binary; given more than "
                        "once, each time is the lowest of the runs' (the machine only adds time)")
    p.add_argument("--salva-json", metavar="ARQUIVO",
                   help="keep the run's JSON output in this file (to read again with --json)")
    p.add_argument("--antes", action="append",
                   help="JSON output of an earlier build, to show the speed-up over it; may be "
                        "given more than once, as --json")
    p.add_argument("--grafico", metavar="ARQUIVO",
                   help="draw the whole-set operations' times into this .png or .svg file")
    p.add_argument("--min-time", default="0.1")
    p.add_argument("--repeticoes", default="3")
    args = p.parse_args()
    if args.json:
        t = tempos_de(args.json)
    else:
        dados = le(args)
        if args.salva_json:
            with open(args.salva_json, "w", encoding="utf-8") as f:
                json.dump(dados, f, indent=1)
        t = tempos(dados)
    operacoes = list(dict.fromkeys(k[0] for k in t))
    ns = sorted({k[2] for k in t})

    for c in CONTEINERES:
        tabela_de_razao(t, c, operacoes, ns)
    tabela_de_crescimento(t, operacoes)
    tabela_de_aceleracao(f"Speed-up: `{BASE}`'s time ÷ this library's", t, t, BASE, operacoes, ns)
    if args.antes:
        tabela_de_aceleracao("Speed-up: the earlier build's time ÷ this library's", t,
                             tempos_de(args.antes), BIBLIOTECA, operacoes, ns)
    tabela_absoluta(t, operacoes, ns)
    if args.grafico:
        grafico(t, operacoes, args.grafico)
    return 0


if __name__ == "__main__":
    sys.exit(main())
