# SPDX-License-Identifier: MIT
# Compares the global symbols that a build of the library defines with the
# operations that lib_conjunto.h marks CONJUNTO_API.
#   NM          the nm program
#   BIBLIOTECA  the built library
#   TIPO        SHARED_LIBRARY (its dynamic symbols) or STATIC_LIBRARY
#   CABECALHO   lib_conjunto.h
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/operacoes.cmake)
conjunto_operacoes(${CABECALHO} esperados)

if(TIPO STREQUAL "SHARED_LIBRARY")
  set(opcoes -D --defined-only)
else()
  set(opcoes -g --defined-only)
endif()
execute_process(COMMAND ${NM} ${opcoes} --format=posix ${BIBLIOTECA}
                RESULT_VARIABLE r OUTPUT_VARIABLE saida ERROR_VARIABLE erros)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${BIBLIOTECA}:\n${erros}")
endif()
string(REPLACE "\n" ";" linhas "${saida}")
set(definidos "")
foreach(linha IN LISTS linhas)
  # posix format: name type [value size]; an archive adds "member.o:" lines.
  # Names that begin with __ are the compiler's (i386's __x86.get_pc_thunk.*).
  if(linha MATCHES "^([^ ]+) [A-Za-z]( |$)")
    set(nome ${CMAKE_MATCH_1})
    if(NOT nome MATCHES "^__")
      list(APPEND definidos ${nome})
    endif()
  endif()
endforeach()

list(SORT esperados)
list(SORT definidos)
if(NOT definidos STREQUAL esperados)
  set(sobram ${definidos})
  list(REMOVE_ITEM sobram ${esperados})
  set(faltam ${esperados})
  if(definidos)
    list(REMOVE_ITEM faltam ${definidos})
  endif()
  message(FATAL_ERROR "${BIBLIOTECA}\n  defined but not declared: ${sobram}\n"
                      "  declared but not defined: ${faltam}")
endif()
list(LENGTH definidos quantos)
message(STATUS "${BIBLIOTECA}: the ${quantos} operations of the header, nothing else")
