# SPDX-License-Identifier: MIT
# The Debian symbols file of libconjunto, which cmake/pacotes.cmake writes for
# the package and tests/versoes_simbolos.cmake checks in every build.
#   conjunto_simbolos_debian(cabecalho major variavel)
# gives in variavel the file's text: each operation that the header marks
# CONJUNTO_API with the release that brought it. dpkg-shlibdeps gives a
# program built against the package the least version that the symbols it
# uses need, so an operation added after 1.1.0, the first release of the
# shared library, is named below with its release; the test holds each to the
# first release of CHANGELOG.md that names the operation.
include(${CMAKE_CURRENT_LIST_DIR}/operacoes.cmake)
set(CONJUNTO_PRIMEIRA_COMPARTILHADA 1.1.0)
set(desde_cria_de_vetor_cjt 1.2.0)
set(desde_versao_cjt 1.2.0)
set(desde_escreve_cjt 1.3.0)

function(conjunto_simbolos_debian cabecalho major variavel)
  conjunto_operacoes(${cabecalho} operacoes)
  list(SORT operacoes)
  set(texto "libconjunto.so.${major} libconjunto${major} #MINVER#\n"
            "* Build-Depends-Package: libconjunto-dev\n")
  foreach(op IN LISTS operacoes)
    set(desde ${CONJUNTO_PRIMEIRA_COMPARTILHADA})
    if(DEFINED desde_${op})
      set(desde ${desde_${op}})
    endif()
    list(APPEND texto " ${op}@Base ${desde}\n")
  endforeach()
  list(JOIN texto "" texto)
  set(${variavel} "${texto}" PARENT_SCOPE)
endfunction()
