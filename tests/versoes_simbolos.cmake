# SPDX-License-Identifier: MIT
# The Debian symbols file: each symbol that the library exports has a line,
# with a version, and no other symbol has one. The versions are the first
# releases of CHANGELOG.md that name the operations (cmake/simbolos_debian.cmake
# takes them from there, and fails, naming the operation, where no release
# names it or where only "Unreleased" does and the header's release is no
# newer than every dated one).
#   CABECALHO   lib_conjunto.h
#   CHANGELOG   CHANGELOG.md
#   SIMBOLOS    the symbols file of a shared build (debian/symbols), if any,
#               which must also be what the changelog gives now; in any other
#               build, the text that cmake/pacotes.cmake would write is checked
#   NM, BIBLIOTECA   nm and the shared library, if any, whose dynamic symbols
#               are the exported ones; otherwise the header's operations are
cmake_policy(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/simbolos_debian.cmake)
conjunto_operacoes(${CABECALHO} operacoes)
conjunto_versao_do_cabecalho(${CABECALHO} do_cabecalho)
string(REGEX MATCH "^[0-9]+" MAJOR ${do_cabecalho})
set(erros "")

# The file to check, and the symbols that the library exports.
conjunto_simbolos_debian(${CABECALHO} ${CHANGELOG} do_changelog)
if(SIMBOLOS)
  file(READ ${SIMBOLOS} simbolos)
  if(NOT simbolos STREQUAL do_changelog)
    string(APPEND erros "it is not what ${CHANGELOG} gives now: configure again\n")
  endif()
else()
  set(simbolos "${do_changelog}")
  set(SIMBOLOS "the symbols file that cmake/pacotes.cmake writes")
endif()
if(BIBLIOTECA)
  execute_process(COMMAND ${NM} -D --defined-only --format=posix ${BIBLIOTECA}
                  RESULT_VARIABLE r OUTPUT_VARIABLE saida ERROR_VARIABLE falha)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${BIBLIOTECA}:\n${falha}")
  endif()
  string(REGEX MATCHALL "(^|\n)[A-Za-z_][A-Za-z0-9_]* [A-Za-z]" definidos "${saida}")
  set(exportados "")
  foreach(d IN LISTS definidos)
    string(REGEX REPLACE "^\n?([^ ]+) .*" "\\1" d "${d}")
    if(NOT d MATCHES "^__")
      list(APPEND exportados ${d})
    endif()
  endforeach()
else()
  set(exportados ${operacoes})
endif()

# The file's lines: its first names the library and its package.
string(REGEX REPLACE "\n$" "" simbolos "${simbolos}")
string(REPLACE "\n" ";" linhas "${simbolos}")
list(POP_FRONT linhas primeira)
if(NOT primeira STREQUAL "libconjunto.so.${MAJOR} libconjunto${MAJOR} #MINVER#")
  string(APPEND erros "its first line is '${primeira}'\n")
endif()
set(listados "")
foreach(linha IN LISTS linhas)
  if(linha MATCHES "^\\* ")
    continue()
  endif()
  if(NOT linha MATCHES "^ ([A-Za-z_][A-Za-z0-9_]*)@Base ([0-9]+\\.[0-9]+\\.[0-9]+)$")
    string(APPEND erros "a line with no symbol and version: '${linha}'\n")
    continue()
  endif()
  list(APPEND listados ${CMAKE_MATCH_1})
endforeach()
foreach(s IN LISTS exportados)
  if(NOT s IN_LIST listados)
    string(APPEND erros "${s} is exported and has no version\n")
  endif()
endforeach()
foreach(s IN LISTS listados)
  if(NOT s IN_LIST exportados)
    string(APPEND erros "${s} has a version and is not exported\n")
  endif()
endforeach()

if(erros)
  message(FATAL_ERROR "${SIMBOLOS}:\n${erros}")
endif()
list(LENGTH listados quantos)
message(STATUS "${SIMBOLOS}: the ${quantos} exported symbols, each with the first release "
               "of CHANGELOG.md that names it")
