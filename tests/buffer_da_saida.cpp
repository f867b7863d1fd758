// SPDX-License-Identifier: MIT
// Linked into a test build of the driver, to give its stdout the buffering
// of a terminal before the first write:
//   CONJUNTO_BUFFER=linha    stdout is line-buffered;
//   CONJUNTO_BUFFER=nenhum   stdout is unbuffered;
// without it, stdout keeps the buffering that stdio gives it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const bool ajustado = [] {
    const char *modo = std::getenv("CONJUNTO_BUFFER");
    if (modo == nullptr)
        return false;
    if (std::strcmp(modo, "linha") == 0)
        return std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ) == 0;
    if (std::strcmp(modo, "nenhum") == 0)
        return std::setvbuf(stdout, nullptr, _IONBF, 0) == 0;
    std::abort(); /* a mode that no test means */
}();

} // namespace
