// SPDX-License-Identifier: MIT
// libFuzzer target: the fuzzer's bytes are a sequence of operations, checked
// step by step against the model; any disagreement aborts.
#include "modelo.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho)
{
    const modelo::relatorio r = modelo::executa(dados, tamanho);
    if (!r.erro.empty()) {
        std::fprintf(stderr, "%s\n", r.erro.c_str());
        std::abort();
    }
    return 0;
}
