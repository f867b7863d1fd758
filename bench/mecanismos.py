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
CONSTANTES = os.path.join(RAIZ, "tests", "constantes.cmake")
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

PROGRAMAS = {"conjunto": "bench_conjunto.cpp", "casos": "mecanismos_casos.cpp",
             "pequenos": "pequenos.cpp", "colisoes": "colisoes.cpp"}


def celulas(ops, tamanhos=None, programa="conjunto"):
    """The benchmarks ops (a regex of operation names) of one program of bench/ at the sizes
    tamanhos (all of the program's where None): bench_conjunto's and pequenos' op/conjunto/n at
    their own sizes; mecanismos_casos' at any (--tamanhos=); colisoes' by their whole name before
    the size, as colisoes/uniao/colidindo or de_vetor_repetidos/seguidos."""
    return {"programa": programa, "ops": ops, "tamanhos": tamanhos}


TODAS = "(uniao|interseccao|diferenca|inclusao|igualdade)(_densos)?"
FILTROS_E_RELACOES = "(interseccao|diferenca|inclusao|igualdade)"
ORDENADA = "copia_ordenada(_densos)?"
ORDENADA_EM_FAIXAS = "copia_ordenada(_densos|_faixa16|_faixa48|_faixa96)?"
RADIX = [64, 256, 1024, 4096, 16384, 65536, 262144, 1048576]  # the radix sort's sizes
SUB = "subconjunto_metade"
PEQUENOS = "(uniao|interseccao|diferenca|inclusao|igualdade|pertence|insercao)(_densos)?"
COLIDINDO = "colisoes/(uniao|interseccao|diferenca|inclusao|de_vetor)/colidindo"
REPETIDOS = "de_vetor_repetidos/(seguidos|embaralhados)(_densos)?"
C = "casos"


# ---- The rows ----
# A mechanism: (name, what is taken out, [changes], cells).
# A threshold: (constant, what it parts, cells of half and double, extra) where extra may hold
# "sem": (value, cells) or (value, cells, [more changes]) for the row's way taken out, and
# "valores": other values than half and double (with why).

def mecanismo(nome, texto, trocas, onde):
    return {"nome": nome, "tipo": "mecanismo", "texto": texto, "trocas": trocas, "onde": onde}


def limiar(nome, texto, onde, sem=None, valores=None):
    return {"nome": nome, "tipo": "limiar", "texto": texto, "onde": onde, "sem": sem,
            "valores": valores}


def congela(nome, de):
    """The constant nome written with the library's value of the constant de, so that a change of
    de leaves nome as it is."""
    def troca(fonte):
        v = valor_de(fonte, de)
        return constante(nome, lambda texto: re.sub(rf"\b{de}\b", f"({v})", texto))(fonte)
    return troca


# A lookup's search slot by slot, where a table's searches go by steps.
UM_A_UM = ("{\n    bool achou = false;\n"
           "    return procura_um_a_um(tb, u, &achou) == nullptr ? -1 : achou ? 1 : 0;\n}")
# The union's short way as it was before its turns were placed from the positions its scans find:
# each turn's value placed unless a scan of the other operand's turns before it finds it.
CURTO_POR_BUSCAS = """{
    const turnos q = turnos_de(c1, c2);
    int fora[UNIAO_CURTA_ATE + 1];
    int n_fora = 0;
    int comuns = 0;
    for (int i = 0; i < q.menor->card; i++) {
        const int pos = primeiro_igual(q.maior->v, q.maior->card, q.menor->v[i]);
        comuns += pos != -1;
        if (pos >= q.menor->card)
            fora[n_fora++] = pos;
    }
    ordena_por_insercao(fora, n_fora);
    fora[n_fora] = q.maior->card;
    conjunto_t *uniao = cria_para(c1, static_cast<long long>(c1->card) + c2->card - comuns);
    if (uniao == nullptr)
        return nullptr;
    int feitos = 0;
    for (int t = 0; t < q.ambos; t++) {
        if (primeiro_igual(c2->v, t, c1->v[t]) == -1)
            uniao->v[feitos++] = c1->v[t];
        if (primeiro_igual(c1->v, t + 1, c2->v[t]) == -1)
            uniao->v[feitos++] = c2->v[t];
    }
    int desde = q.menor->card;
    for (int f = 0; f <= n_fora; f++) {
        std::memcpy(uniao->v + feitos, q.maior->v + desde,
                    static_cast<std::size_t>(fora[f] - desde) * sizeof(int));
        feitos += fora[f] - desde;
        desde = fora[f] + 1;
    }
    uniao->card = feitos;
    return uniao;
}"""

LINHAS = [
    mecanismo("busca_sse2", "the scans by SSE2, 16 elements a step and the rest in one mask "
              "(primeiro_igual), against one element a step",
              [corpo("primeiro_igual", "{\n    for (int i = 0; i < n; i++)\n        if (v[i] == x)"
                     "\n            return i;\n    return -1;\n}", "_mm_")],
              celulas("(pertence_acertos|pertence_erros|insercao|retirada|uniao_16_e_n|"
                      "uniao_n_e_16)")),
    mecanismo("busca_curta", "a scan's last elements, fewer than 16, in one mask 4 a step "
              "(primeiro_igual_curto), against one by one",
              [corpo("primeiro_igual_curto", "{\n    for (int k = 0; k < n; k++)\n"
                     "        if (v[k] == x)\n            return k;\n    return -1;\n}")],
              celulas(PEQUENOS, None, "pequenos")),
    limiar("ORDENA_POR_DIGITOS_DESDE", "the short sort (ordena_curto: by ranks or insertion) "
           "from the radix sort of the sorted copy",
           celulas(ORDENADA, [8, 16, 24, 32, 48, 64, 96, 128], C),
           sem=(0, celulas(ORDENADA, [4, 8, 16, 20, 24, 32, 40, 47], C))),
    limiar("ORDENA_POR_POSTO_DESDE", "the short sort by ranks (SSE2) from insertion",
           celulas(ORDENADA, [2, 3, 4, 6, 8, 12, 16], C),
           sem=(GRANDE, celulas(ORDENADA, [4, 8, 16, 20, 24, 32, 47], C))),
    mecanismo("digitos_que_diferem", "the radix passes over the bits in which the keys differ "
              "only, against passes over all 32",
              [na_funcao("diferem_de", "return algum ^ todos;", "return ~0U;")],
              celulas(ORDENADA, RADIX)),
    mecanismo("digitos_largos", "digits other than bytes in the radix sort (up to DIGITO_LARGO "
              "bits, or narrower), against a byte each",
              [na_funcao("digitos_de", "if (static_cast<std::uint64_t>(largos) *",
                         "if (true || static_cast<std::uint64_t>(largos) *")],
              celulas(ORDENADA, RADIX)),
    mecanismo("digitos_estreitos", "digits narrower than a byte where they take as many passes "
              "as bytes do (their counts fewer), against bytes there",
              [na_funcao("digitos_de", "if (static_cast<std::uint64_t>(largos) *",
                         "if (largos >= bytes || static_cast<std::uint64_t>(largos) *")],
              celulas(ORDENADA_EM_FAIXAS, [40, 48, 64, 96, 128, 256, 1024, 4096, 16384], C)),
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
              [na_funcao("ordena_grande", "if (bits && ordena_nos_bits(",
                         "if (false && ordena_nos_bits(")],
              celulas("copia_ordenada_densos", [48, 64, 96, 192, 256, 512, 4096, 16384, 65536],
                      C)),
    limiar("ORDENA_NOS_BITS_DESDE", "the sorted copy's pass for the values' own range, from the "
           "span of their keys' differing bits",
           celulas("copia_ordenada_densos", [1024, 2048, 4096, 8192, 16384], C)),
    limiar("ORDENA_NOS_BITS_CONTAGENS", "the values per element that the radix sort's one pass "
           "would count, from which the sorted copy takes bits",
           celulas("copia_ordenada_(densos|faixa16)?", [48, 64, 96, 128, 192, 256, 512, 1024], C)),
    limiar("ORDENA_NOS_BITS_ATE", "the range per element below which the sorted copy takes bits",
           celulas("copia_ordenada_(densos|faixa16)", [4096, 8192, 16384], C)),
    mecanismo("bits_indices", "the bits of a short range as the index of the relations, "
              "filters and union",
              [na_funcao("abre_bits", "return n1 + n2 > 0 &&", "return false &&"),
               na_funcao("filtra", "c1->card >= 2 * BITS_FILTROS_DESDE &&", "false &&")],
              celulas(TODAS)),
    limiar("BITS_POR_VALOR", "the range per value below which an index takes bits, not a table",
           celulas("(uniao|interseccao|inclusao)_(densos|faixa16|faixa48|faixa96)",
                   [256, 4096], C)),
    limiar("BITS_FILTROS_DESDE", "the filters' bits of a short range (card1 card2 >= k (card1 + "
           "card2), card1 >= 2k) from their scans, below a table",
           celulas("(interseccao|diferenca)_(densos|faixa16|faixa48)",
                   [16, 20, 24, 32, 40, 48, 56, 64, 96], C),
           sem=("1LL << 40", celulas("(interseccao|diferenca)_(densos|faixa16|faixa48)",
                                     [32, 40, 48, 56], C))),
    limiar("BITS_RELACOES_DESDE", "the relations' bits of a short range (card1 card2 >= k (card1 "
           "+ card2)) from their scans, below a table",
           celulas("(inclusao|igualdade)(_densos|_faixa16|_faixa48)?",
                   [16, 20, 24, 32, 40, 48, 56, 64], C),
           sem=("1LL << 40", celulas("(inclusao|igualdade)(_densos|_faixa16|_faixa48)?",
                                     [32, 40, 48, 56], C))),
    mecanismo("longe", "two values far apart sparing the pass that finds the range",
              [na_funcao("faixa_curta", "longe(v1, n1, limite) || longe(v2, n2, limite)",
                         "false")],
              celulas(TODAS + "|copia_ordenada")),
    mecanismo("faixa_em_quatro", "the range of the values in four lanes, which the compiler "
              "vectorizes",
              [na_funcao("faixa_de", "for (; i + 4 <= n; i += 4)",
                         "for (; false && i + 4 <= n; i += 4)")],
              celulas(TODAS + "|copia_ordenada(_densos)?")),
    mecanismo("passos_sse2", "a table's searches by SSE2 steps of slots (eight for a lookup, four "
              "for an insertion) instead of slot by slot",
              [corpo("procura", "{ return procura_um_a_um(tb, u, achou); }", "_mm_"),
               corpo("acha_nas_casas", UM_A_UM, "_mm_"),
               corpo("acha_provavel_nas_casas", UM_A_UM, "_mm_")],
              celulas(TODAS + "|de_vetor")),
    mecanismo("busca_de_oito", "a lookup's step of eight slots (acha_nas_casas, "
              "acha_provavel_nas_casas), against four",
              [na_funcao(f, t, por) for f in ("acha_nas_casas", "acha_provavel_nas_casas")
               for t, por in (("k += 8", "k += 4"), ("iguais_em_8(", "iguais_em_4("))],
              celulas(FILTROS_E_RELACOES)),
    mecanismo("insercao_de_quatro", "an insertion's step of four slots (procura), against eight",
              [na_funcao("procura", "k += 4", "k += 8"),
               na_funcao("procura", "iguais_em_4(", "iguais_em_8("),
               na_funcao("procura", "p + k + __builtin_ctz(para)",
                         "p + k + (__builtin_ctz(para) >> 1)")],
              celulas("(uniao|de_vetor)")),
    limiar("CASAS_POR_VALOR", "a table's home slots for each value",
           celulas("(uniao|interseccao|inclusao|de_vetor)", [256, 4096, 65536, 1048576])),
    limiar("CASAS_AO_MENOS", "the fewest home slots of a table",
           celulas("(uniao|interseccao|diferenca)", [32, 48, 56, 64], C)),
    limiar("BUSCA_NA_TABELA_ATE", "the slots after which a table's search gives up",
           celulas("(uniao|interseccao|de_vetor)", [4096, 65536, 1048576])),
    limiar("APARTADOS_ATE", "the values a table keeps apart where their search gives up, before "
           "the operation takes a sorted copy (65 values of one home: one apart)",
           celulas(COLIDINDO, None, "colisoes"),
           sem=(0, celulas(COLIDINDO, None, "colisoes"))),
    mecanismo("enche_devagar", "a table of fewer than PASSOS_APOS_GUARDAR_DESDE_CASAS homes "
              "filled slot by slot (the filters' c2 of 56 to 127)",
              [constante("PASSOS_APOS_GUARDAR_DESDE_CASAS", 0)],
              celulas("(interseccao|diferenca)", [56, 64, 96, 120], C)),
    limiar("PASSOS_APOS_GUARDAR_DESDE_CASAS", "a table filled slot by slot, from by steps",
           celulas("(interseccao|diferenca|inclusao)", [48, 64, 96, 128, 192, 256], C)),
    mecanismo("poe_ausente", "the fill of a set's own values into its table at the first free "
              "slot among four, the rest out of line, against the insertion's search",
              [corpo("poe_ausente", "{ return poe(tb, x); }", "iguais_em_4")],
              celulas(FILTROS_E_RELACOES)),
    mecanismo("acertos", "the relations' lookups branching first on their value's own slots "
              "(acha_provavel)",
              [na_funcao("acha_provavel", "acha_por<acha_provavel_nas_casas>(tb, x)",
                         "acha_por<acha_nas_casas>(tb, x)")],
              celulas("(inclusao|igualdade)")),
    mecanismo("desenrola", "the fill of c2's table unrolled by eight",
              [na_funcao("indexa", "#pragma GCC unroll 8\n", "")], celulas(FILTROS_E_RELACOES)),
    mecanismo("mantidos_pela_contagem", "results written either way and kept by the count "
              "(the filters' walk through the index and their scans, the union's copy of its "
              "marks, the set from an array), against a branch on each",
              [na_funcao("filtra_pelo_indice", "saida[f] = v[i]; f += esta == em;",
                         "if (esta == em) saida[f++] = v[i];"),
               na_funcao("filtra", "r->v[feitos] = c1->v[i]; feitos += "
                         "static_cast<int>(tem(c2, c1->v[i])) == em_c2;",
                         "if (static_cast<int>(tem(c2, c1->v[i])) == em_c2) "
                         "r->v[feitos++] = c1->v[i];"),
               em_toda_parte("anota(int *&saida, long long feitos, int x, int /*p*/) { saida[feitos] = x; }",
                             "anota(int *&saida, long long feitos, int x, int p) "
                             "{ if (p) saida[feitos] = x; }"),
               na_funcao("poe_pelo_indice", "saida[card] = v[i]; card += novo;",
                         "if (novo) saida[card++] = v[i];")],
              celulas("(uniao|interseccao|diferenca)(_densos)?|de_vetor")),
    mecanismo("curto_por_posicoes", "the union's short way placing its turns from the positions "
              "that its scans of the longer found (bits, written either way), against a scan of "
              "the other operand's turns before each",
              [corpo("uniao_com_curto", CURTO_POR_BUSCAS)],
              celulas("uniao(_quarto)?(_densos)?", [4, 8, 12, 16, 20, 24, 32, 48, 64], C)),
    limiar("INDICE_UNIAO_DESDE", "the union's table (card1 card2 >= k (card1 + card2)) from its "
           "short way or bits; UNIAO_CURTA_ATE, 2k, moves with it (not in without), and cannot "
           "pass 64, a bit of a word for each turn of the short way",
           celulas("uniao(_quarto)?(_densos)?", [16, 20, 24, 32, 48, 64, 96, 128], C),
           sem=("1LL << 40", celulas("uniao(_densos)?", [32, 64, 256, 1024], C),
                [congela("UNIAO_CURTA_ATE", "INDICE_UNIAO_DESDE")]),
           valores=[("half", lambda v: f"({v}) / 2"), ("three quarters", lambda v: f"({v}) * 3 / 4")]),
    limiar("BITS_UNIAO_DESDE", "the union's bits of a short range (card1 card2 >= k (card1 + "
           "card2)) from its short way, below a table",
           celulas("uniao(_quarto)?(_densos|_faixa16|_faixa48)?", [16, 20, 24, 32, 48, 64], C),
           sem=("1LL << 40", celulas("uniao(_quarto)?(_densos|_faixa16|_faixa48)?",
                                     [24, 32, 48, 64], C)),
           valores=[("half", lambda v: f"({v}) / 2"), ("double", lambda v: f"({v}) * 2")]),
    limiar("INDICE_FILTROS_DESDE", "the filters' table from their scans or bits",
           celulas("(interseccao|diferenca)(_densos)?", [20, 28, 32, 48, 56, 64, 96, 128, 192], C),
           sem=("1LL << 40", celulas("(interseccao|diferenca)(_densos)?", [64, 256, 1024], C))),
    limiar("INDICE_RELACOES_DESDE", "the relations' table from their scans or bits",
           celulas("(inclusao|igualdade)(_densos)?", [48, 64, 96, 128, 192, 256, 320, 512], C),
           sem=("1LL << 40", celulas("(inclusao|igualdade)(_densos)?", [128, 256, 1024], C))),
    limiar("UNIAO_CURTA_ATE", "the union's short way (the rest of the longer copied around the "
           "shorter's values) from its scans, where the index does not pay",
           celulas("uniao(_quarto)?(_densos)?", [16, 20, 24, 32, 48, 64, 96, 128], C),
           sem=(-1, celulas("uniao(_vazio_e_n|_1_e_n|_16_e_n|_n_e_16)?"))),
    limiar("FORA_DO_INDICE_UM_EM", "the union's index sized for its turns less one in this many",
           celulas("uniao(_densos)?")),
    limiar("BUSCAS_ANTES_DO_INDICE", "inclusion's scans before its index",
           celulas("(inclusao|inclusao_cedo|igualdade)(_densos)?"),
           sem=(0, celulas("(inclusao|inclusao_cedo|igualdade)(_densos)?"))),
    mecanismo("fora_de_linha", "the whole-set operations' index ways kept out of line",
              [em_toda_parte("__attribute__((noinline)) ", "")], celulas(TODAS + "|copia_ordenada")),
    limiar("SORTEIO_EM_LINHAS_DESDE", "the subset's lines of counts from its draws in the result",
           celulas(SUB, [128, 160, 256, 320, 512, 640, 1024], C),
           sem=(GRANDE, celulas(SUB))),
    mecanismo("raiz", "the subset's top line of counts stepped through for every draw at once "
              "(desce_na_linha), with SSE2 in registers",
              [na_funcao("desce", "nivel == l->niveis - 1", "false")], celulas(SUB)),
    mecanismo("linhas_sse2", "the subset's steps down its lines of counts by SSE2 (desce_na_linha) "
              "against a loop over the counts",
              [em_toda_parte("#ifdef CONJUNTO_COM_SSE2\n__attribute__((always_inline)) static "
                             "inline void desce_na_linha",
                             "#if 0\n__attribute__((always_inline)) static inline void "
                             "desce_na_linha")], celulas(SUB)),
    mecanismo("bit_de_posto", "the subset's bit of a rank in a word by counts of its bytes, "
              "against clearing the lower set bits one by one",
              [corpo("bit_de_posto", "{\n    for (; r > 0; r--)\n        x &= x - 1;\n"
                     "    return static_cast<std::uint32_t>(__builtin_ctzll(x));\n}")],
              celulas(SUB)),
    limiar("VETOR_EM_TABELA_DESDE", "the set from an array through any index (m = min(n, max), "
           "VETOR_REPETIDO_PESA m where n >= 2m, from k) from its scans or bits",
           celulas("de_vetor(_repetidos)?(_densos)?", [32, 48, 64, 96, 128, 192, 256], C),
           sem=(GRANDE, celulas("de_vetor(_repetidos)?(_densos)?", [256, 1024, 4096], C))),
    limiar("VETOR_EM_BITS_DESDE", "the set from an array through the bits of a short range from "
           "its scans", celulas("de_vetor(_repetidos)?(_densos)?", [8, 12, 16, 24, 32, 48, 64, 96],
                                C)),
    limiar("VETOR_REPETIDO_PESA", "the weight of an array of twice the values that fit, for the "
           "set from it", celulas("de_vetor(_repetidos)?(_densos)?", [8, 16, 24, 32, 48, 64, 96],
                                  C)),
    mecanismo("repetido_antes", "the set from an array's skip of a value equal to the one before, "
              "with no search",
              [na_funcao("poe_pelo_indice", "if (i > 0 && v[i] == v[i - 1])\n continue;", "")],
              celulas(REPETIDOS, None, "colisoes")),
    mecanismo("texto_proprio", "the printers' own decimal text handed to stdio a block at a time, "
              "against fprintf of each value",
              [corpo("escreve_ordenado",
                     "{\n    int escrito = 1;\n"
                     "    for (int i = 0; escrito == 1 && i < ord->card; i++)\n"
                     "        escrito = std::fprintf(fluxo, \"%d%c\", ord->v[i],\n"
                     "                               i < ord->card - 1 ? ' ' : '\\n') > 0;\n"
                     "    destroi_cjt(ord);\n    return escrito;\n}")],
              celulas("escreve(_densos)?", [4, 16, 64, 256, 1024, 8192], C)),
    limiar("BYTES_POR_ESCRITA", "the printers' block of text handed to stdio",
           celulas("escreve(_densos)?", [256, 1024, 8192], C)),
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
        v, onde, *mais = linha["sem"]
        sem = fonte
        for troca in (mais[0] if mais else []) + [constante(nome, v)]:
            sem = troca(sem)
        saida.append((f"without ({nome} = {v})", sem, onde))
    for rotulo, f in linha["valores"] or [("half", lambda v: f"({v}) / 2"),
                                           ("double", lambda v: f"({v}) * 2")]:
        saida.append((rotulo, constante(nome, f)(fonte), linha["onde"]))
    return saida


def filtro(onde):
    """The benchmark filter and the program's arguments of the cells."""
    if onde["programa"] == "casos":
        tamanhos = ",".join(str(n) for n in onde["tamanhos"])
        return f"^({onde['ops']})/conjunto/[0-9]+$", [f"--arg=--tamanhos={tamanhos}"]
    ns = "[0-9]+" if onde["tamanhos"] is None else "(" + "|".join(map(str, onde["tamanhos"])) + ")"
    conteiner = "" if onde["programa"] == "colisoes" else "/conjunto"
    return f"^({onde['ops']}){conteiner}/{ns}(/|$)", []


def programas(copia, pasta):
    """Each program's source. colisoes lays its values out from the library's constants: a copy of
    it beside their header, written from the library (A) as the build writes it."""
    saida = {k: os.path.join(RAIZ, "bench", f) for k, f in PROGRAMAS.items()}
    junto = os.path.join(pasta, "colisoes")
    os.makedirs(junto)
    saida["colisoes"] = os.path.join(junto, PROGRAMAS["colisoes"])
    with open(saida["colisoes"], "w", encoding="utf-8") as f:
        f.write(open(os.path.join(RAIZ, "bench", PROGRAMAS["colisoes"]), encoding="utf-8").read())
    subprocess.run(["cmake", f"-DFONTE={copia}",
                    f"-DSAIDA={os.path.join(junto, 'constantes_da_biblioteca.h')}",
                    "-P", CONSTANTES], check=True)
    return saida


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
            bench = args.programas[onde["programa"]]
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
    """operation/n/shape/-O of a benchmark's name: op/conjunto/n, or colisoes' a/b/.../n, whose
    operation is then a:b:..."""
    partes = nome.split("/")
    k = next(i for i, p in enumerate(partes) if p.isdigit())
    op, n = ":".join(p for p in partes[:k] if p != "conjunto"), partes[k]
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
        args.programas = programas(args.copia, temporaria)
        cpus = queue.Queue()
        for c in args.cpus.split(","):
            cpus.put(int(c))
        trabalhos = [(nome, rotulo, sem, onde, o) for nome, vs in copias.items()
                     for rotulo, sem, onde in vs for o in args.niveis.split(",")]
        # The costlier first, so that the last to end are short: bench_conjunto's at every size.
        trabalhos.sort(key=lambda t: (t[3]["programa"] not in ("conjunto", "colisoes"),
                                      t[3]["tamanhos"] is not None))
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
