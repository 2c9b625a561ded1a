#pragma once
// Runs the built game executable (BACKSWING_EXE) as a child process and collects what it printed.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace test_support {

struct RunResult {
    int exitCode = -1;
    std::string output;
};

// Runs the game with args; env holds NAME=value assignments for that run only.
inline RunResult RunGame(const std::string& args, const std::string& env = "", const std::string& exe = BACKSWING_EXE) {
    const std::string cmd = "env " + env + " " + exe + " " + args + " 2>&1";
    RunResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) r.output += buf.data();
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace test_support
