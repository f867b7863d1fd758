#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What each mechanism and each threshold of lib_conjunto.cpp buys. For each
row, bench/ab.py times the library as it is (A) against a copy changed by the
row (B), on the cells where the row's code runs, at -O2 and at -O3:
- a mechanism's copy is the library without it; B/A above 1 is what it buys;
- a threshold's copies move it to half and to double its value (and, where
  the row says so, take its way out altogether); B/A above 1 is what moving
  it costs, below 1 what moving it would buy.
Each change matches a constant or a function by name and fails, naming the
row, when the library no longer holds what it looks for. Rows run in
parallel, one a core; prints one Markdown table.

  bench/mecanismos.py [--linhas a,b] [--cpus 9,10] [--rodadas 3] [--confere]"""
import argparse
import concurrent.futures
import json
import os
import queue
import re
import subprocess
import sys
import tempfile

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
AB = os.path.join(RAIZ, "bench", "ab.py")
CASOS_FONTE = os.path.join(RAIZ, "bench", "mecanismos_casos.cpp")
CONJUNTO_FONTE = os.path.join(RAIZ, "bench", "bench_conjunto.cpp")
GRANDE = 2147483647
PASSA_DE = 65536  # the table's two bands: to this many elements, and past it


class Falta(Exception):
    """A row's change whose text the library no longer holds."""


# ---- Changes, each found by name ----

def flexivel(texto):
    """A regex of texto that any spacing matches: its words and marks, in order."""
    partes = re.findall(r"\w+|[^\w\s]", texto)
    saida = ""
    for k, p in enumerate(partes):
        if k > 0:
            entre_palavras = re.match(r"\w", partes[k - 1][-1]) and re.match(r"\w", p[0])
            saida += r"\s+" if entre_palavras else r"\s*"
        saida += re.escape(p)
    return saida


def fim_do_bloco(fonte, abre):
    """The position just past the brace that closes the one at abre, past comments and
    literals."""
    nivel = 0
    i = abre
    while i < len(fonte):
        c = fonte[i]
        if fonte.startswith("//", i):
            i = fonte.index("\n", i)
        elif fonte.startswith("/*", i):
            i = fonte.index("*/", i) + 1
        elif c in "'\"":
            i += 1
            while fonte[i] != c:
                i += 2 if fonte[i] == "\\" else 1
        elif c == "{":
            nivel += 1
        elif c == "}":
            nivel -= 1
            if nivel == 0:
                return i + 1
        i += 1
    raise Falta("an unclosed brace")


def definicoes(fonte, nome):
    """The (start, end) of the body of each definition of the function nome: a line that starts
    at the margin and names it, its parameters, then its braces (a ';' there: a declaration)."""
    achadas = []
    for m in re.finditer(rf"^(?!\s)[^\n;{{}}]*?\b{re.escape(nome)}\s*\(", fonte, re.M):
        i, nivel = m.end() - 1, 0
        while True:
            nivel += {"(": 1, ")": -1}.get(fonte[i], 0)
            i += 1
            if nivel == 0:
                break
        depois = re.match(r"[\s\w]*", fonte[i:])  # const, noexcept and the like
        abre = i + depois.end()
        if fonte[abre] == "{":
            achadas.append((abre, fim_do_bloco(fonte, abre)))
    return achadas


def na_funcao(funcao, texto, por, marca=None):
    """In each body of funcao (those holding marca, if given), texto in any spacing by por."""
    def troca(fonte):
        padrao = flexivel(texto)
        saida, feitas, antes = [], 0, 0
        for ini, fim in definicoes(fonte, funcao):
            corpo = fonte[ini:fim]
            if marca is not None and marca not in corpo:
                continue
            novo, k = re.subn(padrao, lambda _m: por, corpo)
            if k:
                saida.append(fonte[antes:ini] + novo)
                antes = fim
                feitas += k
        if feitas == 0:
            raise Falta(f"{texto!r} in {funcao}")
        return "".join(saida) + fonte[antes:]
    return troca


def corpo(funcao, novo, marca=None):
    """The body of funcao (the definition holding marca, if given) replaced by novo."""
    def troca(fonte):
        for ini, fim in definicoes(fonte, funcao):
            if marca is None or marca in fonte[ini:fim]:
                return fonte[:ini] + novo + fonte[fim:]
        raise Falta(f"a definition of {funcao}" + (f" holding {marca!r}" if marca else ""))
    return troca


def em_toda_parte(texto, por):
    """texto, in any spacing, by por wherever it is."""
    def troca(fonte):
        novo, k = re.subn(flexivel(texto), lambda _m: por, fonte)
        if k == 0:
            raise Falta(repr(texto))
        return novo
    return troca


def valor_de(fonte, nome):
    """The text of the value of the constant nome."""
    m = re.search(rf"\bconstexpr\b[^;={{}}]*?\b{re.escape(nome)}\s*=\s*([^;]+);", fonte)
    if m is None:
        raise Falta(f"the constant {nome}")
    return m.group(1).strip()


def constante(nome, valor):
    """The constant nome set to valor(its value's text) (a function) or to valor (a text)."""
    def troca(fonte):
        m = re.search(rf"(\bconstexpr\b[^;={{}}]*?\b{re.escape(nome)}\s*=\s*)([^;]+)(;)", fonte)
        if m is None:
            raise Falta(f"the constant {nome}")
        v = valor(m.group(2).strip()) if callable(valor) else str(valor)
        return fonte[:m.start(2)] + v + fonte[m.end(2):]
    return troca


# ---- The cells: which benchmarks of which program ----

def celulas(ops, tamanhos=None, casos=False):
    """The benchmarks ops (a regex of operation names) of bench_conjunto or, if casos, of
    mecanismos_casos at the sizes tamanhos (bench_conjunto: among its own; all where None)."""
    return {"casos": casos, "ops": ops, "tamanhos": tamanhos}


TODAS = "(uniao|interseccao|diferenca|inclusao|igualdade)(_densos)?"
FILTROS_E_RELACOES = "(interseccao|diferenca|inclusao|igualdade)"
ORDENADA = "copia_ordenada(_densos)?"
RADIX = [64, 256, 1024, 4096, 16384, 65536, 262144, 1048576]  # the radix sort's sizes
SUB = "subconjunto_metade"


# ---- The rows ----
# A mechanism: (name, what is taken out, [changes], cells).
# A threshold: (constant, what it parts, cells of half and double, extra) where extra may hold
# "sem": (value, cells) for the row's way taken out, and "valores": other values than half and
# double (with why).

def mecanismo(nome, texto, trocas, onde):
    return {"nome": nome, "tipo": "mecanismo", "texto": texto, "trocas": trocas, "onde": onde}


def limiar(nome, texto, onde, sem=None, valores=None):
    return {"nome": nome, "tipo": "limiar", "texto": texto, "onde": onde, "sem": sem,
            "valores": valores}


LINHAS = [
    mecanismo("busca_sse2", "the scan 16 elements a step (primeiro_igual, SSE2)",
              [corpo("primeiro_igual", "{ return primeiro_igual_simples(v, n, x); }", "_mm_")],
              celulas("(pertence_acertos|pertence_erros|insercao|retirada|uniao_16_e_n|"
                      "uniao_n_e_16)")),
    limiar("ORDENA_POR_DIGITOS_DESDE", "the short sort (ordena_curto: by ranks or insertion) "
           "from the radix sort of the sorted copy",
           celulas(ORDENADA, [8, 16, 24, 32, 48, 64, 96, 128], True),
           sem=(0, celulas(ORDENADA, [4, 8, 16, 20, 24, 32, 40, 47], True))),
    limiar("ORDENA_POR_POSTO_DESDE", "the short sort by ranks (SSE2) from insertion",
           celulas(ORDENADA, [2, 3, 4, 6, 8, 12, 16], True),
           sem=(GRANDE, celulas(ORDENADA, [4, 8, 16, 20, 24, 32, 47], True))),
    mecanismo("digitos_que_diferem", "the radix passes over the bits in which the keys differ "
              "only, against passes over all 32",
              [na_funcao("ordena_por_digitos", "digitos_de(algum ^ todos, n, d)",
                         "digitos_de(~0U, n, d)")],
              celulas(ORDENADA, RADIX)),
    mecanismo("digitos_largos", "digits of up to DIGITO_LARGO bits in the radix sort",
              [na_funcao("digitos_de", "if (largos >= bytes ||", "if (true ||")],
              celulas(ORDENADA, RADIX)),
    limiar("DIGITO_LARGO", "the widest digit of the radix sort",
           celulas(ORDENADA, RADIX), valores=[("8 (below, 32 bits take more than the 4 digits "
                                        "that the sort holds)", lambda v: "8"),
                                       ("16 (double: 4M counts on the stack)", lambda v: "16")]),
    limiar("CUSTO_DO_ITEM", "a pass's cost for each item against each value of its digit",
           celulas(ORDENADA, RADIX)),
    mecanismo("bytes_proprios", "the radix sort's pass of bytes compiled apart",
              [corpo("espalha_por_digito", "{ espalha_digito(de, n, d, para); }")],
              celulas(ORDENADA, RADIX)),
    mecanismo("ordena_nos_bits", "the sorted copy through the bits of a short range",
              [na_funcao("ordena_grande", "c->card >= ORDENA_NOS_BITS_DESDE &&", "false &&")],
              celulas("copia_ordenada_densos", [4096, 16384, 65536, 262144, 1048576])),
    limiar("ORDENA_NOS_BITS_DESDE", "the sorted copy through bits from the radix sort",
           celulas("copia_ordenada_densos", [1024, 2048, 4096, 8192, 16384], True)),
    limiar("ORDENA_NOS_BITS_ATE", "the range per element below which the sorted copy takes bits",
           celulas("copia_ordenada_(densos|faixa16)", [4096, 8192, 16384], True)),
    mecanismo("bits_indices", "the bits of a short range as the index of the relations, "
              "filters and union",
              [na_funcao("abre_vazio", "faixa_curta(", "false && faixa_curta(")], celulas(TODAS)),
    limiar("BITS_POR_VALOR", "the range per value below which an index takes bits, not a table",
           celulas("(uniao|interseccao|inclusao)_(densos|faixa16|faixa48|faixa96)",
                   [256, 4096], True)),
    mecanismo("longe", "two values far apart sparing the pass that finds the range",
              [na_funcao("faixa_curta", "longe(v1, n1) || longe(v2, n2)", "false")],
              celulas(TODAS + "|copia_ordenada")),
    mecanismo("faixa_em_quatro", "the range of the values in four lanes, which the compiler "
              "vectorizes",
              [na_funcao("faixa_de", "for (; i + 4 <= n; i += 4)",
                         "for (; false && i + 4 <= n; i += 4)")],
              celulas(TODAS + "|copia_ordenada(_densos)?")),
    mecanismo("passos_sse2", "a table's search by SSE2 steps of slots (eight for a lookup, four "
              "for an insertion) instead of slot by slot",
              [na_funcao("procura", "passo > 1 && k < BUSCA_NA_TABELA_ATE",
                         "passo > 1000 && k < BUSCA_NA_TABELA_ATE"),
               na_funcao("procura", "if (passo > 1) return nullptr;", "")],
              celulas(TODAS + "|de_vetor")),
    mecanismo("busca_de_oito", "a lookup's step of eight slots (PASSO_DAS_BUSCAS), against four",
              [constante("PASSO_DAS_BUSCAS", 4)], celulas(FILTROS_E_RELACOES)),
    mecanismo("insercao_de_quatro", "an insertion's step of four slots (PASSO_DAS_INSERCOES), "
              "against eight",
              [constante("PASSO_DAS_INSERCOES", 8)], celulas("(uniao|de_vetor)")),
    limiar("CASAS_POR_VALOR", "a table's home slots for each value",
           celulas("(uniao|interseccao|inclusao|de_vetor)", [256, 4096, 65536, 1048576])),
    limiar("CASAS_AO_MENOS", "the fewest home slots of a table",
           celulas("(uniao|interseccao|diferenca)", [32, 48, 56, 64], True)),
    limiar("BUSCA_NA_TABELA_ATE", "the slots after which a table's search gives up",
           celulas("(uniao|interseccao|de_vetor)", [4096, 65536, 1048576])),
    mecanismo("enche_devagar", "a set's own values filling a table of fewer than "
              "PASSOS_APOS_GUARDAR_DESDE_CASAS homes slot by slot (filters of 56 to 127)",
              [constante("PASSOS_APOS_GUARDAR_DESDE_CASAS", 0)],
              celulas("(interseccao|diferenca)", [56, 64, 96, 120], True)),
    limiar("PASSOS_APOS_GUARDAR_DESDE_CASAS", "a set's own values filled into its table slot by "
           "slot, from by steps",
           celulas("(interseccao|diferenca|inclusao)", [48, 64, 96, 128, 192, 256], True)),
    mecanismo("poe_ausente", "the fill of a set's own values into its table at the first free "
              "slot", [na_funcao("poe_ausente", "u != VAZIO", "false")],
              celulas(FILTROS_E_RELACOES)),
    mecanismo("acertos", "the relations' lookups branching first on their value's own slots",
              [na_funcao("acha_esperado", "acha(t, x, true)", "acha(t, x, false)")],
              celulas("(inclusao|igualdade)")),
    mecanismo("desenrola", "the fill of c2's table unrolled by eight",
              [na_funcao("indexa", "#pragma GCC unroll 8\n", "")], celulas(FILTROS_E_RELACOES)),
    mecanismo("mantidos_pela_contagem", "results written either way and kept by the count "
              "(the filters' walk, the union's copy of its marks, the set from an array), "
              "against a branch on each",
              [na_funcao("percorre", "saida[f] = v[i]; f += esta == em;",
                         "if (esta == em) saida[f++] = v[i];"),
               na_funcao("copia_marcados", "saida[feitos] = v1[t]; feitos += *marcas++;",
                         "if (*marcas++) saida[feitos++] = v1[t];"),
               na_funcao("copia_marcados", "saida[feitos] = v2[t]; feitos += *marcas++;",
                         "if (*marcas++) saida[feitos++] = v2[t];"),
               na_funcao("copia_marcados", "saida[feitos] = q.maior->v[t]; feitos += *marcas++;",
                         "if (*marcas++) saida[feitos++] = q.maior->v[t];"),
               na_funcao("poe_pelo_indice", "saida[card] = v[i]; card += posto;",
                         "if (posto) saida[card++] = v[i];")],
              celulas("(uniao|interseccao|diferenca)(_densos)?|de_vetor")),
    limiar("INDICE_UNIAO_DESDE", "the union's index (card1 card2 >= k (card1 + card2)) from its "
           "scans", celulas("uniao(_quarto)?(_densos)?", [16, 20, 24, 32, 48, 64, 96, 128], True),
           sem=("1LL << 40", celulas("uniao(_densos)?", [32, 64, 256, 1024], True))),
    limiar("INDICE_FILTROS_DESDE", "the filters' index from their scans",
           celulas("(interseccao|diferenca)(_densos)?", [20, 28, 32, 48, 56, 64, 96, 128, 192],
                   True),
           sem=("1LL << 40", celulas("(interseccao|diferenca)(_densos)?", [64, 256, 1024], True))),
    limiar("INDICE_RELACOES_DESDE", "the relations' index from their scans",
           celulas("(inclusao|igualdade)(_densos)?", [48, 64, 96, 128, 192, 256, 320, 512], True),
           sem=("1LL << 40", celulas("(inclusao|igualdade)(_densos)?", [128, 256, 1024], True))),
    limiar("UNIAO_CURTA_ATE", "the union's short way (the rest of the longer copied around the "
           "shorter's values) from its scans",
           celulas("uniao(_quarto)?(_densos)?", [16, 20, 24, 32, 48, 64, 96, 128], True),
           sem=(-1, celulas("uniao(_vazio_e_n|_1_e_n|_16_e_n|_n_e_16)?"))),
    limiar("BUSCAS_ANTES_DO_INDICE", "inclusion's scans before its index",
           celulas("(inclusao|inclusao_cedo|igualdade)(_densos)?"),
           sem=(0, celulas("(inclusao|inclusao_cedo|igualdade)(_densos)?"))),
    mecanismo("fora_de_linha", "the whole-set operations' index ways kept out of line",
              [em_toda_parte("__attribute__((noinline)) ", "")], celulas(TODAS + "|copia_ordenada")),
    limiar("SORTEIO_EM_LINHAS_DESDE", "the subset's lines of counts from its draws in the result",
           celulas(SUB, [128, 160, 256, 320, 512, 640, 1024], True),
           sem=(GRANDE, celulas(SUB))),
    mecanismo("raiz", "the subset's top line of counts kept in registers",
              [na_funcao("desce", "nivel == l->niveis - 1", "false")], celulas(SUB)),
    mecanismo("filho_de_posto", "the subset's step down a line of counts by SSE2 (filho_de_posto) "
              "against a loop over the counts",
              [na_funcao("desce_na_linha", "#ifdef CONJUNTO_COM_SSE2", "#if 0"),
               na_funcao("desce", "#ifdef CONJUNTO_COM_SSE2", "#if 0")], celulas(SUB)),
    mecanismo("bit_de_posto", "the subset's bit of a rank in a word by counts of its bytes, "
              "against clearing the lower set bits one by one",
              [corpo("bit_de_posto", "{\n    for (; r > 0; r--)\n        x &= x - 1;\n"
                     "    return static_cast<std::uint32_t>(__builtin_ctzll(x));\n}")],
              celulas(SUB)),
    limiar("VETOR_EM_TABELA_DESDE", "the set from an array through a table from its scans",
           celulas("de_vetor(_repetidos)?(_densos)?", [48, 64, 96, 128, 192, 256, 320, 512],
                   True),
           sem=(GRANDE, celulas("de_vetor(_repetidos)?(_densos)?", [256, 1024, 4096], True))),
    mecanismo("texto_proprio", "the printers' own decimal text handed to stdio a block at a time, "
              "against fprintf of each value",
              [corpo("escreve_ordenado",
                     "{\n    int escrito = 1;\n"
                     "    for (int i = 0; escrito == 1 && i < ord->card; i++)\n"
                     "        escrito = std::fprintf(fluxo, \"%d%c\", ord->v[i],\n"
                     "                               i < ord->card - 1 ? ' ' : '\\n') > 0;\n"
                     "    destroi_cjt(ord);\n    return escrito;\n}")],
              celulas("escreve(_densos)?", [4, 16, 64, 256, 1024, 8192], True)),
    limiar("BYTES_POR_ESCRITA", "the printers' block of text handed to stdio",
           celulas("escreve(_densos)?", [256, 1024, 8192], True)),
]


# ---- Running ----

def variantes(linha, fonte):
    """(label, changed source, cells) of each copy that the row times against the library."""
    if linha["tipo"] == "mecanismo":
        sem = fonte
        for troca in linha["trocas"]:
            sem = troca(sem)
        return [("without", sem, linha["onde"])]
    nome = linha["nome"]
    valor_de(fonte, nome)
    saida = []
    if linha["sem"] is not None:
        v, onde = linha["sem"]
        saida.append((f"without ({nome} = {v})", constante(nome, v)(fonte), onde))
    for rotulo, f in linha["valores"] or [("half", lambda v: f"({v}) / 2"),
                                           ("double", lambda v: f"({v}) * 2")]:
        saida.append((rotulo, constante(nome, f)(fonte), linha["onde"]))
    return saida


def filtro(onde):
    """The benchmark filter and the program's arguments of the cells."""
    if onde["casos"]:
        tamanhos = ",".join(str(n) for n in onde["tamanhos"])
        return f"^({onde['ops']})/conjunto/[0-9]+$", [f"--arg=--tamanhos={tamanhos}"]
    ns = "[0-9]+" if onde["tamanhos"] is None else "(" + "|".join(map(str, onde["tamanhos"])) + ")"
    return f"^({onde['ops']})/conjunto/{ns}(/|$)", []


def roda(trabalho, args, cpus):
    """B over A of each benchmark of one copy at one level, from ab.py's JSON."""
    nome, rotulo, sem, onde, otimizacao = trabalho
    cpu = cpus.get()
    try:
        with tempfile.TemporaryDirectory() as pasta:
            caminho = os.path.join(pasta, "sem.cpp")
            with open(caminho, "w", encoding="utf-8") as f:
                f.write(sem)
            saida = os.path.join(pasta, "ab.json")
            padrao, extra = filtro(onde)
            bench = CASOS_FONTE if onde["casos"] else CONJUNTO_FONTE
            comando = ["taskset", "-c", str(cpu), sys.executable, AB, args.copia, caminho,
                       "--opt", otimizacao, "--rodadas", str(args.rodadas), "--cpu", str(cpu),
                       "--filtro", padrao, "--json", saida, "--bench", bench, "--cache",
                       args.cache, "--min-time", args.min_time, *extra]
            # A session of its own, so that a copy that hangs goes with its benchmark.
            with subprocess.Popen(comando, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                  text=True, start_new_session=True) as r:
                try:
                    _, erro = r.communicate(timeout=args.tempo_maximo)
                except subprocess.TimeoutExpired:
                    os.killpg(r.pid, 9)
                    r.communicate()
                    erro = None
            if erro is None or r.returncode != 0:
                motivo = "timed out" if erro is None else f"failed:\n{erro[-3000:]}"
                print(f"{nome} ({rotulo}, -O{otimizacao}): ab.py {motivo}", file=sys.stderr,
                      flush=True)
                return None
            tempos = json.load(open(saida, encoding="utf-8"))
    finally:
        cpus.put(cpu)
    print(f"{nome} ({rotulo}, -O{otimizacao}) done on core {cpu}", file=sys.stderr, flush=True)
    return {k: tempos["b"][k] / tempos["a"][k] for k in tempos["a"] if k in tempos["b"]}


FORMAS = {"_densos": "dense", "_faixa16": "range 16n", "_faixa48": "range 48n",
          "_faixa96": "range 96n"}


def celula(nome, otimizacao):
    """operation/n/shape/-O of a benchmark's name."""
    op, _, n = nome.split("/")[:3]
    forma = "random"
    for sufixo, texto in FORMAS.items():
        if op.endswith(sufixo):
            op, forma = op[: -len(sufixo)], texto
    return f"{op}/{n}/{forma}/-O{otimizacao}"


def tamanho(cel):
    return int(cel.split("/")[1])


def resumo(razoes, mecanismo_):
    """A mechanism's cell: most it buys to PASSA_DE and past it; a copy of a threshold: most it
    costs and most it buys."""
    if not razoes:
        return "no cell ran"
    if mecanismo_:
        ate = {k: r for k, r in razoes.items() if tamanho(k) <= PASSA_DE}
        alem = {k: r for k, r in razoes.items() if tamanho(k) > PASSA_DE}
        partes = [f"{d[m]:.2f}, {m}" for d in (ate, alem) if d for m in [max(d, key=d.get)]]
        return "; ".join(partes)
    pior = max(razoes, key=razoes.get)
    melhor = min(razoes, key=razoes.get)
    texto = f"{razoes[pior]:.2f}, {pior}"
    if razoes[melhor] < 0.97:
        texto += f" (buys {1 / razoes[melhor]:.2f}x, {melhor})"
    return texto


def custo(razoes):
    if not razoes:
        return ""
    pior = min(razoes, key=razoes.get)
    return f"{razoes[pior]:.2f}, {pior}" if razoes[pior] < 0.97 else "nowhere"


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    p.add_argument("--linhas", help="only these rows, by name, separated by commas")
    p.add_argument("--cpus", default="13", help="the cores to run on, one copy a core (9,10)")
    p.add_argument("--rodadas", type=int, default=3)
    p.add_argument("--min-time", default="0.05")
    p.add_argument("--niveis", default="2,3", help="the optimisation levels")
    p.add_argument("--json", help="keeps every ratio of every row in this file")
    p.add_argument("--fonte", default=os.path.join(RAIZ, "lib_conjunto.cpp"),
                   help="the library's source, or REVISION:lib_conjunto.cpp")
    p.add_argument("--cache", help="the folder of compiled objects (default: a temporary one)")
    p.add_argument("--tempo-maximo", type=float, default=1200,
                   help="seconds after which a copy's A/B is given up (a copy that hangs)")
    p.add_argument("--confere", action="store_true",
                   help="only check that every row's change still applies")
    args = p.parse_args()
    if os.path.exists(args.fonte):
        fonte = open(args.fonte, encoding="utf-8").read()
    else:
        fonte = subprocess.run(["git", "-C", RAIZ, "show", args.fonte], check=True,
                               capture_output=True, text=True).stdout
    nomes = [linha["nome"] for linha in LINHAS]
    pedidas = args.linhas.split(",") if args.linhas else nomes
    desconhecidas = [n for n in pedidas if n not in nomes]
    if desconhecidas:
        sys.exit(f"no such row: {', '.join(desconhecidas)} (rows: {', '.join(nomes)})")
    linhas = [linha for linha in LINHAS if linha["nome"] in pedidas]
    for linha in linhas:
        if linha["tipo"] == "limiar":
            try:
                VALORES[linha["nome"]] = valor_de(fonte, linha["nome"])
            except Falta:
                pass  # reported below, with the row's name
    copias = {}
    faltas = []
    for linha in linhas:
        try:
            copias[linha["nome"]] = variantes(linha, fonte)
        except Falta as e:
            faltas.append(f"{linha['nome']}: the library no longer holds {e}")
    if faltas:
        print("\n".join(faltas), file=sys.stderr)
        sys.exit(1)
    if args.confere:
        print(f"every change of {len(linhas)} rows applies")
        return
    os.sched_setaffinity(0, [int(c) for c in args.cpus.split(",")])  # the builds too
    with tempfile.TemporaryDirectory() as temporaria:
        args.cache = args.cache or os.path.join(temporaria, "cache")
        args.copia = os.path.join(temporaria, "lib_conjunto.cpp")
        with open(args.copia, "w", encoding="utf-8") as f:
            f.write(fonte)
        cpus = queue.Queue()
        for c in args.cpus.split(","):
            cpus.put(int(c))
        trabalhos = [(nome, rotulo, sem, onde, o) for nome, vs in copias.items()
                     for rotulo, sem, onde in vs for o in args.niveis.split(",")]
        # The costlier first, so that the last to end are short: bench_conjunto's at every size.
        trabalhos.sort(key=lambda t: (t[3]["casos"], t[3]["tamanhos"] is not None))
        with concurrent.futures.ThreadPoolExecutor(len(args.cpus.split(","))) as ex:
            feitos = {t[:2] + (t[4],): ex.submit(roda, t, args, cpus) for t in trabalhos}
            razoes = {}
            for (nome, rotulo, o), futuro in feitos.items():
                obtidas = futuro.result()
                if obtidas is None:
                    FALHAS.setdefault(nome, []).append(f"{rotulo} -O{o}")
                for k, r in (obtidas or {}).items():
                    razoes.setdefault(nome, {}).setdefault(rotulo, {})[celula(k, o)] = r
    imprime(linhas, copias, razoes)
    if args.json:
        with open(args.json, "w", encoding="utf-8") as f:
            json.dump(razoes, f, indent=1)


def imprime(linhas, copias, razoes):
    print("| row | what it is | what it buys (B/A without it), where, to 65,536 and past it; "
          "for a threshold, what each move costs (B/A), where | where it costs |")
    print("|---|---|---|---|")
    for linha in linhas:
        nome = linha["nome"]
        rs = razoes.get(nome, {})
        if linha["tipo"] == "mecanismo":
            r = rs.get("without", {})
            falhou = f" (failed: {', '.join(FALHAS[nome])})" if nome in FALHAS else ""
            print(f"| `{nome}` | {linha['texto']} | {resumo(r, True)}{falhou} | {custo(r)} |")
            continue
        partes = []
        custos = []
        for rotulo, _, _ in copias[nome]:
            r = rs.get(rotulo, {})
            if rotulo.startswith("without"):
                partes.append(f"{rotulo}: {resumo(r, True)}")
                custos.append(custo(r))
            else:
                partes.append(f"{rotulo}: {resumo(r, False)}")
        if nome in FALHAS:
            partes.append(f"failed: {', '.join(FALHAS[nome])}")
        print(f"| `{nome}` = {valor_de_linha(nome)} | {linha['texto']} | {'<br>'.join(partes)} | "
              f"{' '.join(c for c in custos if c) or '—'} |")


VALORES = {}
FALHAS = {}  # each row's copies whose A/B failed or timed out


def valor_de_linha(nome):
    return VALORES.get(nome, "")


if __name__ == "__main__":
    main()
