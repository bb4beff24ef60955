// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/startup.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <stdexcept>

// Runs a program as a child process and takes its figures from what comes back. One path spawns it
// with a start time in its environment and parses first-paint time and peak memory from a pipe,
// throwing on failure; the other runs it under callgrind through a shell and picks out the
// instruction count, or gives -1. A temporary copy of the program and a median complete the set.
extern char** environ;

namespace {

// CLOCK_MONOTONIC counts from the same point in each process on the machine, so a child can set
// its own reading against this one.
long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

}  // namespace

Startup measureStartup(const std::string& program, const std::string& argument) {
    int out[2];
    if (pipe(out) != 0) {
        throw std::runtime_error("no pipe");
    }
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // Inherited values are dropped, or the child would get the same name twice.
        if (entry.rfind("QT_QPA_PLATFORM=", 0) != 0 &&
            entry.rfind("HALVORY_STARTUP_PROBE=", 0) != 0) {
            env.push_back(entry);
        }
    }
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    // An empty slot kept for the start time, filled in last. From here env must not grow, since
    // envp will point into its strings.
    const std::size_t probe = env.size();
    env.emplace_back();
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (std::string& entry : env) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(program.c_str()),
                    argument.empty() ? nullptr : const_cast<char*>(argument.c_str()), nullptr};

    // Read just before the spawn, so that preparing the environment is not counted. The assignment
    // may move the string's buffer, hence the fresh pointer in envp.
    env[probe] = "HALVORY_STARTUP_PROBE=" + std::to_string(monotonicNs());
    envp[probe] = env[probe].data();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While the parent still holds a write end, the read below would never reach the end of the
    // output.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        throw std::runtime_error("cannot start " + program);
    }

    std::string text;
    char buffer[256];
    ssize_t got = 0;
    // Drained before the wait: a child blocked on a full pipe would never exit.
    while ((got = read(out[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    long long ns = -1;
    long kib = -1;
    const auto at = text.find("first-paint-ns ");
    if (at == std::string::npos ||
        std::sscanf(text.c_str() + at, "first-paint-ns %lld peak-kib %ld", &ns, &kib) != 2 ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(program + " did not report its first paint");
    }
    // The child's own peak, read by itself: a spawned process's rusage also counts the memory
    // of the parent it was cloned from.
    return {static_cast<double>(ns) / 1e6, static_cast<double>(kib) / 1024.0};
}

long long countInstructions(const std::string& program) {
    // The order of the redirections matters: stderr, where valgrind reports, goes to the pipe
    // first, and only then is stdout discarded.
    const std::string command =
        "HALVORY_STARTUP_PROBE=1 QT_QPA_PLATFORM=offscreen "
        "valgrind --tool=callgrind --callgrind-out-file=/dev/null '" +
        program + "' 2>&1 >/dev/null";
    std::FILE* output = popen(command.c_str(), "r");
    if (output == nullptr) {
        return -1;
    }
    long long collected = -1;
    char line[512];
    while (std::fgets(line, sizeof line, output) != nullptr) {
        // The marker is 12 characters long, so "Collected : 4500" yields 4500.
        const char* at = std::strstr(line, "Collected : ");
        if (at != nullptr) {
            collected = std::strtoll(at + 12, nullptr, 10);
        }
    }
    pclose(output);
    return collected;
}

std::string freshCopy(const std::string& program) {
    namespace fs = std::filesystem;
    // Never destroyed, so that the clean-up at exit can still read it.
    static const fs::path* const folder = [] {
        std::string pattern = (fs::temp_directory_path() / "halvory-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("no folder for the programs' copies");
        }
        auto* made = new fs::path(pattern);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(*folder, ignored);
        });
        return made;
    }();
    const fs::path copy = *folder / fs::path(program).filename();
    // A later copy with the same file name replaces the earlier one.
    fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
    return copy.string();
}

// Sorts its own copy and needs at least one value: 4, 1, 3, 2 give (2 + 3) / 2 = 2.5.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
