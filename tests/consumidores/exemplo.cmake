# SPDX-License-Identifier: MIT
# Builds and runs one example of examples/ and compares what it prints with
# its expected output, byte for byte.
#   EXEMPLO    the example's name: examples/EXEMPLO.c
#   ESPERADO   the file of its expected standard output
#   COMO       arvore: compiled as the README says, against the build tree
#                (the header in FONTE, the library BIBLIOTECA as built);
#              instalacao: the installed copy of the example, compiled with
#                what pkg-config gives for the install in PREFIXO;
#              falhas: PROGRAMA, the example built with the allocation seam,
#                run once for each of its allocations with that one failing
#   FONTE, BIBLIOTECA             (arvore)
#   PREFIXO, LIBDIR, DOCDIR       (instalacao) the install, and its library
#                                 and documentation folders, relative to it
#   PROGRAMA                      (falhas)
#   BINARIO    a scratch folder, where the example is built and runs
#   C_FLAGS, LINK_FLAGS           the flags the library was built with
#   C_COMPILER the C compiler the library was built with (arvore, instalacao)
#   PKG_CONFIG the pkg-config program (instalacao)
#   WERROR     ON: the example's warnings are errors (the project's own
#              builds ask for it; a distribution's flags stay warnings)
cmake_policy(VERSION 3.21)
file(REMOVE_RECURSE ${BINARIO})
file(MAKE_DIRECTORY ${BINARIO})
file(READ ${ESPERADO} esperado)

function(roda)
  execute_process(COMMAND ${ARGV} WORKING_DIRECTORY ${BINARIO} RESULT_VARIABLE r
                  OUTPUT_VARIABLE saida ERROR_VARIABLE erros)
  set(r "${r}" PARENT_SCOPE)
  set(saida "${saida}" PARENT_SCOPE)
  set(erros "${erros}" PARENT_SCOPE)
endfunction()

# Fails, saying where obtido first differs from esperado: the line, with both
# texts of it.
function(confere_texto obtido o_que)
  if(obtido STREQUAL esperado)
    return()
  endif()
  string(LENGTH "${obtido}" n_obtido)
  string(LENGTH "${esperado}" n_esperado)
  set(linha 1)
  set(i 0)
  set(inicio 0)
  while(i LESS n_obtido AND i LESS n_esperado)
    string(SUBSTRING "${obtido}" ${i} 1 a)
    string(SUBSTRING "${esperado}" ${i} 1 b)
    if(NOT a STREQUAL b)
      break()
    endif()
    math(EXPR i "${i} + 1")
    if(a STREQUAL "\n")
      math(EXPR linha "${linha} + 1")
      set(inicio ${i})
    endif()
  endwhile()
  foreach(texto obtido esperado)
    string(SUBSTRING "${${texto}}" ${inicio} -1 resto)
    string(REGEX REPLACE "\n.*" "" resto "${resto}")
    set(linha_${texto} "${resto}")
  endforeach()
  message(FATAL_ERROR "${EXEMPLO} (${o_que}) printed, from byte ${i}, on line ${linha}:\n"
                      "  '${linha_obtido}'\nwhere ${ESPERADO} has:\n  '${linha_esperado}'\n"
                      "(${n_obtido} bytes printed, ${n_esperado} expected)")
endfunction()

if(COMO STREQUAL "falhas")
  # Sound, it prints its expected output and keeps no block; with any one
  # allocation failing, it says so on stderr and ends with status 1, having
  # printed the beginning of its output at most and released every block.
  set(relatorio ${BINARIO}/relatorio)
  set(n 0)
  set(total 0)
  while(n LESS_EQUAL total)
    roda(${CMAKE_COMMAND} -E env CONJUNTO_FALHA_EM=${n} CONJUNTO_RELATORIO=${relatorio}
         ${PROGRAMA})
    if(NOT EXISTS ${relatorio})
      message(FATAL_ERROR "${EXEMPLO}, allocation ${n} failing: no report (status ${r})\n${erros}")
    endif()
    file(STRINGS ${relatorio} contagens LIMIT_COUNT 1)
    file(REMOVE ${relatorio})
    string(REPLACE " " ";" contagens "${contagens}")
    list(GET contagens 0 chamadas)
    list(GET contagens 1 vivos)
    if(n EQUAL 0)
      set(total ${chamadas})
      if(NOT r EQUAL 0 OR NOT erros STREQUAL "")
        message(FATAL_ERROR "${EXEMPLO} ended with status ${r}, and on stderr:\n${erros}")
      endif()
      confere_texto("${saida}" "the seam's build")
      if(total EQUAL 0)
        message(FATAL_ERROR "${EXEMPLO} made no allocation that the seam saw")
      endif()
    else()
      string(LENGTH "${saida}" tamanho)
      string(SUBSTRING "${esperado}" 0 ${tamanho} comeco)
      if(NOT r EQUAL 1 OR erros STREQUAL "" OR NOT saida STREQUAL comeco)
        message(FATAL_ERROR "${EXEMPLO}, allocation ${n} of ${total} failing: status ${r}, "
                            "on stderr '${erros}', on stdout\n${saida}")
      endif()
    endif()
    if(NOT vivos EQUAL 0)
      message(FATAL_ERROR "${EXEMPLO}, allocation ${n} of ${total} failing: ${vivos} blocks left")
    endif()
    math(EXPR n "${n} + 1")
  endwhile()
  message(STATUS "${EXEMPLO}: each of its ${total} allocations failed in turn, with no block left")
  return()
endif()

if(NOT C_COMPILER)
  message(FATAL_ERROR "exemplo.cmake: C_COMPILER is not given")
endif()
separate_arguments(extras UNIX_COMMAND "${C_FLAGS} ${LINK_FLAGS}")
set(opcoes -std=c99 -pedantic -Wall -Wextra)
if(WERROR)
  list(APPEND opcoes -Werror)
endif()
if(COMO STREQUAL "arvore")
  get_filename_component(pasta ${BIBLIOTECA} DIRECTORY)
  set(compila ${C_COMPILER} ${opcoes} ${extras} -I${FONTE} ${FONTE}/examples/${EXEMPLO}.c ${BIBLIOTECA}
      -Wl,-rpath,${pasta})
elseif(COMO STREQUAL "instalacao")
  if(NOT PKG_CONFIG)
    message(FATAL_ERROR "exemplo.cmake: PKG_CONFIG, the pkg-config program, is not given")
  endif()
  set(ENV{PKG_CONFIG_PATH} ${PREFIXO}/${LIBDIR}/pkgconfig)
  roda(${PKG_CONFIG} --cflags --libs conjunto)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "pkg-config --cflags --libs conjunto:\n${erros}")
  endif()
  separate_arguments(pkg UNIX_COMMAND "${saida}")
  set(compila ${C_COMPILER} ${opcoes} ${extras} ${PREFIXO}/${DOCDIR}/examples/${EXEMPLO}.c ${pkg}
      -Wl,-rpath,${PREFIXO}/${LIBDIR})
else()
  message(FATAL_ERROR "COMO is arvore, instalacao or falhas, not '${COMO}'")
endif()
roda(${compila} -o ${BINARIO}/${EXEMPLO})
if(NOT r EQUAL 0)
  message(FATAL_ERROR "${compila}\nstatus ${r}:\n${erros}")
endif()
roda(${BINARIO}/${EXEMPLO})
if(NOT r EQUAL 0 OR NOT erros STREQUAL "")
  message(FATAL_ERROR "${EXEMPLO} ended with status ${r}, and on stderr:\n${erros}")
endif()
confere_texto("${saida}" "${COMO}")
message(STATUS "${EXEMPLO}, built against the ${COMO}, printed ${ESPERADO}")
