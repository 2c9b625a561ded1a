// The real executable, headless: the camera's position lines reach backswing.log as play starts.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

int CountLines(const std::string& text, const std::string& start) {
    int n = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) n += line.find(start) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace

TEST(CameraRun, AHeadlessRunLogsTheCamerasPositionLinesFromThePlayTapOn) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "data");
    std::ofstream(dir.Path() / "data" / "USER_DATA.json") << R"({"dataVersion": 8, "level": 3, "onBoardingPassed": true})";
    auto run = [&](int frames, const std::string& replay) {
        std::filesystem::remove(dir.Path() / "backswing.log");
        const auto r = test_support::RunGame("--headless --seed 1 --size 540x960 --frames " + std::to_string(frames) +
                                             " --data-dir " + dir.Str() + replay);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::ifstream in(dir.Path() / "backswing.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };

    // Untouched, the camera waits at the start screen: no tween, no line.
    const std::string idle = run(200, " --ui-dump " + (dir.Path() / "ui.json").string());
    ASSERT_FALSE(idle.empty()) << "no backswing.log";
    EXPECT_EQ(CountLines(idle, "CAMERA ChangePosition to: "), 0) << idle;

    // The play control where the interface dump puts it, tapped once the main screen is up.
    float px = -1.0f, py = -1.0f;
    {
        std::ifstream in(dir.Path() / "ui.json");
        const nlohmann::json ui = nlohmann::json::parse(in, nullptr, false);
        for (const auto& b : ui.value("buttons", nlohmann::json::array()))
            if (b.value("name", "") == "PlayButton") {
                const auto& r = b.at("rect");
                px = r.at("x").get<float>() + r.at("w").get<float>() / 2;
                py = r.at("y").get<float>() + r.at("h").get<float>() / 2;
            }
    }
    ASSERT_GE(px, 0.0f) << "no play control in the main screen's interface dump";
    const auto script = dir.Path() / "tap.jsonl";
    std::ofstream(script) << R"({"frame": 150, "kind": "down", "x": )" << px << R"(, "y": )" << py << "}\n"
                          << R"({"frame": 151, "kind": "up", "x": )" << px << R"(, "y": )" << py << "}\n";

    // The tap on play glides it into the play pose behind the batter, whose root stands at the origin.
    const std::string played = run(220, " --replay-input " + script.string());
    EXPECT_EQ(CountLines(played, "CAMERA ChangePosition to: "), 1) << played;
    // The line names the target: the play pose, an offset behind (z < 0) and above the batter.
    const auto at = played.find("CAMERA ChangePosition to: (");
    ASSERT_NE(at, std::string::npos) << played;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    ASSERT_EQ(std::sscanf(played.c_str() + at, "CAMERA ChangePosition to: (%f, %f, %f)", &x, &y, &z), 3) << played;
    EXPECT_GT(y, 1.0f);
    EXPECT_LT(z, 0.0f);
}
