# SPDX-License-Identifier: MIT
# The Debian symbols file of libconjunto, which cmake/pacotes.cmake writes for
# the package and tests/versoes_simbolos.cmake checks in every build.
#   conjunto_simbolos_debian(cabecalho changelog variavel)
# gives in variavel the file's text: each operation that the header marks
# CONJUNTO_API with the release that brought it. dpkg-shlibdeps gives a
# program built against the package the least version that the symbols it
# uses need. That release is the first of the changelog that names the
# operation in backquotes (`op` or `op(...)`), or 1.1.0, the first release of
# the shared library, for one that an earlier release names; an operation that
# only "Unreleased" names takes the header's release, which must then be newer
# than every dated one. So a new operation needs only its changelog entry.
# It also sets desde_<op> to each operation's first release, before the floor
# of the shared library's first.
include(${CMAKE_CURRENT_LIST_DIR}/operacoes.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/versao.cmake)
set(CONJUNTO_PRIMEIRA_COMPARTILHADA 1.1.0)

function(conjunto_simbolos_debian cabecalho changelog variavel)
  conjunto_operacoes(${cabecalho} operacoes)
  conjunto_versao_do_cabecalho(${cabecalho} do_cabecalho)
  string(REGEX MATCH "^[0-9]+" major ${do_cabecalho})
  set(erros "")

  # The changelog's sections: "Unreleased" at the top, then the releases,
  # newest first, as "## X.Y.Z — YYYY-MM-DD".
  file(READ ${changelog} registro)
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
        string(APPEND erros "${changelog}: ${versao} comes after ${anterior}, not before\n")
      endif()
      set(anterior ${versao})
    else()
      string(REGEX REPLACE "^\n" "" cabeca "${cabeca}")
      string(APPEND erros "${changelog}: '${cabeca}' is neither a release nor Unreleased at the top\n")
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

  # Each operation with its first release.
  list(SORT operacoes)
  set(texto "libconjunto.so.${major} libconjunto${major} #MINVER#\n"
            "* Build-Depends-Package: libconjunto-dev\n")
  foreach(op IN LISTS operacoes)
    set(primeira "")
    foreach(versao IN LISTS secoes)
      string(FIND "${texto_de_${versao}}" "`${op}`" a)
      string(FIND "${texto_de_${versao}}" "`${op}(" b)
      if(a GREATER -1 OR b GREATER -1)
        set(primeira ${versao})
      endif()
    endforeach()
    if(primeira STREQUAL "")
      string(APPEND erros "${op}: no release of ${changelog} names it in backquotes\n")
      continue()
    endif()
    if(primeira STREQUAL "unreleased")
      if(mais_nova AND NOT do_cabecalho VERSION_GREATER mais_nova)
        string(APPEND erros "${op}: only Unreleased names it, and the header's release, "
                            "${do_cabecalho}, is no newer than ${mais_nova}\n")
        continue()
      endif()
      set(primeira ${do_cabecalho})
    endif()
    set(desde_${op} ${primeira} PARENT_SCOPE)
    if(primeira VERSION_LESS CONJUNTO_PRIMEIRA_COMPARTILHADA)
      set(primeira ${CONJUNTO_PRIMEIRA_COMPARTILHADA})
    endif()
    list(APPEND texto " ${op}@Base ${primeira}\n")
  endforeach()
  if(erros)
    message(FATAL_ERROR "The versions of the Debian symbols file:\n${erros}")
  endif()
  list(JOIN texto "" texto)
  set(${variavel} "${texto}" PARENT_SCOPE)
endfunction()
