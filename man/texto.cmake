# SPDX-License-Identifier: MIT
# Checks what a manual page shows, not only how it is written: every word of
# the source is in the page that mandoc renders from it, as many times at
# least. A word that mdoc takes for a macro, as "No" in ".Ql ... No space ...",
# is called and not shown, and this finds it; such a word is written \&No.
#   MANDOC   the mandoc program
#   PAGINA   the page
#
# The words of the source are those of its text lines and the arguments of
# its macro lines. The macros below are those that the pages call within a
# line; any other name there is a word, and so is every name on a text line.
# The arguments of .Bl and .Bd are options of the list or display, not text.
cmake_policy(VERSION 3.21)
set(macros_em_linha Fa Fl Fn Pa Va)
set(sem_texto Bl Bd)

execute_process(COMMAND ${MANDOC} -T utf8 -O width=80 ${PAGINA}
                RESULT_VARIABLE r OUTPUT_VARIABLE mostrada ERROR_VARIABLE erros)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "mandoc -T utf8 ${PAGINA}:\n${erros}")
endif()
# Bold and underlined letters are overstruck: a letter, a backspace and the
# letter again, or an underscore, a backspace and the letter.
string(ASCII 8 retrocesso)
string(REGEX REPLACE "[^\n]${retrocesso}" "" mostrada "${mostrada}")

# The words of a text, one list item each: runs of letters, digits and "_".
function(palavras texto variavel)
  string(REGEX MATCHALL "[A-Za-z0-9_]+" achadas "${texto}")
  set(${variavel} ${achadas} PARENT_SCOPE)
endfunction()

# The escapes the pages use, as far as words go: \& and the font changes
# show nothing, \- a minus sign, \(xx and \[name] a character that is no
# letter (\(mu the multiplication sign, \(<= "less or equal"). A bracket is
# read as a bar: no word holds one, and a CMake list does not split within a
# pair.
function(sem_escapes linha variavel)
  string(REGEX REPLACE "\\\\(&|f[BIRP])" "" linha "${linha}")
  string(REGEX REPLACE "\\\\\\(..|\\\\\\[[^]]*\\]|\\\\e" " " linha "${linha}")
  string(REPLACE "\\-" "-" linha "${linha}")
  string(REGEX REPLACE "[][]" "|" linha "${linha}")
  set(${variavel} "${linha}" PARENT_SCOPE)
endfunction()

file(STRINGS ${PAGINA} linhas)
set(fonte "")
set(numero 0)
foreach(linha IN LISTS linhas)
  math(EXPR numero "${numero} + 1")
  if(linha MATCHES "^[.']\\\\\"")
    continue() # a comment
  endif()
  sem_escapes("${linha}" linha)
  set(texto "")
  if(linha MATCHES "^[.'][ \t]*([A-Za-z][A-Za-z0-9]*)(.*)$")
    if(CMAKE_MATCH_1 IN_LIST sem_texto)
      continue()
    endif()
    # The arguments, a quoted one as one; Ns joins the arguments either side
    # of it and Pf its first to the next, as mdoc shows them.
    string(REGEX MATCHALL "\"[^\"]*\"?|[^ \t\"]+" argumentos "${CMAKE_MATCH_2}")
    set(junta OFF)
    set(prefixo OFF)
    foreach(a IN LISTS argumentos)
      string(REGEX REPLACE "^\"|\"$" "" a "${a}")
      if(a STREQUAL "Ns")
        set(junta ON)
      elseif(a STREQUAL "Pf")
        set(prefixo ON)
      elseif(NOT a IN_LIST macros_em_linha)
        if(junta)
          string(APPEND texto "${a}")
        else()
          string(APPEND texto " ${a}")
        endif()
        set(junta ${prefixo})
        set(prefixo OFF)
      endif()
    endforeach()
  else()
    set(texto "${linha}")
  endif()
  palavras("${texto}" achadas)
  foreach(p IN LISTS achadas)
    list(APPEND fonte ${p})
    if(NOT DEFINED linha_de_${p})
      set(linha_de_${p} ${numero})
    endif()
  endforeach()
endforeach()

# How many times each word comes, in the source and in the page.
palavras("${mostrada}" vistas)
foreach(onde fonte pagina)
  if(onde STREQUAL "fonte")
    set(lista ${fonte})
  else()
    set(lista ${vistas})
  endif()
  foreach(p IN LISTS lista)
    if(DEFINED na_${onde}_${p})
      math(EXPR na_${onde}_${p} "${na_${onde}_${p}} + 1")
    else()
      set(na_${onde}_${p} 1)
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES fonte)
set(faltam "")
foreach(p IN LISTS fonte)
  if(NOT DEFINED na_pagina_${p})
    set(na_pagina_${p} 0)
  endif()
  if(na_fonte_${p} GREATER na_pagina_${p})
    list(APPEND faltam
         "  ${p}: ${na_fonte_${p}} in the source (first on line ${linha_de_${p}}), ${na_pagina_${p}} shown")
  endif()
endforeach()
if(faltam)
  list(JOIN faltam "\n" faltam)
  message(FATAL_ERROR "${PAGINA}: words of the source that the rendered page drops (a word "
                      "that mdoc takes for a macro is written \\&word):\n${faltam}")
endif()
list(LENGTH fonte quantas)
message(STATUS "${PAGINA}: the rendered page shows each of the ${quantas} distinct words of its source")
