# SPDX-License-Identifier: MIT
# conjunto_data_da_fonte(variavel): the date of the sources, in seconds since
# the epoch, which dates the packages and every file in them, so that two
# builds of the same sources give the same packages. It is SOURCE_DATE_EPOCH
# where the environment sets it (a distribution's build does); otherwise the
# date of the last commit that touched the sources, in a git clone; otherwise
# midnight (UTC) of the newest dated release of CHANGELOG.md.
function(conjunto_data_da_fonte variavel)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
      message(FATAL_ERROR "SOURCE_DATE_EPOCH is '$ENV{SOURCE_DATE_EPOCH}', not a number of seconds")
    endif()
    set(${variavel} $ENV{SOURCE_DATE_EPOCH} PARENT_SCOPE)
    return()
  endif()
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct -- .
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} RESULT_VARIABLE r
                    OUTPUT_VARIABLE data OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(r EQUAL 0 AND data MATCHES "^[0-9]+$")
      set(${variavel} ${data} PARENT_SCOPE)
      return()
    endif()
  endif()
  file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md lancamentos
       REGEX "^## [0-9]+\\.[0-9]+\\.[0-9]+ — [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
  if(NOT lancamentos MATCHES "— ([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])")
    message(FATAL_ERROR "No date for the packages: SOURCE_DATE_EPOCH is not set, the sources are"
                        " not a git clone, and CHANGELOG.md has no dated release")
  endif()
  # The days from 1970-01-01 to that date, in the proleptic Gregorian
  # calendar, counted from March so that the leap day ends a year.
  math(EXPR a "${CMAKE_MATCH_1}")
  math(EXPR m "1${CMAKE_MATCH_2} - 100")
  math(EXPR d "1${CMAKE_MATCH_3} - 100")
  if(m LESS_EQUAL 2)
    math(EXPR a "${a} - 1")
    math(EXPR m "${m} + 9")
  else()
    math(EXPR m "${m} - 3")
  endif()
  math(EXPR dias "365 * ${a} + ${a} / 4 - ${a} / 100 + ${a} / 400 + (153 * ${m} + 2) / 5 + ${d} - 1 - 719468")
  math(EXPR segundos "${dias} * 86400")
  set(${variavel} ${segundos} PARENT_SCOPE)
endfunction()
