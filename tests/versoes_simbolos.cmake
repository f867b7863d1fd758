# SPDX-License-Identifier: MIT
# The versions of the Debian symbols file: each exported symbol has a line,
# and its version is the first release of CHANGELOG.md that names the
# operation, in backquotes (`op` or `op(...)`), or 1.1.0, the first release of
# the shared library, for one that an earlier release names. An operation that
# only "Unreleased" names takes the header's release, when that is newer than
# every dated one. A new operation that the symbols file does not name would
# get 1.1.0, and a program that uses it too weak a dependency.
#   CABECALHO   lib_conjunto.h
#   CHANGELOG   CHANGELOG.md
#   SIMBOLOS    the symbols file of a shared build (debian/symbols), if any;
#               in any other build, the text that cmake/pacotes.cmake would
#               write is checked
#   NM, BIBLIOTECA   nm and the shared library, if any, whose dynamic symbols
#               are the exported ones; otherwise the header's operations are
cmake_policy(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/simbolos_debian.cmake)
conjunto_operacoes(${CABECALHO} operacoes)
set(erros "")

file(STRINGS ${CABECALHO} linhas REGEX "^#define CONJUNTO_VERSION_(MAJOR|MINOR|PATCH) +[0-9]+$")
foreach(parte MAJOR MINOR PATCH)
  string(REGEX MATCH "CONJUNTO_VERSION_${parte} +([0-9]+)" _ "${linhas}")
  set(${parte} ${CMAKE_MATCH_1})
endforeach()
set(do_cabecalho ${MAJOR}.${MINOR}.${PATCH})

# The file to check, and the symbols that the library exports.
if(SIMBOLOS)
  file(READ ${SIMBOLOS} simbolos)
else()
  conjunto_simbolos_debian(${CABECALHO} ${MAJOR} simbolos)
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
  set(versao_de_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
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

# The changelog's sections: "Unreleased" at the top, then the releases,
# newest first, as "## X.Y.Z — YYYY-MM-DD".
file(READ ${CHANGELOG} registro)
set(registro "\n${registro}")
string(REGEX MATCHALL "\n## [^\n]*" cabecas "${registro}")
set(secoes "")
set(anterior "")
foreach(cabeca IN LISTS cabecas)
  if(cabeca MATCHES "^\n## Unreleased$" AND secoes STREQUAL "")
    set(versao unreleased)
  elseif(cabeca MATCHES "^\n## ([0-9]+\\.[0-9]+\\.[0-9]+) — [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
    set(versao ${CMAKE_MATCH_1})
    if(anterior AND NOT anterior STREQUAL "unreleased" AND NOT versao VERSION_LESS anterior)
      string(APPEND erros "CHANGELOG.md: ${versao} comes after ${anterior}, not before\n")
    endif()
    set(anterior ${versao})
  else()
    string(REGEX REPLACE "^\n" "" cabeca "${cabeca}")
    string(APPEND erros "CHANGELOG.md: '${cabeca}' is neither a release nor Unreleased at the top\n")
    continue()
  endif()
  string(FIND "${registro}" "${cabeca}\n" inicio)
  string(LENGTH "${cabeca}" n)
  math(EXPR inicio "${inicio} + ${n}")
  string(SUBSTRING "${registro}" ${inicio} -1 resto)
  string(FIND "${resto}" "\n## " fim)
  string(SUBSTRING "${resto}" 0 ${fim} texto_de_${versao})
  list(APPEND secoes ${versao})
endforeach()
set(mais_nova "")
foreach(versao IN LISTS secoes)
  if(NOT versao STREQUAL "unreleased")
    set(mais_nova ${versao})
    break()
  endif()
endforeach()

# Each operation's first release, and what the file gives it.
foreach(d IN LISTS listados)
  set(primeira "")
  foreach(versao IN LISTS secoes)
    string(FIND "${texto_de_${versao}}" "`${d}`" a)
    string(FIND "${texto_de_${versao}}" "`${d}(" b)
    if(a GREATER -1 OR b GREATER -1)
      set(primeira ${versao})
    endif()
  endforeach()
  if(primeira STREQUAL "")
    string(APPEND erros "${d}: no release of CHANGELOG.md names it\n")
    continue()
  endif()
  if(primeira STREQUAL "unreleased")
    if(mais_nova AND NOT do_cabecalho VERSION_GREATER mais_nova)
      string(APPEND erros "${d}: only Unreleased names it, and the header's release, "
                          "${do_cabecalho}, is no newer than ${mais_nova}\n")
      continue()
    endif()
    set(primeira ${do_cabecalho})
  endif()
  set(esperada ${primeira})
  if(esperada VERSION_LESS CONJUNTO_PRIMEIRA_COMPARTILHADA)
    set(esperada ${CONJUNTO_PRIMEIRA_COMPARTILHADA})
  endif()
  if(NOT versao_de_${d} STREQUAL esperada)
    string(APPEND erros "${d}: version ${versao_de_${d}} in the symbols file, where CHANGELOG.md "
                        "names it first in ${primeira}: give it ${esperada} "
                        "(cmake/simbolos_debian.cmake)\n")
  endif()
endforeach()

# No release is given to an operation that the header lacks.
get_cmake_property(variaveis VARIABLES)
list(FILTER variaveis INCLUDE REGEX "^desde_")
foreach(v IN LISTS variaveis)
  string(REGEX REPLACE "^desde_" "" op "${v}")
  if(NOT op IN_LIST operacoes)
    string(APPEND erros "cmake/simbolos_debian.cmake gives a release to ${op}, "
                        "which lib_conjunto.h does not declare\n")
  endif()
endforeach()

if(erros)
  message(FATAL_ERROR "${SIMBOLOS}:\n${erros}")
endif()
list(LENGTH listados quantos)
message(STATUS "${SIMBOLOS}: the ${quantos} exported symbols, each with the first release "
               "of CHANGELOG.md that names it")
