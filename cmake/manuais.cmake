# SPDX-License-Identifier: MIT
# The manual pages, compressed as a distribution ships them: testa_conjunto(1)
# with the driver, lib_conjunto(3) with the development files, and for each
# operation of the header a page that is only a link to lib_conjunto(3), so
# that "man cria_cjt" opens it. A page may write the release as
# @PROJECT_VERSION@ (in its .Os line, say), which the installed copy fills in
# from the header's release.
include(${CMAKE_CURRENT_LIST_DIR}/operacoes.cmake)
find_program(CONJUNTO_GZIP gzip REQUIRED)
set(CONJUNTO_MANUAIS ${PROJECT_SOURCE_DIR}/man/testa_conjunto.1 ${PROJECT_SOURCE_DIR}/man/lib_conjunto.3)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CONJUNTO_MANUAIS} ${PROJECT_SOURCE_DIR}/lib_conjunto.h)

set(pasta ${PROJECT_BINARY_DIR}/man)
file(REMOVE_RECURSE ${pasta})
foreach(pagina IN LISTS CONJUNTO_MANUAIS)
  get_filename_component(nome ${pagina} NAME)
  configure_file(${pagina} ${pasta}/${nome} @ONLY)
endforeach()
conjunto_operacoes(${PROJECT_SOURCE_DIR}/lib_conjunto.h operacoes)
foreach(op IN LISTS operacoes)
  file(WRITE ${pasta}/${op}.3 ".so man3/lib_conjunto.3\n")
endforeach()
file(GLOB paginas ${pasta}/*.[13])
execute_process(COMMAND ${CONJUNTO_GZIP} -9nf ${paginas} COMMAND_ERROR_IS_FATAL ANY)

if(CONJUNTO_DRIVER)
  install(FILES ${pasta}/testa_conjunto.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT driver)
endif()
list(TRANSFORM operacoes APPEND .3.gz)
list(TRANSFORM operacoes PREPEND ${pasta}/)
install(FILES ${pasta}/lib_conjunto.3.gz ${operacoes} DESTINATION ${CMAKE_INSTALL_MANDIR}/man3
        COMPONENT dev)
