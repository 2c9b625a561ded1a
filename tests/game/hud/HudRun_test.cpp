// The real executable, headless, with its interface dump: the main screen of a returning player
// at level 5 offers the settings button; the same start with the bot playing shows the level bar
// with "5" and "6" and no settings button. No audio file ships.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

struct Dump {
    std::vector<std::string> labels;   // texts of visible labels
    std::vector<std::string> buttons;  // names of visible buttons
    bool HasLabel(const std::string& text, const std::string& pathPart) const {
        for (const auto& l : labels)
            if (l == pathPart + "|" + text) return true;
        return false;
    }
};

Dump RunWithDump(const std::string& extra) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "data");
    std::ofstream(dir.Path() / "data" / "USER_DATA.json") << R"({"dataVersion": 8, "level": 5, "onBoardingPassed": true})";
    const auto dump = dir.Path() / "U.json";
    const auto r = test_support::RunGame("--headless --frames 300 --data-dir " + dir.Str() + " --ui-dump " + dump.string() + extra);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dump);
    const nlohmann::json ui = nlohmann::json::parse(in, nullptr, false);
    Dump out;
    for (const auto& l : ui.value("labels", nlohmann::json::array())) {
        const std::string path = l.value("path", "");
        out.labels.push_back((path.find("LevelProgress") != std::string::npos ? "bar" : "other") + std::string("|") +
                             l.value("text", ""));
    }
    for (const auto& b : ui.value("buttons", nlohmann::json::array())) out.buttons.push_back(b.value("name", ""));
    return out;
}

bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(HudRun, TheMainScreenOffersSettingsAndPlayShowsTheLevelBarInstead) {
    const Dump main = RunWithDump("");
    EXPECT_TRUE(Has(main.buttons, "SettingsButton"));
    EXPECT_FALSE(main.HasLabel("5", "bar"));  // the main screen's own zone strip stands in for the bar

    const Dump play = RunWithDump(" --bot");
    EXPECT_TRUE(play.HasLabel("5", "bar"));
    EXPECT_TRUE(play.HasLabel("6", "bar"));
    EXPECT_FALSE(Has(play.buttons, "SettingsButton"));
}

TEST(HudRun, NoAudioFileShips) {
    const std::filesystem::path root = BACKSWING_SOURCE_DIR;
    int patches = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "content")) {
        const std::string ext = entry.path().extension().string();
        EXPECT_TRUE(ext != ".wav" && ext != ".ogg" && ext != ".mp3" && ext != ".flac") << entry.path();
        patches += entry.path().parent_path().filename() == "audio" && ext == ".json" ? 1 : 0;
    }
    EXPECT_GT(patches, 30);
}

}  // namespace
