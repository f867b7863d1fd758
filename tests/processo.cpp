// SPDX-License-Identifier: MIT
#include "processo.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs a child program with /dev/null as its input and its two outputs sent to files, waits for
// it, and returns the text and the exit status. executa builds the environment, spawns the child,
// and reads the files only after the wait, when the output is complete. It removes the files it
// made itself.
std::string arquivo_temporario()
{
    char nome[] = "/tmp/conjunto_XXXXXX";
    int fd = mkstemp(nome);
    if (fd >= 0)
        close(fd);
    return nome;
}

namespace {

// The contents of a regular file; nothing for a device such as /dev/full.
std::string le(const std::string &caminho)
{
    // A device such as /dev/full yields zeros without end, so reading one would never finish.
    struct stat info = {};
    if (stat(caminho.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return "";
    std::ifstream f(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

} // namespace

execucao executa(const std::string &programa,
                 const std::vector<std::pair<std::string, std::string>> &extra,
                 const std::string &saida_em)
{
    std::string saida = saida_em.empty() ? arquivo_temporario() : saida_em;
    std::string erros = arquivo_temporario();

    std::vector<std::string> ambiente;
    for (char **e = environ; *e != nullptr; e++) {
        bool substituida = false;
        // rfind with position 0 tests for a prefix. The "=" keeps a setting for AB from also
        // replacing ABC.
        for (const auto &par : extra)
            substituida = substituida || std::string(*e).rfind(par.first + "=", 0) == 0;
        if (!substituida)
            ambiente.emplace_back(*e);
    }
    for (const auto &[nome, valor] : extra) {
        ambiente.push_back(nome + "=");
        ambiente.back() += valor;
    }
    // These pointers lead into the strings of ambiente, which must not change or go away until the
    // spawn has returned.
    std::vector<char *> envp;
    envp.reserve(ambiente.size() + 1);
    std::transform(ambiente.begin(), ambiente.end(), std::back_inserter(envp),
                   [](std::string &e) { return e.data(); });
    envp.push_back(nullptr);

    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_addopen(&acoes, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&acoes, STDOUT_FILENO, saida.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&acoes, STDERR_FILENO, erros.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string caminho = programa;
    char *argv[] = {caminho.data(), nullptr};
    pid_t pid = -1;
    int erro = posix_spawn(&pid, caminho.c_str(), &acoes, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&acoes);

    // This stays as the answer when the spawn fails or a signal ends the child. waitpid runs only
    // after a successful spawn, as pid means nothing otherwise.
    execucao r{false, -1, "", ""};
    int estado = 0;
    if (erro == 0 && waitpid(pid, &estado, 0) == pid && WIFEXITED(estado)) {
        r.normal = true;
        r.status = WEXITSTATUS(estado);
    }
    r.saida = le(saida);
    r.erros = le(erros);
    // A file named by the caller is left in place.
    if (saida_em.empty())
        std::remove(saida.c_str());
    std::remove(erros.c_str());
    return r;
}

std::pair<std::string, std::string> sem_deteccao_de_vazamentos()
{
    const char *atual = std::getenv("ASAN_OPTIONS");
    // Appending keeps the options already set: "a=1" becomes "a=1:detect_leaks=0".
    return {"ASAN_OPTIONS", std::string(atual != nullptr ? atual : "") + ":detect_leaks=0"};
}
