# SPDX-License-Identifier: MIT
# The one reader of the driver's expected transcript, tests/transcricao.txt.
# Its lines are the driver's output, but for the lines that a run draws at
# random, which stand as markers:
#   "@subconjunto K"  a subset of 1 .. 20 of size K in ascending order, one
#                     space apart ("Conjunto vazio." for K = 0);
#   "@permutacao"     1 .. 20 in some order, each followed by one space.
#
# conjunto_le_transcricao(<prefixo>) sets, in the caller's scope,
#   <prefixo>_LINHAS      how many lines the transcript has;
#   <prefixo>_<i>         line i (from 0) as written, marker or not;
#   <prefixo>_<i>_MARCA   "" for a literal line, SUBCONJUNTO or PERMUTACAO;
#   <prefixo>_<i>_K       K, for a subset marker;
# and configures again when the file changes. Lines are read as they are,
# with no list splitting, so a ';' or '[' in them is kept.
#
# conjunto_transcricao_sa(<prefixo>) sets <prefixo>_LINHAS and <prefixo>_<i>
# the same way for the lines of one sound run: each marker replaced by a line
# that it allows, the subset of size K as 1 .. K and the permutation as 20
# down to 1.
set(CONJUNTO_TRANSCRICAO ${CMAKE_CURRENT_LIST_DIR}/../tests/transcricao.txt)
cmake_path(NORMAL_PATH CONJUNTO_TRANSCRICAO)

function(conjunto_le_transcricao prefixo)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CONJUNTO_TRANSCRICAO})
  file(READ ${CONJUNTO_TRANSCRICAO} resto)
  set(i 0)
  while(NOT resto STREQUAL "")
    string(FIND "${resto}" "\n" fim)
    if(fim EQUAL -1)
      message(FATAL_ERROR "${CONJUNTO_TRANSCRICAO}: the last line has no newline")
    endif()
    string(SUBSTRING "${resto}" 0 ${fim} linha)
    math(EXPR inicio "${fim} + 1")
    string(SUBSTRING "${resto}" ${inicio} -1 resto)
    set(marca "")
    set(k "")
    if(linha MATCHES "^@subconjunto ([0-9]+)$")
      set(marca SUBCONJUNTO)
      set(k ${CMAKE_MATCH_1})
    elseif(linha STREQUAL "@permutacao")
      set(marca PERMUTACAO)
    elseif(linha MATCHES "^@")
      message(FATAL_ERROR "${CONJUNTO_TRANSCRICAO}: unknown marker \"${linha}\"")
    endif()
    set(${prefixo}_${i} "${linha}" PARENT_SCOPE)
    set(${prefixo}_${i}_MARCA "${marca}" PARENT_SCOPE)
    set(${prefixo}_${i}_K "${k}" PARENT_SCOPE)
    math(EXPR i "${i} + 1")
  endwhile()
  set(${prefixo}_LINHAS ${i} PARENT_SCOPE)
endfunction()

function(conjunto_transcricao_sa prefixo)
  conjunto_le_transcricao(lida)
  set(i 0)
  while(i LESS lida_LINHAS)
    set(linha "${lida_${i}}")
    if(lida_${i}_MARCA STREQUAL "SUBCONJUNTO")
      set(linha "Conjunto vazio.")
      if(lida_${i}_K GREATER 0)
        set(linha "1")
      endif()
      if(lida_${i}_K GREATER 1)
        foreach(k RANGE 2 ${lida_${i}_K})
          string(APPEND linha " ${k}")
        endforeach()
      endif()
    elseif(lida_${i}_MARCA STREQUAL "PERMUTACAO")
      set(linha "")
      foreach(k RANGE 20 1 -1)
        string(APPEND linha "${k} ")
      endforeach()
    endif()
    set(${prefixo}_${i} "${linha}" PARENT_SCOPE)
    math(EXPR i "${i} + 1")
  endwhile()
  set(${prefixo}_LINHAS ${lida_LINHAS} PARENT_SCOPE)
endfunction()
