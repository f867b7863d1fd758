# Warnings for the project's own targets; CONJUNTO_WERROR turns them into errors.
option(CONJUNTO_WERROR "Treat compiler warnings as errors" OFF)

function(conjunto_avisos alvo)
  target_compile_options(${alvo} PRIVATE -Wall -Wextra -Wpedantic
                                         $<$<BOOL:${CONJUNTO_WERROR}>:-Werror>)
endfunction()
