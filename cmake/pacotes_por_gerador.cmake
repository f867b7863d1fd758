# SPDX-License-Identifier: MIT
# Read by cpack for each generator: the Debian packages take their synopsis
# from their own descriptions.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
endif()
