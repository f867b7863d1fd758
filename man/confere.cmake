# SPDX-License-Identifier: MIT
# Checks the manual pages: mandoc finds nothing to warn about, and
# lib_conjunto.3 gives a synopsis line and an entry to every operation that
# lib_conjunto.h declares.
#   MANDOC      the mandoc program
#   CABECALHO   lib_conjunto.h
#   PAGINAS     the pages, a list
execute_process(COMMAND ${MANDOC} -T lint -W warning ${PAGINAS}
                RESULT_VARIABLE r OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "mandoc -T lint:\n${saida}")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/operacoes.cmake)
conjunto_operacoes(${CABECALHO} operacoes)
list(FILTER PAGINAS INCLUDE REGEX "lib_conjunto\\.3$")
file(READ ${PAGINAS} pagina)
set(faltam "")
foreach(op IN LISTS operacoes)
  string(REGEX MATCHALL "\n\\.(Fn ${op} \"|Nm ${op}( ,)?\n|It Fn ${op}[ \n])" vistas "${pagina}")
  list(LENGTH vistas quantas)
  if(quantas LESS 3)
    list(APPEND faltam ${op})
  endif()
endforeach()
if(faltam)
  message(FATAL_ERROR "lib_conjunto.3 lacks the name, synopsis or entry of: ${faltam}")
endif()
list(LENGTH operacoes quantas)
message(STATUS "the pages pass mandoc's lint; lib_conjunto.3 covers the ${quantas} operations")
