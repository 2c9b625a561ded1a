#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>

#include "engine/platform/Files.h"
#include "tests/support/TempDir.h"

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;
};

RunResult Run(const std::string& args) {
    std::string cmd = std::string(BACKSWING_EXE) + " " + args + " 2>&1";
    RunResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) r.output += buf.data();
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The lines a run prints about the simulation itself (no start-up banner with paths or times).
std::string DemoLines(const std::string& output) {
    std::istringstream in(output);
    std::string line, out;
    while (std::getline(in, line))
        if (line.find("demo frame") != std::string::npos) out += line + "\n";
    return out;
}

}  // namespace

TEST(DemoRun, SameSeedGivesTheSameRunHeadless) {
    testing_support::TempDir d1, d2, d3;
    RunResult a = Run("--headless --scene demo --frames 300 --seed 5 --data-dir " + d1.Str());
    RunResult b = Run("--headless --scene demo --frames 300 --seed 5 --data-dir " + d2.Str());
    RunResult c = Run("--headless --scene demo --frames 300 --seed 6 --data-dir " + d3.Str());
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_EQ(b.exitCode, 0) << b.output;
    std::string la = DemoLines(a.output);
    EXPECT_EQ(std::count(la.begin(), la.end(), '\n'), 5) << la;  // a report every 60 frames
    EXPECT_EQ(la, DemoLines(b.output));
    EXPECT_NE(la, DemoLines(c.output));
    // The log file in the data folder has the same lines.
    auto log = engine::Files::ReadText((d1.Path() / "backswing.log").string());
    ASSERT_TRUE(log.has_value());
    EXPECT_EQ(DemoLines(*log), la);
}

TEST(DemoRun, BadArgumentsExitWithUsage) {
    RunResult r = Run("--frames nope");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("usage:"), std::string::npos);
    testing_support::TempDir dir;
    RunResult d = Run("--headless --frames 1 --date 2026-02-30 --data-dir " + dir.Str());
    EXPECT_EQ(d.exitCode, 2);
    EXPECT_NE(d.output.find("2026-02-30"), std::string::npos);
}
