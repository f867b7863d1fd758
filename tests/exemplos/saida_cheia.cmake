# SPDX-License-Identifier: MIT
# Runs one example with its standard output on /dev/full, where every write
# fails: it must end with a failure status and say so on stderr, as it does
# for any other failure.
#   EXEMPLO    the example's name, for the messages
#   PROGRAMA   the example, built
#   BINARIO    a scratch folder to run it in (arquivo writes a file there)
cmake_policy(VERSION 3.21)
file(REMOVE_RECURSE ${BINARIO})
file(MAKE_DIRECTORY ${BINARIO})
execute_process(COMMAND ${PROGRAMA} WORKING_DIRECTORY ${BINARIO} OUTPUT_FILE /dev/full
                RESULT_VARIABLE r ERROR_VARIABLE erros)
if(r EQUAL 0)
  message(FATAL_ERROR "${EXEMPLO}, its stdout on /dev/full, ended with status 0")
endif()
if(NOT r MATCHES "^[0-9]+$")
  message(FATAL_ERROR "${EXEMPLO}, its stdout on /dev/full, did not exit: ${r}")
endif()
if(erros STREQUAL "")
  message(FATAL_ERROR "${EXEMPLO}, its stdout on /dev/full, ended with status ${r} "
                      "and said nothing on stderr")
endif()
message(STATUS "${EXEMPLO}, its stdout on /dev/full: status ${r}, and on stderr: ${erros}")
