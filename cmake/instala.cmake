# SPDX-License-Identifier: MIT
# Install rules: the header, the archive, the driver, a CMake package
# (find_package(conjunto CONFIG)) and a pkg-config module.
include(CMakePackageConfigHelpers)

set(CONJUNTO_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/conjunto)

install(TARGETS conjunto EXPORT conjuntoTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${PROJECT_SOURCE_DIR}/lib_conjunto.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS testa_conjunto RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT conjuntoTargets NAMESPACE conjunto:: DESTINATION ${CONJUNTO_CMAKEDIR})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/conjuntoConfig.cmake.in
  ${PROJECT_BINARY_DIR}/conjuntoConfig.cmake INSTALL_DESTINATION ${CONJUNTO_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/conjuntoConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/conjuntoConfig.cmake
              ${PROJECT_BINARY_DIR}/conjuntoConfigVersion.cmake
        DESTINATION ${CONJUNTO_CMAKEDIR})

# The .pc file holds full paths, so it is written at install time, when the
# prefix given to `cmake --install --prefix` is known.
install(CODE "
  set(CONJUNTO_PREFIXO \"\${CMAKE_INSTALL_PREFIX}\")
  set(CONJUNTO_INCLUDEDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_INCLUDEDIR}\")
  set(CONJUNTO_LIBDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}\")
  set(PROJECT_DESCRIPTION \"${PROJECT_DESCRIPTION}\")
  set(PROJECT_VERSION \"${PROJECT_VERSION}\")
  configure_file(\"${CMAKE_CURRENT_LIST_DIR}/conjunto.pc.in\"
                 \"${PROJECT_BINARY_DIR}/conjunto.pc\" @ONLY)
  file(INSTALL \"${PROJECT_BINARY_DIR}/conjunto.pc\"
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig\")
")
