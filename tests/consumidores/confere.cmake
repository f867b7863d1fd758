# SPDX-License-Identifier: MIT
# Builds one consumer of the library and checks what it prints.
#   MODO      find_package, subdiretorio, pkg_config (the example of
#             examples/), estatica (find_package, linking
#             conjunto::conjunto_estatica: the program needs no libconjunto.so),
#             or troca (a C program with a troca of its own, linked against
#             the archive and, if installed, the shared library)
#   PREFIXO   where the library was installed (find_package, pkg_config,
#             estatica)
#   LIBDIR    its library folder, relative to PREFIXO
#   RAIZ      (pkg_config) the root under which a system install was staged,
#             PREFIXO being RAIZ/usr: its .pc file is read with RAIZ as
#             pkg-config's sysroot. Any other install's is read from a moved
#             copy of it.
#   FONTE     the library's source tree (subdiretorio)
#   BINARIO   a scratch build directory
#   C_FLAGS, CXX_FLAGS, LINK_FLAGS   the flags the library was built with
#   C_COMPILER, CXX_COMPILER   the compilers the library was built with: the C
#             one compiles troca and pkg_config, both the CMake consumers
#   PKG_CONFIG  the pkg-config program (pkg_config)
#   WERROR    ON: the consumer's warnings are errors (the project's own builds
#             ask for it; a distribution's flags may hold warnings that the
#             header trips, such as -Wpadded, and stay warnings)
cmake_policy(VERSION 3.21)
set(esperado "1 2 3 4 5\n")
foreach(exigida C_COMPILER BINARIO)
  if(NOT ${exigida})
    message(FATAL_ERROR "confere.cmake: ${exigida} is not given")
  endif()
endforeach()
if(MODO MATCHES "^(find_package|estatica|subdiretorio)$" AND NOT CXX_COMPILER)
  message(FATAL_ERROR "confere.cmake: CXX_COMPILER is not given")
endif()
if(MODO STREQUAL "pkg_config" AND NOT PKG_CONFIG)
  message(FATAL_ERROR "confere.cmake: PKG_CONFIG, the pkg-config program, is not given")
endif()
set(opcoes_c -std=c99 -pedantic -Wall -Wextra)
if(WERROR)
  list(APPEND opcoes_c -Werror)
endif()
set(aqui ${CMAKE_CURRENT_LIST_DIR})
get_filename_component(exemplos ${aqui}/../../examples ABSOLUTE)
file(REMOVE_RECURSE ${BINARIO})
file(MAKE_DIRECTORY ${BINARIO})

function(roda)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE r OUTPUT_VARIABLE saida ERROR_VARIABLE erros)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "${ARGV}\n${saida}\n${erros}")
  endif()
  set(saida "${saida}" PARENT_SCOPE)
  set(erros "${erros}" PARENT_SCOPE)
endfunction()

if(MODO STREQUAL "troca")
  separate_arguments(extras UNIX_COMMAND "${C_FLAGS} ${LINK_FLAGS}")
  set(lib ${PREFIXO}/${LIBDIR})
  set(compila ${C_COMPILER} ${opcoes_c} ${extras} -I${PREFIXO}/include ${aqui}/troca.c)
  roda(${compila} ${lib}/libconjunto.a -o ${BINARIO}/troca_estatica)
  set(programas ${BINARIO}/troca_estatica)
  file(GLOB compartilhada ${lib}/libconjunto.so)
  if(compartilhada)
    roda(${compila} -L${lib} -lconjunto -Wl,-rpath,${lib} -o ${BINARIO}/troca_compartilhada)
    list(APPEND programas ${BINARIO}/troca_compartilhada)
  endif()
  foreach(programa IN LISTS programas)
    roda(${programa})
    if(NOT saida STREQUAL "ok\n")
      message(FATAL_ERROR "${programa} printed '${saida}'")
    endif()
  endforeach()
  message(STATUS "a program's own troca links and runs against: ${programas}")
  return()
elseif(MODO STREQUAL "pkg_config" AND DEFINED RAIZ)
  # A system install staged under RAIZ: its .pc file names the system's
  # folders, which pkg-config finds under RAIZ, its sysroot.
  roda(${CMAKE_COMMAND} -E env PKG_CONFIG_SYSROOT_DIR=${RAIZ}
       PKG_CONFIG_LIBDIR=${PREFIXO}/${LIBDIR}/pkgconfig ${PKG_CONFIG} --cflags --libs conjunto)
  if(NOT saida MATCHES "-I${PREFIXO}/include .*-L${PREFIXO}/${LIBDIR} ")
    message(FATAL_ERROR "conjunto.pc of the system install staged in ${RAIZ} gave: ${saida}")
  endif()
  set(biblioteca ${PREFIXO}/${LIBDIR})
elseif(MODO STREQUAL "pkg_config")
  # Built from a moved copy of the install, which its .pc file must follow.
  set(movido ${BINARIO}/movido)
  file(COPY ${PREFIXO}/ DESTINATION ${movido})
  roda(${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${movido}/${LIBDIR}/pkgconfig
       ${PKG_CONFIG} --cflags --libs conjunto)
  if(NOT saida MATCHES "-L${movido}/${LIBDIR}" OR saida MATCHES "${PREFIXO}")
    message(FATAL_ERROR "conjunto.pc of the moved install gave: ${saida}")
  endif()
  set(biblioteca ${movido}/${LIBDIR})
else()
  if(MODO MATCHES "^(find_package|estatica|subdiretorio)$")
    set(origem ${aqui}/${MODO})
  else()
    message(FATAL_ERROR "no consumer ${MODO}")
  endif()
  roda(${CMAKE_COMMAND} -S ${origem} -B ${BINARIO} -DCMAKE_PREFIX_PATH=${PREFIXO}
       -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
       -DCONJUNTO_FONTE=${FONTE} -DCMAKE_C_FLAGS=${C_FLAGS} -DCMAKE_CXX_FLAGS=${CXX_FLAGS}
       -DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS})
  roda(${CMAKE_COMMAND} --build ${BINARIO})
  if(MODO STREQUAL "estatica")
    file(GET_RUNTIME_DEPENDENCIES EXECUTABLES ${BINARIO}/uniao RESOLVED_DEPENDENCIES_VAR achadas
         UNRESOLVED_DEPENDENCIES_VAR faltando)
    list(FILTER achadas INCLUDE REGEX "libconjunto")
    list(FILTER faltando INCLUDE REGEX "libconjunto")
    if(achadas OR faltando)
      message(FATAL_ERROR "linked to conjunto::conjunto_estatica, it needs ${achadas} ${faltando}")
    endif()
  endif()
endif()

if(MODO STREQUAL "pkg_config")
  separate_arguments(opcoes UNIX_COMMAND "${saida}")
  separate_arguments(extras UNIX_COMMAND "${C_FLAGS} ${LINK_FLAGS}")
  roda(${C_COMPILER} ${opcoes_c} ${extras} ${exemplos}/uniao.c ${opcoes} -o ${BINARIO}/uniao)
  set(ENV{LD_LIBRARY_PATH} ${biblioteca})
endif()

# The example says on stderr when the library is not of its header's release.
roda(${BINARIO}/uniao)
if(NOT saida STREQUAL esperado OR NOT erros STREQUAL "")
  message(FATAL_ERROR "printed '${saida}' instead of '${esperado}', and on stderr '${erros}'")
endif()
