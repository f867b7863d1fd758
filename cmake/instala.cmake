# SPDX-License-Identifier: MIT
# Install rules, each file in a component that cmake/pacotes.cmake turns into
# a package: the shared library (runtime), the driver and its manual page
# (driver), and the header, the archive, a CMake package
# (find_package(conjunto CONFIG)), a pkg-config module and the library's
# manual pages (dev).
include(CMakePackageConfigHelpers)

set(CONJUNTO_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/conjunto)
set(CONJUNTO_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# Where an install puts its files is known only when it runs: --prefix,
# DESTDIR and cpack's staging may each give another prefix than the one
# configured. This code, run in each component before the rules that need it,
# sets conjunto_prefixo, conjunto_bindir and conjunto_libdir to the prefix and
# those folders in full (DESTDIR left out), and conjunto_no_sistema to whether
# the library folder is one of the system's, which the linker and the loader
# search unasked: one of the compiler's implicit link folders, as
# /usr/lib/x86_64-linux-gnu for the prefix /usr on Debian.
set(CONJUNTO_PASTAS_DO_SISTEMA ${CMAKE_PLATFORM_IMPLICIT_LINK_DIRECTORIES}
    ${CMAKE_C_IMPLICIT_LINK_DIRECTORIES} ${CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES})
list(REMOVE_DUPLICATES CONJUNTO_PASTAS_DO_SISTEMA)
string(CONFIGURE [[
set(conjunto_prefixo "${CMAKE_INSTALL_PREFIX}")
cmake_path(NORMAL_PATH conjunto_prefixo)
string(REGEX REPLACE "/+$" "" conjunto_prefixo "${conjunto_prefixo}")
set(conjunto_bindir "@CMAKE_INSTALL_BINDIR@")
set(conjunto_libdir "@CMAKE_INSTALL_LIBDIR@")
foreach(conjunto_pasta conjunto_bindir conjunto_libdir)
  if(NOT IS_ABSOLUTE "${${conjunto_pasta}}")
    set(${conjunto_pasta} "${conjunto_prefixo}/${${conjunto_pasta}}")
  endif()
  cmake_path(NORMAL_PATH ${conjunto_pasta})
  string(REGEX REPLACE "/+$" "" ${conjunto_pasta} "${${conjunto_pasta}}")
endforeach()
set(conjunto_pastas_do_sistema "@CONJUNTO_PASTAS_DO_SISTEMA@")
list(FIND conjunto_pastas_do_sistema "${conjunto_libdir}" conjunto_posicao)
if(conjunto_posicao GREATER -1)
  set(conjunto_no_sistema TRUE)
else()
  set(conjunto_no_sistema FALSE)
endif()
]] CONJUNTO_PASTAS_DA_INSTALACAO @ONLY)

install(TARGETS ${CONJUNTO_BIBLIOTECAS} conjunto_cabecalho EXPORT conjuntoTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
install(CODE "${CONJUNTO_PASTAS_DA_INSTALACAO}" COMPONENT dev)
# An install with --strip (cpack's packages among them) strips the archive of
# its debugging information too, as Debian's dh_strip does: CMake strips only
# the shared library and the driver.
if(CMAKE_STRIP)
  if(BUILD_SHARED_LIBS)
    set(archivo conjunto_estatica)
  else()
    set(archivo conjunto)
  endif()
  string(CONFIGURE [[
if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND "@CMAKE_STRIP@" --strip-debug --remove-section=.comment
                          --remove-section=.note --enable-deterministic-archives
                          "$ENV{DESTDIR}${conjunto_libdir}/$<TARGET_FILE_NAME:@archivo@>"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
]] codigo @ONLY)
  install(CODE "${codigo}" COMPONENT dev)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/lib_conjunto.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        COMPONENT dev)
if(CONJUNTO_DRIVER)
  install(TARGETS testa_conjunto RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT driver)
endif()

if(CONJUNTO_DRIVER AND BUILD_SHARED_LIBS)
  # The driver's run path (CMakeLists.txt) finds the library beside its own
  # prefix; installed into the system's library folder it needs none, and
  # Debian's policy asks for none there.
  install(CODE "${CONJUNTO_PASTAS_DA_INSTALACAO}" COMPONENT driver)
  install(CODE [[
if(conjunto_no_sistema)
  file(RPATH_REMOVE FILE "$ENV{DESTDIR}${conjunto_bindir}/testa_conjunto")
endif()
]] COMPONENT driver)
endif()
install(EXPORT conjuntoTargets NAMESPACE conjunto:: DESTINATION ${CONJUNTO_CMAKEDIR}
        COMPONENT dev)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/conjuntoConfig.cmake.in
  ${PROJECT_BINARY_DIR}/conjuntoConfig.cmake INSTALL_DESTINATION ${CONJUNTO_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/conjuntoConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/conjuntoConfig.cmake
              ${PROJECT_BINARY_DIR}/conjuntoConfigVersion.cmake
        DESTINATION ${CONJUNTO_CMAKEDIR} COMPONENT dev)

# The .pc file finds the prefix from its own place, so that an installed tree
# still works once moved: that one is made now. Installed into the system's
# library folder, or where the library folder is given in full, it names the
# prefix in full instead, as the system's own .pc files do, so that pkg-config
# sees the system's folders and leaves them out (-lconjunto alone for the
# prefix /usr): that one is made at install time, for the install's prefix.
foreach(pasta INCLUDEDIR LIBDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${pasta}}")
    set(CONJUNTO_${pasta} "${CMAKE_INSTALL_${pasta}}")
  else()
    set(CONJUNTO_${pasta} "\${prefix}/${CMAKE_INSTALL_${pasta}}")
  endif()
endforeach()
set(CONJUNTO_PREFIXO "@conjunto_prefixo@")
configure_file(${CMAKE_CURRENT_LIST_DIR}/conjunto.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/conjunto.pc.in @ONLY)
set(CONJUNTO_PC_RELOCAVEL "")
if(NOT IS_ABSOLUTE "${CONJUNTO_PKGCONFIGDIR}")
  file(RELATIVE_PATH subida /raiz/${CONJUNTO_PKGCONFIGDIR} /raiz)
  string(REGEX REPLACE "/$" "" subida "${subida}")
  set(CONJUNTO_PREFIXO "\${pcfiledir}/${subida}")
  set(CONJUNTO_PC_RELOCAVEL ${PROJECT_BINARY_DIR}/pkgconfig/relocavel/conjunto.pc)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/conjunto.pc.in ${CONJUNTO_PC_RELOCAVEL} @ONLY)
endif()
string(CONFIGURE [[
set(conjunto_pc "@CONJUNTO_PC_RELOCAVEL@")
if(conjunto_no_sistema OR NOT conjunto_pc)
  set(conjunto_pc "@PROJECT_BINARY_DIR@/pkgconfig/sistema/conjunto.pc")
  configure_file("@PROJECT_BINARY_DIR@/pkgconfig/conjunto.pc.in" "${conjunto_pc}" @ONLY)
endif()
file(INSTALL DESTINATION "${conjunto_libdir}/pkgconfig" TYPE FILE FILES "${conjunto_pc}")
]] codigo @ONLY)
install(CODE "${codigo}" COMPONENT dev)

include(${CMAKE_CURRENT_LIST_DIR}/manuais.cmake)
