# SPDX-License-Identifier: MIT
# Each operation's cost is stated in the same words in two places: the end of
# its comment in lib_conjunto.h ("Cost: ...") and the end of its entry in
# lib_conjunto(3) (text lines from "Cost: " on). This checks that every
# operation of the header has both and that they agree, and that the sizes
# they name are those of the constants in lib_conjunto.cpp from which an
# operation changes its way.
#   CABECALHO   lib_conjunto.h
#   PAGINA      man/lib_conjunto.3
#   FONTE       lib_conjunto.cpp
cmake_policy(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/operacoes.cmake)
conjunto_operacoes(${CABECALHO} operacoes)
file(READ ${CABECALHO} cabecalho)
file(READ ${PAGINA} pagina)
file(READ ${FONTE} fonte)

# Runs of spaces and newlines as one space, none at the ends.
function(junta texto variavel)
  string(REGEX REPLACE "[ \t\n]+" " " texto "${texto}")
  string(STRIP "${texto}" texto)
  set(${variavel} "${texto}" PARENT_SCOPE)
endfunction()

set(erros "")
foreach(op IN LISTS operacoes)
  # The header: the comment right before the declaration, from "Cost: " on.
  set(no_cabecalho "")
  if(cabecalho MATCHES "/\\*(([^*]|\\*[^/])*)\\*/\nCONJUNTO_API [^\n]*[^A-Za-z0-9_]${op}\\(")
    string(REGEX REPLACE "\n \\*" "\n" comentario "${CMAKE_MATCH_1}")
    junta("${comentario}" comentario)
    if(comentario MATCHES "Cost: (.*)$")
      set(no_cabecalho "${CMAKE_MATCH_1}")
    endif()
  endif()

  # The page: the entry from its .It to the next .It or .El; its cost is its
  # last lines, text alone.
  set(na_pagina "")
  string(REGEX MATCH "\n\\.It Fn ${op}[ \n][^\n]*\n" cabeca "${pagina}")
  if(cabeca)
    string(FIND "${pagina}" "${cabeca}" inicio)
    string(LENGTH "${cabeca}" tamanho)
    math(EXPR inicio "${inicio} + ${tamanho} - 1")
    string(SUBSTRING "${pagina}" ${inicio} -1 resto)
    set(fim -1)
    foreach(seguinte "\n.It " "\n.El\n")
      string(FIND "${resto}" "${seguinte}" p)
      if(p GREATER -1 AND (fim EQUAL -1 OR p LESS fim))
        set(fim ${p})
      endif()
    endforeach()
    string(SUBSTRING "${resto}" 0 ${fim} entrada)
    string(FIND "${entrada}" "\nCost: " p)
    if(p GREATER -1)
      math(EXPR p "${p} + 7")
      string(SUBSTRING "${entrada}" ${p} -1 custo)
      if(NOT custo MATCHES "\n[.']")
        junta("${custo}" na_pagina)
      endif()
    endif()
  endif()

  foreach(onde cabecalho pagina)
    if(onde STREQUAL "cabecalho")
      set(dito "${no_cabecalho}")
      set(nome "lib_conjunto.h")
    else()
      set(dito "${na_pagina}")
      set(nome "lib_conjunto.3")
    endif()
    if(dito STREQUAL "")
      string(APPEND erros "${op}: ${nome} gives no cost (\"Cost: ...\" last)\n")
    elseif(NOT dito STREQUAL no_cabecalho AND NOT no_cabecalho STREQUAL "")
      string(APPEND erros "${op}: ${nome} says\n    ${dito}\n  where lib_conjunto.h says\n    ${no_cabecalho}\n")
    endif()
  endforeach()
  set(custo_${op} "${no_cabecalho}")
endforeach()

# Each size below is a constant of lib_conjunto.cpp; the costs of the
# operations named must give it in the words after them, @V@ standing for the
# constant and @2V@ for twice it.
set(tamanhos
  "ORDENA_POR_DIGITOS_DESDE|ordena_cjt imprime_cjt escreve_cjt|from @V@ elements|below @V@,"
  "ORDENA_NOS_BITS_ATE|ordena_cjt|spans fewer than @V@ values for each element"
  "ORDENA_NOS_BITS_DESDE|ordena_cjt|from @V@ elements the bits"
  "ORDENA_NOS_BITS_CONTAGENS|ordena_cjt|count @V@ values or more for each"
  "VETOR_EM_BITS_DESDE|cria_de_vetor_cjt|from a weight of @V@ each"
  "VETOR_EM_TABELA_DESDE|cria_de_vetor_cjt|else from @V@ in a hash table"
  "VETOR_REPETIDO_PESA|cria_de_vetor_cjt|weighed @V@m where n >= 2m"
  "INDICE_RELACOES_DESDE|contido_cjt|card1 card2 >= @V@ (card1 + card2)|both above @V@|from @2V@ each"
  "INDICE_FILTROS_DESDE|diferenca_cjt interseccao_cjt|card1 card2 >= @V@ (card1 + card2)|both above @V@|from @2V@ each"
  "INDICE_UNIAO_DESDE|uniao_cjt|card1 card2 >= @V@ (card1 + card2), which holds"
  "BITS_UNIAO_DESDE|uniao_cjt|from card1 card2 >= @V@ (card1 + card2) where"
  "BITS_RELACOES_DESDE|contido_cjt|from card1 card2 >= @V@ (card1 + card2) where"
  "UNIAO_CURTA_ATE|uniao_cjt|more than @V@ elements|at most @V@,|both have more than @V@."
  "SORTEIO_EM_LINHAS_DESDE|cria_subcjt_cjt|below @V@ elements|from @V@ O("
  "BITS_POR_VALOR|contido_cjt diferenca_cjt interseccao_cjt uniao_cjt|spans at most @V@ values for each element"
  "BITS_POR_VALOR|cria_de_vetor_cjt|spans fewer than @V@ m values")
foreach(linha IN LISTS tamanhos)
  string(REPLACE "|" ";" partes "${linha}")
  list(POP_FRONT partes constante ops)
  if(NOT fonte MATCHES "constexpr [a-z:_0-9 ]+ ${constante} = ([A-Z_0-9 *+-]+);")
    string(APPEND erros "lib_conjunto.cpp defines no ${constante}, whose size the costs give\n")
    continue()
  endif()
  # A size written from constants above it in this list takes their values.
  set(v "${CMAKE_MATCH_1}")
  string(REGEX MATCHALL "[A-Z_][A-Z_0-9]*" nomes "${v}")
  foreach(nome IN LISTS nomes)
    string(REPLACE "${nome}" "${${nome}}" v "${v}")
  endforeach()
  math(EXPR v "${v}")
  set(${constante} ${v})
  math(EXPR v2 "2 * ${v}")
  string(REPLACE " " ";" ops "${ops}")
  foreach(op IN LISTS ops)
    foreach(frase IN LISTS partes)
      string(REPLACE "@V@" "${v}" frase "${frase}")
      string(REPLACE "@2V@" "${v2}" frase "${frase}")
      string(FIND "${custo_${op}}" "${frase}" onde)
      if(onde EQUAL -1)
        string(APPEND erros "${op}: its cost lacks \"${frase}\" (${constante} is ${v})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

# The union's cost says that its table pays whenever both operands have more
# than UNIAO_CURTA_ATE elements, and that otherwise the shorter has at most
# that many: card1 card2 >= k (card1 + card2) for every card1, card2 above it
# when UNIAO_CURTA_ATE + 1 >= 2 k.
if(DEFINED UNIAO_CURTA_ATE AND DEFINED INDICE_UNIAO_DESDE)
  math(EXPR acima "${UNIAO_CURTA_ATE} + 1")
  math(EXPR dobro "2 * ${INDICE_UNIAO_DESDE}")
  if(acima LESS dobro)
    string(APPEND erros "uniao_cjt: its cost no longer holds: operands of ${acima} elements "
                        "are below the table's bound, 2 INDICE_UNIAO_DESDE (${dobro})\n")
  endif()
endif()

if(erros)
  message(FATAL_ERROR "the costs disagree:\n${erros}")
endif()
list(LENGTH operacoes quantas)
message(STATUS "the ${quantas} operations' costs are the same in the header and the manual, and "
               "their sizes those of lib_conjunto.cpp")
