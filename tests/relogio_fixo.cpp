// SPDX-License-Identifier: MIT
// Linked with -Wl,--wrap=time into a test build of the driver:
//   CONJUNTO_TEMPO=T   time() returns T, so that every run seeds rand alike;
// without it, time() is the real clock.
#include <cstdlib>
#include <ctime>

extern "C" std::time_t __real_time(std::time_t *t);

extern "C" std::time_t __wrap_time(std::time_t *t)
{
    const char *fixo = std::getenv("CONJUNTO_TEMPO");
    if (fixo == nullptr)
        return __real_time(t);
    auto agora = static_cast<std::time_t>(std::strtoll(fixo, nullptr, 10));
    if (t != nullptr)
        *t = agora;
    return agora;
}
