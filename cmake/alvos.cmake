# SPDX-License-Identifier: MIT
# Settings for the project's own targets: C++17 without extensions, and
# warnings on; CONJUNTO_WERROR turns the warnings into errors.
option(CONJUNTO_WERROR "Treat compiler warnings as errors" OFF)

function(conjunto_alvo alvo)
  set_target_properties(${alvo} PROPERTIES
    CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)
  target_compile_options(${alvo} PRIVATE -Wall -Wextra -Wpedantic
                                         $<$<BOOL:${CONJUNTO_WERROR}>:-Werror>)
endfunction()
