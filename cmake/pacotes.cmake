# SPDX-License-Identifier: MIT
# Packages, made by cpack from the install components: a .tar.gz of the whole
# install, and, from a shared build, Debian packages split as Debian splits a
# library: libconjunto1 (the shared object), libconjunto-dev (header, archive,
# .so link, pkg-config and CMake files) and testa-conjunto (the driver).
set(CPACK_PACKAGE_NAME conjunto)
set(CPACK_PACKAGE_VENDOR "The lib_conjunto authors")
# The maintainer of the Debian packages; a packager gives their own address.
set(CPACK_PACKAGE_CONTACT "The lib_conjunto authors <lib_conjunto@example.org>"
    CACHE STRING "Maintainer of the packages, as Name <address>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR TGZ)
set(CPACK_SOURCE_GENERATOR "")

# The whole install carries the licence, the README, the changelog and the
# example; each Debian package carries a copyright file of the licence
# instead, with a Debian changelog beside it, and the -dev package the rest.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
              ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT documentos)
# Every example of examples/ (the tests build and run each from the install).
file(GLOB exemplos CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*.c)
install(FILES ${exemplos} DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples COMPONENT documentos)

if(NOT BUILD_SHARED_LIBS)
  include(CPack)
  return()
endif()

list(APPEND CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
set(CPACK_COMPONENTS_ALL runtime dev)
if(CONJUNTO_DRIVER)
  list(APPEND CPACK_COMPONENTS_ALL driver)
endif()
# The one source package that the three come from, named as their
# changelog.Debian names it.
set(CPACK_DEBIAN_PACKAGE_SOURCE ${CPACK_PACKAGE_NAME})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The project's page, for the Homepage field; a packager gives it, as the
# maintainer's address.
set(CONJUNTO_PAGINA "" CACHE STRING "Home page of the project, for the packages' Homepage field")
if(CONJUNTO_PAGINA)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CONJUNTO_PAGINA}")
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The driver needs libconjunto.so.1, which only the build tree holds yet.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR})
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libconjunto${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
# dpkg runs ldconfig once for all the packages of a run that activate it
# (cpack's own postinst and postrm that call it are taken out afterwards, by
# cmake/acabamento_deb.cmake).
file(WRITE ${PROJECT_BINARY_DIR}/debian/triggers "activate-noawait ldconfig\n")
# The symbols file: each operation of the header with the release that
# brought it, the first that CHANGELOG.md names it in (cmake/simbolos_debian.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/simbolos_debian.cmake)
conjunto_simbolos_debian(${PROJECT_SOURCE_DIR}/lib_conjunto.h ${PROJECT_SOURCE_DIR}/CHANGELOG.md simbolos)
file(WRITE ${PROJECT_BINARY_DIR}/debian/symbols "${simbolos}")
# The shlibs file, for the tools that do not read symbols files: a program
# linked against libconjunto.so.1 needs this release's library or a later
# one, the upstream release alone (cpack's own would name the Debian
# revision, which no program needs). The driver depends on it the same way.
set(CONJUNTO_DEPENDENCIA_DA_BIBLIOTECA
    "${CPACK_DEBIAN_RUNTIME_PACKAGE_NAME} (>= ${PROJECT_VERSION})")
file(WRITE ${PROJECT_BINARY_DIR}/debian/shlibs
     "libconjunto ${PROJECT_VERSION_MAJOR} ${CONJUNTO_DEPENDENCIA_DA_BIBLIOTECA}\n")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian/triggers
    ${PROJECT_BINARY_DIR}/debian/symbols ${PROJECT_BINARY_DIR}/debian/shlibs)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "finite sets of integers - shared library
A library for C and C++ of finite sets of int: distinct values kept in
insertion order in an array of fixed capacity, with membership, removal,
copies, sorted printing, union, intersection, difference, an iterator and
random subsets.
.
This package holds the shared library.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libconjunto-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEV_DEPENDS runtime)
set(CPACK_DEBIAN_DEV_DESCRIPTION "finite sets of integers - development files
A library for C and C++ of finite sets of int: distinct values kept in
insertion order in an array of fixed capacity.
.
This package holds the header, the static library, the pkg-config module
and the CMake package.")

set(CPACK_DEBIAN_DRIVER_PACKAGE_NAME testa-conjunto)
set(CPACK_DEBIAN_DRIVER_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_DRIVER_PACKAGE_DEPENDS "${CONJUNTO_DEPENDENCIA_DA_BIBLIOTECA}")
set(CPACK_DEBIAN_DRIVER_DESCRIPTION "scripted test of the conjunto library
testa_conjunto runs a fixed script of tests on the sets of libconjunto and
prints a transcript in Portuguese, with what each line should show.")

# The copyright file of each Debian package, in Debian's machine-readable
# format: the one licence, MIT (Expat, as Debian names it), over every file,
# its text from LICENSE after the title and the copyright line.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licenca)
if(NOT licenca MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.+)$")
  message(FATAL_ERROR "LICENSE does not begin with its title and its copyright line")
endif()
set(direitos "${CMAKE_MATCH_1}")
# The notice's lines each indented one space, an empty line written " .".
string(STRIP "${CMAKE_MATCH_2}" texto)
string(REPLACE "\n\n" "\n.\n" texto "${texto}")
string(REPLACE "\n" "\n " texto "${texto}")
set(texto " ${texto}\n")
set(fonte_do_pacote "")
if(CONJUNTO_PAGINA)
  set(fonte_do_pacote "Source: ${CONJUNTO_PAGINA}\n")
endif()
file(WRITE ${PROJECT_BINARY_DIR}/debian/copyright
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: lib_conjunto\n"
     "Upstream-Contact: ${CPACK_PACKAGE_CONTACT}\n"
     "${fonte_do_pacote}"
     "\n"
     "Files: *\n"
     "Copyright: ${direitos}\n"
     "License: Expat\n"
     "${texto}")

# Debian wants each package's copyright file and changelog in its own doc
# folder; they stay out of a plain install and the tarball, and so do the
# -dev package's README, upstream changelog and example.
find_program(CONJUNTO_GZIP gzip REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/data_da_fonte.cmake)
conjunto_data_da_fonte(CONJUNTO_DATA_DA_FONTE)
# string(TIMESTAMP) gives the time of SOURCE_DATE_EPOCH where that is set.
set(ENV{SOURCE_DATE_EPOCH} ${CONJUNTO_DATA_DA_FONTE})
string(TIMESTAMP data_do_pacote "%a, %d %b %Y %H:%M:%S +0000" UTC)
foreach(componente IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${componente} maiusculo)
  set(pacote ${CPACK_DEBIAN_${maiusculo}_PACKAGE_NAME})
  set(pasta ${PROJECT_BINARY_DIR}/debian/${pacote})
  file(MAKE_DIRECTORY ${pasta})
  file(WRITE ${pasta}/changelog.Debian
       "${CPACK_DEBIAN_PACKAGE_SOURCE} (${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}) unstable; urgency=medium\n\n"
       "  * Release ${PROJECT_VERSION}: see CHANGELOG.md in the sources.\n\n"
       " -- ${CPACK_PACKAGE_CONTACT}  ${data_do_pacote}\n")
  execute_process(COMMAND ${CONJUNTO_GZIP} -9nf ${pasta}/changelog.Debian COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${pasta}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${pacote}
          COMPONENT ${componente} EXCLUDE_FROM_ALL)
  install(FILES ${PROJECT_BINARY_DIR}/debian/copyright
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${pacote} COMPONENT ${componente}
          EXCLUDE_FROM_ALL)
endforeach()
# Debian's policy has a changelog compressed, and any other document over
# 4 KB (the copyright file and the examples apart), by gzip -9n.
set(doc_dev ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_DEV_PACKAGE_NAME})
configure_file(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_BINARY_DIR}/debian/changelog COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/README.md ${PROJECT_BINARY_DIR}/debian/README.md COPYONLY)
execute_process(COMMAND ${CONJUNTO_GZIP} -9nf ${PROJECT_BINARY_DIR}/debian/changelog
                        ${PROJECT_BINARY_DIR}/debian/README.md
                COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${PROJECT_BINARY_DIR}/debian/README.md.gz ${PROJECT_BINARY_DIR}/debian/changelog.gz
        DESTINATION ${doc_dev} COMPONENT dev EXCLUDE_FROM_ALL)
install(FILES ${exemplos} DESTINATION ${doc_dev}/examples COMPONENT dev EXCLUDE_FROM_ALL)

# cpack 3.25 writes no Multi-Arch field and gives a package with a shared
# library a postinst and a postrm that call ldconfig; each .deb is finished
# once made.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/acabamento_deb.cmake)
set(CPACK_CONJUNTO_DATA_DA_FONTE ${CONJUNTO_DATA_DA_FONTE})
set(CPACK_CONJUNTO_MULTIARCH_SAME ${CPACK_DEBIAN_RUNTIME_PACKAGE_NAME} ${CPACK_DEBIAN_DEV_PACKAGE_NAME})

# Each Debian package's synopsis is the first line of its own description,
# not the project's summary.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/pacotes_por_gerador.cmake)
include(CPack)
