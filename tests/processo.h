/* SPDX-License-Identifier: MIT */
// Runs a program and collects what it wrote and how it ended.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct execucao {
    bool normal;       // ended through exit, not by a signal
    int status;        // its exit status, when normal
    std::string saida; // standard output
    std::string erros; // standard error
};

// Runs programa with no arguments and the environment of this process, with
// the variables of extra added or replaced; its standard output goes to a regular file, saida_em if
// given.
execucao executa(const std::string &programa,
                 const std::vector<std::pair<std::string, std::string>> &extra = {},
                 const std::string &saida_em = "");

// A new empty file of this process's own in /tmp, for what a run writes; the
// caller removes it.
std::string arquivo_temporario();

// The setting for a run that ends at a failed check, which by design leaves
// its sets to the system: AddressSanitizer is not to report them as leaks.
std::pair<std::string, std::string> sem_deteccao_de_vazamentos();
