# SPDX-License-Identifier: MIT
# The release that a program built from the examples must ask CMake for is the
# newest release that brought an operation they call (the first release of
# CHANGELOG.md that names it, as cmake/simbolos_debian.cmake reads it). Every
# find_package(conjunto X.Y ...) of the README, the examples and
# lib_conjunto(3) asks for that X.Y:
# an older one configures against a release that lacks an operation, and the
# build fails later on an implicit declaration.
#   CABECALHO   lib_conjunto.h
#   FONTE       the sources' top folder
cmake_policy(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/simbolos_debian.cmake)
conjunto_operacoes(${CABECALHO} operacoes)
conjunto_simbolos_debian(${CABECALHO} ${FONTE}/CHANGELOG.md simbolos)

file(GLOB exemplos ${FONTE}/examples/*.c)
set(precisa 1.0.0)
set(por "no operation newer than 1.0.0")
foreach(exemplo IN LISTS exemplos)
  file(READ ${exemplo} texto)
  get_filename_component(nome ${exemplo} NAME)
  foreach(op IN LISTS operacoes)
    if(DEFINED desde_${op} AND texto MATCHES "[^A-Za-z0-9_]${op}\\(" AND
       desde_${op} VERSION_GREATER precisa)
      set(precisa ${desde_${op}})
      set(por "${op} in ${nome}, new in ${desde_${op}}")
    endif()
  endforeach()
endforeach()
string(REGEX REPLACE "^([0-9]+\\.[0-9]+)\\..*" "\\1" pedida "${precisa}")

set(erros "")
set(vistos 0)
foreach(arquivo ${FONTE}/README.md ${FONTE}/man/lib_conjunto.3 ${exemplos})
  file(READ ${arquivo} texto)
  file(RELATIVE_PATH nome ${FONTE} ${arquivo})
  string(REGEX MATCHALL "find_package\\(conjunto [^ )]*" pedidos "${texto}")
  foreach(pedido IN LISTS pedidos)
    math(EXPR vistos "${vistos} + 1")
    string(REPLACE "find_package(conjunto " "" versao "${pedido}")
    if(NOT versao STREQUAL pedida)
      string(APPEND erros "${nome}: find_package(conjunto ${versao} ...) where the examples "
                          "need ${pedida} (${por})\n")
    endif()
  endforeach()
  if(nome STREQUAL "README.md" AND NOT pedidos)
    string(APPEND erros "README.md: no find_package(conjunto X.Y ...)\n")
  endif()
endforeach()
if(erros)
  message(FATAL_ERROR "${erros}")
endif()
message(STATUS "${vistos} find_package calls ask for ${pedida}: ${por}")
