# SPDX-License-Identifier: MIT
# Run by cpack once the packages are made: each .deb is unpacked and built
# again with what cpack 3.25 cannot write. The library packages are marked
# "Multi-Arch: same", so that those of several architectures install side by
# side; the postinst and postrm that call ldconfig are dropped, since the
# ldconfig trigger does that work (and a package with a postrm stays in state
# "rc" after its removal); the control file loses the blank line that cpack
# ends it with, which would start a second entry. Every file, the control
# files too, is dated CPACK_CONJUNTO_DATA_DA_FONTE (cmake/data_da_fonte.cmake),
# and so is the archive, so that the same sources give the same packages. The
# files' contents do not change.
find_program(DPKG_DEB dpkg-deb REQUIRED)
find_program(CONJUNTO_TOUCH touch REQUIRED)
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_CONJUNTO_DATA_DA_FONTE})
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(arvore ${deb}.arvore)
  file(REMOVE_RECURSE ${arvore})
  execute_process(COMMAND ${DPKG_DEB} -R ${deb} ${arvore} COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE ${arvore}/DEBIAN/postinst ${arvore}/DEBIAN/postrm)
  file(READ ${arvore}/DEBIAN/control controle)
  if(NOT controle MATCHES "(^|\n)Package: ([^\n]+)")
    message(FATAL_ERROR "${deb}: no Package field")
  endif()
  list(FIND CPACK_CONJUNTO_MULTIARCH_SAME "${CMAKE_MATCH_2}" posicao)
  string(STRIP "${controle}" controle)
  if(posicao GREATER -1 AND NOT controle MATCHES "\nMulti-Arch:")
    string(APPEND controle "\nMulti-Arch: same")
  endif()
  file(WRITE ${arvore}/DEBIAN/control "${controle}\n")
  file(GLOB_RECURSE arquivos LIST_DIRECTORIES true ${arvore}/*)
  execute_process(COMMAND ${CONJUNTO_TOUCH} --no-dereference --date=@${CPACK_CONJUNTO_DATA_DA_FONTE}
                          ${arvore} ${arquivos} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${DPKG_DEB} --root-owner-group --build ${arvore} ${deb}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${arvore})
endforeach()
