#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What each mechanism of lib_conjunto.cpp buys: for each, bench/ab.py times
the library as it is (A) against a copy without that mechanism (B), written
by replacing a few lines of the source, on the benchmarks that the mechanism
touches, at -O2 and at -O3. Prints, in Markdown, each mechanism's largest B/A
ratio (above 1: the mechanism pays) with where it is, and the smallest (below
1: where it costs).

  bench/mecanismos.py [--so NAME ...] [--rodadas 3] [--cpu 13]"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
AB = os.path.join(RAIZ, "bench", "ab.py")
TODAS = "(uniao|interseccao|diferenca|inclusao|igualdade)(_densos)?"

# (name, what is taken out, [(text, its replacement)], benchmarks)
MECANISMOS = [
    ("busca_sse2", "the scan 16 elements a step (primeiro_igual, SSE2)",
     [("static int primeiro_igual(const int *v, int n, int x)",
       "static int primeiro_igual_sse2(const int *v, int n, int x)"),
      ("static inline bool tem(const conjunto_t *c, int x)",
       "static inline bool tem(const conjunto_t *c, int x);\n"
       "#define primeiro_igual primeiro_igual_simples\n"
       "static inline bool tem(const conjunto_t *c, int x)")],
     "(pertence_acertos|pertence_erros|insercao|retirada|uniao_16_e_n|uniao_n_e_16)"),
    ("postos", "the sort by ranks below ORDENA_POR_DIGITOS_DESDE",
     [("constexpr int ORDENA_POR_POSTO_DESDE = 4;",
       "constexpr int ORDENA_POR_POSTO_DESDE = 2147483647;")], "copia_ordenada(_densos)?"),
    ("digitos_largos", "digits of up to DIGITO_LARGO bits in the radix sort",
     [("    if (largos >= bytes ||", "    if (true ||")], "copia_ordenada(_densos)?"),
    ("bytes_proprios", "the radix sort's pass of bytes compiled apart",
     [("    if (d.largura == 8)\n        espalha_digito(de, n, {d.desde, 8}, para);\n    else\n",
       "")], "copia_ordenada(_densos)?"),
    ("bits_indices", "the bits of a short range as the index of the relations, filters and union",
     [("    if (n1 + n2 > 0 && faixa_curta(", "    if (false && faixa_curta(")], TODAS),
    ("longe", "two values far apart sparing the pass that finds the range",
     [("        return n > 0 && (distancia(n / 2) >= limite || distancia(n - 1) >= limite);",
       "        return n < 0 && distancia(n / 2) >= limite;")], TODAS + "|copia_ordenada"),
    ("faixa_em_quatro", "the range of the values in four lanes, which the compiler vectorizes",
     [("    for (; i + 4 <= n; i += 4)\n        for (int k = 0; k < 4; k++) {",
       "    for (; false && i + 4 <= n; i += 4)\n        for (int k = 0; k < 4; k++) {")],
     TODAS + "|copia_ordenada(_densos)?"),
    ("ordena_nos_bits", "the sorted copy through the bits of a short range",
     [("    if (c->card >= ORDENA_NOS_BITS_DESDE &&", "    if (false &&")],
     "copia_ordenada(_densos)?"),
    ("passos_sse2", "a table's search by SSE2 steps of slots (eight for a lookup, four for an "
     "insertion) instead of slot by slot",
     [("    for (int k = 0; passo > 1 && k < BUSCA_NA_TABELA_ATE; k += passo) {",
       "    for (int k = 0; passo > 1000 && k < BUSCA_NA_TABELA_ATE; k += passo) {"),
      ("    if (passo > 1)\n        return nullptr;", "")], TODAS + "|de_vetor"),
    ("busca_de_oito", "a lookup's step of eight slots, against four",
     [("constexpr int PASSO_DAS_BUSCAS = 8;", "constexpr int PASSO_DAS_BUSCAS = 4;")],
     "(interseccao|diferenca|inclusao|igualdade)"),
    ("enche_devagar", "a set's own values filling a table of fewer than "
     "PASSOS_APOS_GUARDAR_DESDE_CASAS homes slot by slot",
     [("constexpr std::size_t PASSOS_APOS_GUARDAR_DESDE_CASAS = 256;",
       "constexpr std::size_t PASSOS_APOS_GUARDAR_DESDE_CASAS = 0;")],
     "(interseccao|diferenca|inclusao|igualdade)"),
    ("poe_ausente", "the fill of a set's own values into its table at the first free slot",
     [("    if (u != VAZIO) {\n        const std::uint64_t alto",
       "    if (false) {\n        const std::uint64_t alto")],
     "(interseccao|diferenca|inclusao|igualdade)"),
    ("acertos", "the relations' lookups branching first on their value's own slots",
     [("static inline int acha_esperado(const tabela *t, int x) { return acha(t, x, true); }",
       "static inline int acha_esperado(const tabela *t, int x) { return acha(t, x, false); }")],
     "(inclusao|igualdade)"),
    ("desenrola", "the fill of c2's table unrolled by eight",
     [("#pragma GCC unroll 8\n", "")], "(interseccao|diferenca|inclusao|igualdade)"),
    ("uniao_curta", "the union's short way (the rest of the longer copied around the shorter's "
     "values)",
     [("constexpr int UNIAO_CURTA_ATE = 2 * INDICE_UNIAO_DESDE;", "constexpr int UNIAO_CURTA_ATE = -1;")],
     "uniao(_vazio_e_n|_1_e_n|_16_e_n|_n_e_16)?"),
    ("linhas", "the subset's lines of counts",
     [("constexpr int SORTEIO_EM_LINHAS_DESDE = 320;",
       "constexpr int SORTEIO_EM_LINHAS_DESDE = 2147483647;")], "subconjunto_metade"),
    ("raiz", "the subset's top line of counts kept in registers",
     [("    if (nivel == l->niveis - 1) {", "    if (false) {")], "subconjunto_metade"),
    ("buscas_antes", "inclusion's scans before its index",
     [("constexpr int BUSCAS_ANTES_DO_INDICE = 4;", "constexpr int BUSCAS_ANTES_DO_INDICE = 0;")],
     "(inclusao|inclusao_cedo|igualdade)(_densos)?"),
    ("fora_de_linha", "the whole-set operations' index ways kept out of line",
     [("__attribute__((noinline)) ", "")], TODAS + "|copia_ordenada"),
]


# The lines of each mechanism in lib_conjunto.cpp, counted by hand: its functions, constants and
# the lines that call it.
LINHAS = {}


def roda(nome, trocas, filtro, otimizacao, args):
    """B over A of each benchmark, from ab.py's JSON."""
    fonte = open(args.fonte, encoding="utf-8").read()
    sem = fonte
    for texto, por in trocas:
        if texto not in sem:
            sys.exit(f"{nome}: the library no longer holds {texto!r}")
        sem = sem.replace(texto, por)
    with tempfile.TemporaryDirectory() as pasta:
        caminho = os.path.join(pasta, "sem.cpp")
        with open(caminho, "w", encoding="utf-8") as f:
            f.write(sem)
        saida = os.path.join(pasta, "ab.json")
        subprocess.run([sys.executable, AB, args.fonte, caminho,
                        "--opt", otimizacao, "--rodadas", str(args.rodadas), "--cpu", str(args.cpu),
                        "--filtro", f"^({filtro})/conjunto/", "--json", saida],
                       check=True, capture_output=True)
        tempos = json.load(open(saida, encoding="utf-8"))
    return {k: tempos["b"][k] / tempos["a"][k] for k in tempos["a"] if k in tempos["b"]}


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    p.add_argument("--so", nargs="*", help="only these mechanisms")
    p.add_argument("--rodadas", type=int, default=3)
    p.add_argument("--cpu", type=int, default=13)
    p.add_argument("--json", help="keeps every ratio of every mechanism in this file")
    p.add_argument("--fonte", default=os.path.join(RAIZ, "lib_conjunto.cpp"),
                   help="the library's source (a copy, to go on editing the file meanwhile)")
    p.add_argument("--confere", action="store_true",
                   help="only check that every replacement still applies")
    args = p.parse_args()
    if args.confere:
        fonte = open(args.fonte, encoding="utf-8").read()
        faltam = [(n, t) for n, _, trocas, _ in MECANISMOS for t, _ in trocas if t not in fonte]
        for n, t in faltam:
            print(f"{n}: the library no longer holds {t!r}")
        sys.exit(1 if faltam else 0)
    print("| mechanism | lines | what is taken out | most it buys (B/A), where, to 65,536 "
          "and past it | where it costs |")
    print("|---|---:|---|---|---|")
    todas = {}
    for nome, texto, trocas, filtro in MECANISMOS:
        if args.so and nome not in args.so:
            continue
        razoes = {}
        for otimizacao in ("2", "3"):
            for k, r in roda(nome, trocas, filtro, otimizacao, args).items():
                razoes[f"{k.replace('/conjunto', '')} -O{otimizacao}"] = r
        todas[nome] = razoes
        grande = {k: r for k, r in razoes.items() if int(k.split("/")[1].split()[0]) > 65536}
        ate = {k: r for k, r in razoes.items() if k not in grande}
        melhor = max(ate, key=ate.get)
        alem = max(grande, key=grande.get) if grande else None
        pior = min(razoes, key=razoes.get)
        custo = f"{razoes[pior]:.2f}, {pior}" if razoes[pior] < 0.97 else "nowhere"
        onde = f"{ate[melhor]:.2f}, {melhor}" + (f"; {grande[alem]:.2f}, {alem}" if alem else "")
        print(f"| `{nome}` | {LINHAS.get(nome, '')} | {texto} | {onde} | {custo} |", flush=True)
    if args.json:
        with open(args.json, "w", encoding="utf-8") as f:
            json.dump(todas, f, indent=1)


if __name__ == "__main__":
    main()
