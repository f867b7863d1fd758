# SPDX-License-Identifier: MIT
# conjunto_versao_do_cabecalho(cabecalho variavel): the release that the
# header defines (CONJUNTO_VERSION_MAJOR, _MINOR and _PATCH), as X.Y.Z: the
# one place where the release is written.
function(conjunto_versao_do_cabecalho cabecalho variavel)
  file(STRINGS ${cabecalho} linhas REGEX "^#define CONJUNTO_VERSION_(MAJOR|MINOR|PATCH) +[0-9]+$")
  set(partes "")
  foreach(parte MAJOR MINOR PATCH)
    if(NOT linhas MATCHES "CONJUNTO_VERSION_${parte} +([0-9]+)")
      message(FATAL_ERROR "${cabecalho} defines no CONJUNTO_VERSION_${parte}")
    endif()
    list(APPEND partes ${CMAKE_MATCH_1})
  endforeach()
  list(JOIN partes "." versao)
  set(${variavel} ${versao} PARENT_SCOPE)
endfunction()
