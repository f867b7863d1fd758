# SPDX-License-Identifier: MIT
# Runs the README's uninstall lines, its block marked conferido that reads
# install_manifest.txt, after an install of the build into a scratch prefix
# that already holds a file of someone else's: every file and folder that the
# install made is gone, and that file is still there.
#   BINARIO   the build folder, installed with cmake --install
#   README    README.md
#   BASH      bash
#   PASTA     a scratch folder
cmake_policy(VERSION 3.21)
file(REMOVE_RECURSE ${PASTA})
set(prefixo ${PASTA}/prefixo)
set(alheio ${prefixo}/share/alheio/leia)
file(WRITE ${alheio} "not the install's\n")
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARIO} --prefix ${prefixo}
                RESULT_VARIABLE r OUTPUT_QUIET ERROR_VARIABLE erros)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "cmake --install ${BINARIO} --prefix ${prefixo}:\n${erros}")
endif()
configure_file(${BINARIO}/install_manifest.txt ${PASTA}/install_manifest.txt COPYONLY)

# The block's lines, the manifest's path made this one's.
file(STRINGS ${README} linhas)
set(bloco "")
set(dentro OFF)
set(achado "")
foreach(linha IN LISTS linhas)
  if(linha STREQUAL "```sh conferido")
    set(dentro ON)
    set(bloco "")
  elseif(dentro AND linha MATCHES "^```")
    set(dentro OFF)
    if(bloco MATCHES "install_manifest\\.txt")
      set(achado "${bloco}")
    endif()
  elseif(dentro)
    string(APPEND bloco "${linha}\n")
  endif()
endforeach()
if(achado STREQUAL "")
  message(FATAL_ERROR "README.md has no block marked conferido that reads install_manifest.txt")
endif()
string(REPLACE "build-instalacao/install_manifest.txt" "${PASTA}/install_manifest.txt" achado
               "${achado}")
file(WRITE ${PASTA}/desinstala.sh "set -euo pipefail\n${achado}")
execute_process(COMMAND ${BASH} ${PASTA}/desinstala.sh WORKING_DIRECTORY ${PASTA}
                RESULT_VARIABLE r OUTPUT_VARIABLE saida ERROR_VARIABLE erros)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "the README's uninstall lines ended with status ${r}:\n${achado}\n${erros}")
endif()

file(GLOB_RECURSE restos LIST_DIRECTORIES true RELATIVE ${prefixo} ${prefixo}/*)
list(SORT restos)
set(esperados share share/alheio share/alheio/leia)
if(NOT restos STREQUAL esperados)
  message(FATAL_ERROR "after the README's uninstall lines the prefix holds:\n  ${restos}\n"
                      "where only the file already there before the install should be left,\n"
                      "  ${esperados}")
endif()
message(STATUS "the README's uninstall lines left nothing of the install")
