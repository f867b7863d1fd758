# SPDX-License-Identifier: MIT
# Builds one consumer of the library and checks what it prints.
#   MODO      find_package, subdiretorio or pkg_config
#   PREFIXO   where the library was installed (find_package, pkg_config)
#   LIBDIR    its library folder, relative to PREFIXO
#   FONTE     the library's source tree (subdiretorio)
#   BINARIO   a scratch build directory
#   C_FLAGS, CXX_FLAGS, LINK_FLAGS   the flags the library was built with
set(esperado "1 2 3 4 5\n")
set(aqui ${CMAKE_CURRENT_LIST_DIR})
file(REMOVE_RECURSE ${BINARIO})
file(MAKE_DIRECTORY ${BINARIO})

function(roda)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE r OUTPUT_VARIABLE saida ERROR_VARIABLE erros)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "${ARGV}\n${saida}\n${erros}")
  endif()
  set(saida "${saida}" PARENT_SCOPE)
endfunction()

if(MODO STREQUAL "pkg_config")
  # Built from a moved copy of the install, which its .pc file must follow.
  set(movido ${BINARIO}/movido)
  file(COPY ${PREFIXO}/ DESTINATION ${movido})
  roda(${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${movido}/${LIBDIR}/pkgconfig
       pkg-config --cflags --libs conjunto)
  if(NOT saida MATCHES "-L${movido}/${LIBDIR}" OR saida MATCHES "${PREFIXO}")
    message(FATAL_ERROR "conjunto.pc of the moved install gave: ${saida}")
  endif()
  separate_arguments(opcoes UNIX_COMMAND "${saida}")
  separate_arguments(extras UNIX_COMMAND "${C_FLAGS} ${LINK_FLAGS}")
  roda(cc -std=c99 -pedantic -Wall -Wextra -Werror ${extras} ${aqui}/uniao.c ${opcoes}
       -o ${BINARIO}/uniao)
  set(ENV{LD_LIBRARY_PATH} ${movido}/${LIBDIR})
else()
  if(MODO STREQUAL "find_package")
    set(origem ${aqui}/find_package)
  else()
    set(origem ${aqui}/subdiretorio)
  endif()
  roda(${CMAKE_COMMAND} -S ${origem} -B ${BINARIO} -DCMAKE_PREFIX_PATH=${PREFIXO}
       -DCONJUNTO_FONTE=${FONTE} -DCMAKE_C_FLAGS=${C_FLAGS} -DCMAKE_CXX_FLAGS=${CXX_FLAGS}
       -DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS})
  roda(${CMAKE_COMMAND} --build ${BINARIO})
endif()

roda(${BINARIO}/uniao)
if(NOT saida STREQUAL esperado)
  message(FATAL_ERROR "printed '${saida}' instead of '${esperado}'")
endif()
