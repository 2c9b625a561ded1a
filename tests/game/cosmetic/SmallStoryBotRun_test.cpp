// The real executable, headless, with the autoplay bot: fifty attempts in the "SmallStory" cohort
// from two empty folders give the same report and the same saved progress, the counter hit's
// tutorial moved on (the bot strikes marked balls back), and the log has no error line but the
// remote settings' note.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SmallStoryBotRun, FiftyAttemptsFromTwoEmptyFoldersAgreeByteForByte) {
    testing_support::TempDir a, b;
    for (const auto* dir : {&a, &b}) {
        const auto r = test_support::RunGame("--headless --bot --cohort SmallStory --seed 11 --attempts 50 --data-dir " +
                                             dir->Str() + " --report " + (dir->Path() / "R.json").string());
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }
    const std::string reportA = Read(a.Path() / "R.json");
    const std::string saveA = Read(a.Path() / "data" / "USER_DATA.json");
    ASSERT_FALSE(reportA.empty());
    EXPECT_EQ(reportA, Read(b.Path() / "R.json"));
    EXPECT_EQ(saveA, Read(b.Path() / "data" / "USER_DATA.json"));
    const auto report = nlohmann::json::parse(reportA);
    EXPECT_EQ(report["totals"]["attempts"], 50);
    const auto save = nlohmann::json::parse(saveA);
    EXPECT_GT(save["counterHitOnBoardingStage"].get<int>(), 1);
    std::istringstream log(Read(a.Path() / "backswing.log"));
    for (std::string line; std::getline(log, line);)
        if (line.find("[Error]") != std::string::npos) {
            EXPECT_NE(line.find("trying to get remote values"), std::string::npos) << line;
        }
}

}  // namespace
