#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs bench_conjunto (or reads its JSON output) and prints, in Markdown,
first the targets: this library's time over the abseil anchor's for each
whole-set operation from n = 1,024 to 1,048,576, on random and on dense
values; the union, intersection and difference over the floor's, a merge of
sorted vectors; how the library's time grows each time n is multiplied by 4;
the random subset over a partial Fisher-Yates shuffle's; a set made from an
array over the anchor's filling. Then the time of this library over the time
of each container for the same work, by operation and n, with the n from
which each container is faster; how the anchor and the floor grow; how much
faster the library is than the baseline, and than an earlier build given as
JSON; then the library's own times and the baseline's. With --grafico, it
also draws the whole-set operations' times against n (this needs
matplotlib)."""
import argparse
import json
import os
import subprocess
import sys

BIBLIOTECA = "conjunto"
BASE = "linha_de_base"
# The anchor: what a user writes instead for the library's very results, a
# vector in insertion order indexed by abseil's flat_hash_set.
ANCORA = "vetor_absl"
# The floor: a merge of vectors sorted already.
PISO = "vetor_ordenado"
CONTEINERES = ["std_set", "std_unordered_set", PISO, ANCORA]
# What each container is called in the tables' titles.
TITULOS = {ANCORA: f"the abseil anchor's (`{ANCORA}`)",
           PISO: f"the floor's (`{PISO}`, a merge of sorted vectors)"}
# glibc's setting that asks the kernel for 2 MB pages wherever its heap grows
# (transparent huge pages, where the kernel gives them only when asked).
PAGINAS_GRANDES = "glibc.malloc.hugetlb=1"
# The suffix of an operation's benchmark on dense values.
DENSOS = "_densos"
# The whole-set operations, that each make or compare whole sets and are
# timed to the largest n; the first three merge.
ALGEBRA = ["uniao", "interseccao", "diferenca"]
INTEIRAS = ALGEBRA + ["inclusao", "igualdade", "copia_ordenada", "subconjunto_metade"]
SUBCONJUNTO = "subconjunto_metade"
DE_VETOR = "de_vetor"
# The sizes of the targets, each 4 times the one before.
ALVOS = [1024, 4096, 16384, 65536, 262144, 1048576]
CRESCIMENTO = list(zip(ALVOS, ALVOS[1:]))


# Whether each time is the lowest of its repetitions (--menor) rather than their median.
MENOR = [False]


def le_json(caminho):
    with open(caminho, encoding="utf-8") as f:
        return json.load(f)


def le(args):
    comando = [args.binario, "--benchmark_format=json", f"--benchmark_min_time={args.min_time}",
               f"--benchmark_repetitions={args.repeticoes}",
               f"--benchmark_report_aggregates_only={'false' if args.menor else 'true'}"]
    if args.intercalado:
        comando.append("--benchmark_enable_random_interleaving=true")
    if args.ate:
        comando.append(f"--ate={args.ate}")
    ambiente = dict(os.environ)
    if args.paginas_grandes:
        antes = ambiente.get("GLIBC_TUNABLES")
        ambiente["GLIBC_TUNABLES"] = f"{antes}:{PAGINAS_GRANDES}" if antes else PAGINAS_GRANDES
    saida = subprocess.run(comando, check=True, capture_output=True, text=True,
                           env=ambiente).stdout
    return json.loads(saida)


def tempos(dados):
    """{(operation, container, n): nanoseconds}: the median where repeated; with --menor, whose
    run keeps every repetition, the lowest of them, the time at the machine's full pace."""
    r = {}
    for b in dados["benchmarks"]:
        agregado = b.get("run_type") == "aggregate"
        if MENOR[0] == agregado or (agregado and b.get("aggregate_name") != "median"):
            continue
        partes = b["run_name"].split("/")
        operacao, conteiner, n = partes[0], partes[1], int(partes[2])
        escala = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
        ns = b["real_time"] * escala
        chave = (operacao, conteiner, n)
        r[chave] = min(ns, r.get(chave, ns)) if MENOR[0] else ns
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


def titulo_de(conteiner):
    return TITULOS.get(conteiner, f"`{conteiner}`'s")


def com_densos(operacoes, t):
    """Each operation, then its benchmark on dense values where one was run."""
    medidas = {k[0] for k in t}
    return [o for op in operacoes for o in (op, op + DENSOS) if o in medidas]


def tabela_de_alvo(titulo, linhas, ns):
    """Rows of ratios, one per (label, ratios), with the highest of each row."""
    linhas = [(rotulo, rs) for rotulo, rs in linhas if any(r is not None for r in rs)]
    if not linhas:
        return
    cabecalho(titulo, [f"n={n}" for n in ns], "highest")
    for rotulo, rs in linhas:
        linha(rotulo, [celula(r) for r in rs], celula(max(r for r in rs if r is not None)))


def alvos(t, ns):
    """The tables of the targets."""
    alvo_ns = [n for n in ALVOS if n in ns]
    inteiras = com_densos([op for op in INTEIRAS if op != SUBCONJUNTO], t)
    tabela_de_alvo(f"Target: this library's time ÷ {titulo_de(ANCORA)}, the whole-set operations "
                   "(below 1: the library is faster)",
                   [(op, razoes(t, t, op, BIBLIOTECA, ANCORA, alvo_ns)) for op in inteiras],
                   alvo_ns)
    tabela_de_alvo(f"Target: this library's time ÷ {titulo_de(PISO)}",
                   [(op, razoes(t, t, op, BIBLIOTECA, PISO, alvo_ns))
                    for op in com_densos(ALGEBRA, t)], alvo_ns)
    tabela_de_crescimento(t, BIBLIOTECA, com_densos(INTEIRAS, t), "Target: growth of this "
                          "library's time, time at 4n ÷ time at n (n log n gives under 5, "
                          "n squared 16)")
    tabela_de_alvo(f"Target: the random subset of n/2, this library's time ÷ a partial "
                   f"Fisher-Yates shuffle's (`{ANCORA}`)",
                   [(SUBCONJUNTO, razoes(t, t, SUBCONJUNTO, BIBLIOTECA, ANCORA, ns))], ns)
    tabela_de_alvo(f"Target: a set made from an array, this library's time ÷ {titulo_de(ANCORA)} "
                   "filling of a vector and a reserved absl::flat_hash_set",
                   [(DE_VETOR, razoes(t, t, DE_VETOR, BIBLIOTECA, ANCORA, ns))], ns)


def tabela_de_razao(t, conteiner, operacoes, ns):
    """The library's time ÷ conteiner's, and the first n where conteiner is faster."""
    cabecalho(f"Ratio: this library's time ÷ {titulo_de(conteiner)} (below 1: the library is "
              "faster)", [f"n={n}" for n in ns], "container faster from")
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


def tabela_de_crescimento(t, conteiner, operacoes, titulo):
    """t(4n) ÷ t(n) of conteiner for each operation, from 1,024 to 1,048,576, with the highest."""
    linhas = []
    for op in operacoes:
        rs = [t[(op, conteiner, m)] / t[(op, conteiner, n)]
              if (op, conteiner, m) in t and (op, conteiner, n) in t else None
              for n, m in CRESCIMENTO]
        if any(r is not None for r in rs):
            linhas.append((op, rs))
    if not linhas:
        return
    cabecalho(titulo, [f"{n}→{m}" for n, m in CRESCIMENTO], "highest")
    for op, rs in linhas:
        linha(op, [celula(r, 1) for r in rs], celula(max(r for r in rs if r is not None), 1))


def tabela_absoluta(t, operacoes, ns):
    """The library's times, then the baseline's, the anchor's and the floor's."""
    cabecalho("Absolute: time per operation, in nanoseconds", [f"n={n}" for n in ns])
    inteiras = com_densos(INTEIRAS, t) + [DE_VETOR]
    for rotulo, conteiner, ops in ((lambda op: op, BIBLIOTECA, operacoes),
                                   (lambda op: f"{op}, `{BASE}`", BASE, operacoes),
                                   (lambda op: f"{op}, `{ANCORA}`", ANCORA, inteiras),
                                   (lambda op: f"{op}, `{PISO}`", PISO, inteiras)):
        for op in ops:
            celulas = [f"{t[(op, conteiner, n)]:.0f}" if (op, conteiner, n) in t else ""
                       for n in ns]
            if any(celulas):
                linha(rotulo(op), celulas)


# The unions of a small set and one of n, the small one first or last, beside
# the union of two sets of n.
UNIOES_CURTAS = ["uniao_vazio_e_n", "uniao_1_e_n", "uniao_16_e_n", "uniao_n_e_16"]


def tabela_das_unioes_curtas(t, ns):
    """The unions with a small operand: their times, over the union of two sets of n and over the
    anchor's, and their growth."""
    if not any((op, BIBLIOTECA, n) in t for op in UNIOES_CURTAS for n in ns):
        return
    milhares = lambda x: "" if x is None else f"{x:,.0f}"
    cabecalho("The union with a small operand", [f"n = {n:,}" for n in ns])
    for op in ["uniao"] + UNIOES_CURTAS:
        linha(f"`{op}`, ns", [milhares(t.get((op, BIBLIOTECA, n))) for n in ns])
    for op in UNIOES_CURTAS:
        linha(f"`{op}` ÷ `uniao`", [celula(r) for r in
                                     [t[(op, BIBLIOTECA, n)] / t[("uniao", BIBLIOTECA, n)]
                                      if (op, BIBLIOTECA, n) in t and ("uniao", BIBLIOTECA, n) in t
                                      else None for n in ns]])
    for op in UNIOES_CURTAS:
        linha(f"`{op}` ÷ `{ANCORA}`", [celula(r) for r in razoes(t, t, op, BIBLIOTECA, ANCORA, ns)])
    pares = [(n, m) for n, m in zip(ns, ns[1:]) if m == 4 * n]
    cabecalho("The union with a small operand: growth, time at 4n ÷ time at n",
              [f"{n:,} → {m:,}" for n, m in pares])
    for op in ["uniao"] + UNIOES_CURTAS:
        linha(f"`{op}`", [celula(t[(op, BIBLIOTECA, m)] / t[(op, BIBLIOTECA, n)], 1)
                          if (op, BIBLIOTECA, m) in t and (op, BIBLIOTECA, n) in t else ""
                          for n, m in pares])


def grafico(t, operacoes, caminho):
    """Log-log panels of time against n, one per whole-set operation: the library, the anchor
    and the floor on random values (solid) and on dense ones (dashed), the other containers
    thin."""
    try:
        import matplotlib
    except ImportError:
        sys.exit("--grafico needs matplotlib (Debian's python3-matplotlib, for /usr/bin/python3)")
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from matplotlib.ticker import FixedLocator, NullLocator

    estilos = {  # container: (label, style); the library, the anchor and the floor stand out
        BIBLIOTECA: ("this library", dict(color="black", linewidth=2.2, marker="o")),
        ANCORA: ("vetor_absl, the abseil anchor", dict(color="tab:blue", linewidth=1.8, marker="s")),
        PISO: ("vetor_ordenado, the floor", dict(color="tab:purple", linewidth=1.8, marker="^")),
        "std_unordered_set": ("std::unordered_set", dict(color="tab:orange", linewidth=1,
                                                         linestyle=":")),
        "std_set": ("std::set", dict(color="tab:green", linewidth=1, linestyle=":")),
        BASE: ("linha_de_base (bubble sort)", dict(color="tab:red", linewidth=1, linestyle=":")),
    }
    destacados = (BIBLIOTECA, ANCORA, PISO)
    paineis = [op for op in INTEIRAS if op in operacoes]
    colunas = 4
    fileiras = (len(paineis) + 1 + colunas - 1) // colunas  # one cell for the legend
    fig, eixos = plt.subplots(fileiras, colunas, figsize=(4.4 * colunas, 3.6 * fileiras),
                              squeeze=False)
    eixos = [e for fileira in eixos for e in fileira]
    vistos = {}
    for eixo, op in zip(eixos, paineis):
        for conteiner, (rotulo, estilo) in estilos.items():
            for sufixo in ("", DENSOS):
                if sufixo and conteiner not in destacados:
                    continue
                pontos = sorted((n, ns) for (o, c, n), ns in t.items()
                                if o == op + sufixo and c == conteiner)
                if not pontos:
                    continue
                proprio = dict(estilo, linestyle="--", markerfacecolor="white") if sufixo \
                    else estilo
                (curva,) = eixo.plot([n for n, _ in pontos], [ns for _, ns in pontos],
                                     markersize=3, **proprio)
                vistos.setdefault(rotulo + (", dense" if sufixo else ""), curva)
        eixo.set_xscale("log", base=2)
        eixo.set_yscale("log")
        ns_do_painel = sorted({n for (o, _, n) in t if o in (op, op + DENSOS)})
        marcas = [n for n in ns_do_painel if n != 20]  # 20 would overlap 16
        eixo.xaxis.set_major_locator(FixedLocator(marcas))
        eixo.xaxis.set_minor_locator(NullLocator())
        eixo.set_xticklabels([f"{n // 1048576}M" if n >= 1048576 else
                              f"{n // 1024}K" if n >= 1024 else str(n) for n in marcas],
                             fontsize=7)
        eixo.set_title(op, fontsize=11)
        eixo.set_xlabel("n (elements)")
        eixo.set_ylabel("ns per operation")
        eixo.grid(True, which="major", alpha=0.3)
    for eixo in eixos[len(paineis):]:
        eixo.axis("off")
    if len(eixos) > len(paineis):
        eixos[len(paineis)].legend(list(vistos.values()), list(vistos.keys()), loc="center",
                                   fontsize=8, frameon=False)
    fig.suptitle("Time against n, log-log (Google Benchmark); dashed: dense values")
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
    p.add_argument("--menor", action="store_true",
                   help="each time the lowest of the repetitions, not their median: a core that "
                        "runs at half pace for seconds at a time only adds time")
    p.add_argument("--intercalado", action="store_true",
                   help="the repetitions of every benchmark interleaved at random over the run, "
                        "so that a spell at half pace falls on one repetition of a time, not on "
                        "all of them (with --menor)")
    p.add_argument("--paginas-grandes", action="store_true",
                   help="run the binary with its heap in 2 MB pages where the kernel has them "
                        "(GLIBC_TUNABLES=glibc.malloc.hugetlb=1), for every container alike: "
                        "past a few MB of scratch, lookups spread over 4 KB pages wait on "
                        "each page's translation")
    p.add_argument("--ate", metavar="N", type=int,
                   help="stop every benchmark at n = N (the binary's --ate), for a short run")
    args = p.parse_args()
    MENOR[0] = args.menor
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

    alvos(t, ns)
    for c in CONTEINERES:
        tabela_de_razao(t, c, operacoes, ns)
    for c in (ANCORA, PISO):
        tabela_de_crescimento(t, c, com_densos(INTEIRAS, t),
                              f"Growth of {titulo_de(c)} time, time at 4n ÷ time at n")
    tabela_de_aceleracao(f"Speed-up: `{BASE}`'s time ÷ this library's", t, t, BASE, operacoes, ns)
    if args.antes:
        tabela_de_aceleracao("Speed-up: the earlier build's time ÷ this library's", t,
                             tempos_de(args.antes), BIBLIOTECA, operacoes, ns)
    tabela_absoluta(t, operacoes, ns)
    tabela_das_unioes_curtas(t, ns)
    if args.grafico:
        grafico(t, operacoes, args.grafico)
    return 0


if __name__ == "__main__":
    sys.exit(main())
