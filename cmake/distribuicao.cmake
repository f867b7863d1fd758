# SPDX-License-Identifier: MIT
# The flags that Debian builds its packages with, as dpkg-buildflags gives
# them, folded into CMake's: CMake reads CFLAGS, CXXFLAGS and LDFLAGS only
# when a build folder is first configured, and CPPFLAGS never. The
# optimisation is theirs alone. Unless the environment says otherwise, every
# hardening feature is asked for, bind-now and PIE among them.
find_program(CONJUNTO_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
if(DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
  set(opcoes_de_manutencao "$ENV{DEB_BUILD_MAINT_OPTIONS}")
else()
  set(opcoes_de_manutencao "hardening=+all")
endif()
foreach(flags CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${opcoes_de_manutencao}"
            ${CONJUNTO_DPKG_BUILDFLAGS} --get ${flags}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE dpkg_${flags} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# The distribution's flags say how far to optimise (-O2, or -O0 where
# DEB_BUILD_OPTIONS holds noopt): the build types' own -O flags, which would
# come after them, are left out; the others, as Release's -DNDEBUG, stay.
foreach(lingua C CXX)
  foreach(tipo DEBUG RELEASE RELWITHDEBINFO MINSIZEREL)
    string(REGEX REPLACE "(^| )-O[^ ]*" "" flags "${CMAKE_${lingua}_FLAGS_${tipo}}")
    string(STRIP "${flags}" CMAKE_${lingua}_FLAGS_${tipo})
  endforeach()
endforeach()
# dpkg-buildflags maps the sources' folder, where it runs, to "."; the build
# folder, which may lie elsewhere, is mapped too, so that the objects, and the
# build IDs computed over them, do not depend on where either folder is.
set(mapa_da_construcao "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
string(APPEND CMAKE_C_FLAGS " ${dpkg_CPPFLAGS} ${dpkg_CFLAGS} ${mapa_da_construcao}")
string(APPEND CMAKE_CXX_FLAGS " ${dpkg_CPPFLAGS} ${dpkg_CXXFLAGS} ${mapa_da_construcao}")
foreach(tipo EXE SHARED MODULE)
  string(APPEND CMAKE_${tipo}_LINKER_FLAGS " ${dpkg_LDFLAGS}")
endforeach()
message(STATUS "Flags of dpkg-buildflags (${opcoes_de_manutencao}): ${CMAKE_CXX_FLAGS} | ${dpkg_LDFLAGS}")
