# SPDX-License-Identifier: MIT
# conjunto_operacoes(cabecalho variavel): the names of the operations that
# the header declares CONJUNTO_API: one link page each, and the symbols that
# the library may define.
function(conjunto_operacoes cabecalho variavel)
  file(STRINGS ${cabecalho} declaracoes REGEX "^CONJUNTO_API ")
  set(nomes "")
  foreach(declaracao IN LISTS declaracoes)
    if(NOT declaracao MATCHES "([A-Za-z_][A-Za-z0-9_]*)\\(")
      message(FATAL_ERROR "no function name in: ${declaracao}")
    endif()
    list(APPEND nomes ${CMAKE_MATCH_1})
  endforeach()
  set(${variavel} ${nomes} PARENT_SCOPE)
endfunction()
