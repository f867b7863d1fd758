# SPDX-License-Identifier: MIT
# Writes SAIDA, a header of the library's named sizes as it defines them in
# FONTE (those written in decimal: the hexadecimal ones are not sizes), so
# that the tests that go to both sides of each follow it.
file(STRINGS ${FONTE} linhas
     REGEX "^constexpr [a-z:_0-9 ]+ [A-Z_]+ = [0-9]+U?L*;")
set(texto "// Generated from lib_conjunto.cpp: its named sizes.\n#pragma once\n\nnamespace biblioteca {\n")
foreach(linha IN LISTS linhas)
  string(REGEX REPLACE "^constexpr [a-z:_0-9 ]+ ([A-Z_]+) = ([0-9]+)U?L*;.*" "\\1;\\2" par "${linha}")
  list(GET par 0 nome)
  list(GET par 1 valor)
  string(APPEND texto "constexpr long long ${nome} = ${valor}LL;\n")
endforeach()
string(APPEND texto "} // namespace biblioteca\n")
file(WRITE ${SAIDA}.novo "${texto}")
file(COPY_FILE ${SAIDA}.novo ${SAIDA} ONLY_IF_DIFFERENT)
file(REMOVE ${SAIDA}.novo)
