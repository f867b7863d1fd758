# SPDX-License-Identifier: MIT
# Checks the footer of a manual page: the page is written with its release
# as @PROJECT_VERSION@, which the build fills in from lib_conjunto.h as
# configure_file does; rendered so, its footer names the project and that
# release, on both sides of the date, and no placeholder is left.
#   MANDOC      the mandoc program
#   CABECALHO   lib_conjunto.h
#   PAGINA      the page
#   BINARIO     a scratch folder
cmake_policy(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/versao.cmake)
conjunto_versao_do_cabecalho(${CABECALHO} PROJECT_VERSION)

get_filename_component(nome ${PAGINA} NAME)
file(READ ${PAGINA} fonte)
string(REGEX MATCHALL "@[A-Za-z0-9_]+@" marcas "${fonte}")
list(REMOVE_DUPLICATES marcas)
list(REMOVE_ITEM marcas "@PROJECT_VERSION@")
if(marcas)
  message(FATAL_ERROR "${nome} has placeholders that the build does not fill: ${marcas}")
endif()
file(MAKE_DIRECTORY ${BINARIO})
configure_file(${PAGINA} ${BINARIO}/${nome} @ONLY)

execute_process(COMMAND ${MANDOC} -T utf8 -O width=80 ${BINARIO}/${nome}
                RESULT_VARIABLE r OUTPUT_VARIABLE mostrada ERROR_VARIABLE erros)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "mandoc -T utf8 ${nome}:\n${erros}")
endif()
string(STRIP "${mostrada}" mostrada)
string(REGEX REPLACE ".*\n" "" rodape "${mostrada}")
set(projeto "lib_conjunto ${PROJECT_VERSION}")
string(REPLACE "." "\\." esperado "${projeto}")
if(NOT rodape MATCHES "^${esperado}  +[A-Z][a-z]+ [0-9]+, [0-9]+  +${esperado}$")
  message(FATAL_ERROR "${nome}, rendered, ends with the footer\n  '${rodape}'\n"
                      "where it should name '${projeto}' on both sides of the date")
endif()
message(STATUS "${nome}'s footer: ${rodape}")
