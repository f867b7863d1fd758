# SPDX-License-Identifier: MIT
# Install rules, each file in a component that cmake/pacotes.cmake turns into
# a package: the shared library (runtime), the driver and its manual page
# (driver), and the header, the archive, a CMake package
# (find_package(conjunto CONFIG)), a pkg-config module and the library's
# manual pages (dev).
include(CMakePackageConfigHelpers)

set(CONJUNTO_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/conjunto)
set(CONJUNTO_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(TARGETS ${CONJUNTO_BIBLIOTECAS} conjunto_cabecalho EXPORT conjuntoTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
install(FILES ${PROJECT_SOURCE_DIR}/lib_conjunto.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        COMPONENT dev)
install(TARGETS testa_conjunto RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT driver)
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
# still works once moved; a library folder given as a full path stays one.
if(IS_ABSOLUTE "${CONJUNTO_PKGCONFIGDIR}")
  set(CONJUNTO_PREFIXO "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH subida /raiz/${CONJUNTO_PKGCONFIGDIR} /raiz)
  string(REGEX REPLACE "/$" "" subida "${subida}")
  set(CONJUNTO_PREFIXO "\${pcfiledir}/${subida}")
endif()
foreach(pasta INCLUDEDIR LIBDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${pasta}}")
    set(CONJUNTO_${pasta} "${CMAKE_INSTALL_${pasta}}")
  else()
    set(CONJUNTO_${pasta} "\${prefix}/${CMAKE_INSTALL_${pasta}}")
  endif()
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/conjunto.pc.in ${PROJECT_BINARY_DIR}/conjunto.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/conjunto.pc DESTINATION ${CONJUNTO_PKGCONFIGDIR} COMPONENT dev)

include(${CMAKE_CURRENT_LIST_DIR}/manuais.cmake)
