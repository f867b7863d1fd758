# SPDX-License-Identifier: MIT
# Writes SAIDA, a header of the library's named constants as it defines them
# in FONTE, so that the tests that go to both sides of each size, or lay out a
# table as the library does, follow it: those written in decimal, or as a sum
# or product of numbers and constants named before them, as long long, those
# written in hexadecimal (the hash's constant, the free slot's value) as
# unsigned long long.
set(numero "(0x[0-9A-Fa-f]+|[0-9]+|[A-Z_0-9 *+-]*[A-Z][A-Z_0-9 *+-]*)U?L*")
file(STRINGS ${FONTE} linhas REGEX "^constexpr [a-z:_0-9 ]+ [A-Z_]+ = ${numero};")
set(texto "// Generated from lib_conjunto.cpp: its named constants.\n#pragma once\n\nnamespace biblioteca {\n")
foreach(linha IN LISTS linhas)
  string(REGEX REPLACE "^constexpr [a-z:_0-9 ]+ ([A-Z_]+) = ${numero};.*" "\\1;\\2" par "${linha}")
  list(GET par 0 nome)
  list(GET par 1 valor)
  if(valor MATCHES "^0x")
    string(APPEND texto "constexpr unsigned long long ${nome} = ${valor}ULL;\n")
  elseif(valor MATCHES "^[0-9]+$")
    string(APPEND texto "constexpr long long ${nome} = ${valor}LL;\n")
  else()
    string(APPEND texto "constexpr long long ${nome} = ${valor};\n")
  endif()
endforeach()
string(APPEND texto "} // namespace biblioteca\n")
file(WRITE ${SAIDA}.novo "${texto}")
file(COPY_FILE ${SAIDA}.novo ${SAIDA} ONLY_IF_DIFFERENT)
file(REMOVE ${SAIDA}.novo)
