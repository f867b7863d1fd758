# SPDX-License-Identifier: MIT
# Settings for the project's own targets: C++17 without extensions, and
# warnings on; CONJUNTO_WERROR turns the warnings into errors.
#   conjunto_alvo(alvo [SEM_RUNTIME])
# SEM_RUNTIME compiles without exceptions and RTTI, for the code that must
# need no C++ runtime: the library, the driver and what stands in for them.
option(CONJUNTO_WERROR "Treat compiler warnings as errors" OFF)

function(conjunto_alvo alvo)
  cmake_parse_arguments(PARSE_ARGV 1 opcao "SEM_RUNTIME" "" "")
  set_target_properties(${alvo} PROPERTIES
    CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)
  target_compile_options(${alvo} PRIVATE -Wall -Wextra -Wpedantic
                                         $<$<BOOL:${CONJUNTO_WERROR}>:-Werror>)
  if(opcao_SEM_RUNTIME)
    target_compile_options(${alvo} PRIVATE -fno-exceptions -fno-rtti)
  endif()
endfunction()
