#pragma once
// Starts the real backswing executable (built beside the tests) and collects what it prints.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace test_support {

struct RunResult {
    int exitCode = -1;
    std::string output;
};

// Runs the game executable with args; env holds NAME=value assignments for that run. Windowed runs
// turn the leak checker of sanitizer builds off (Mesa keeps allocations until exit).
inline RunResult RunGame(const std::string& args, const std::string& env = "") {
    std::string cmd = env + " " + std::string(BACKSWING_EXE) + " " + args + " 2>&1";
    RunResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) r.output += buf.data();
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace test_support
