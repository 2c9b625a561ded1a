// The autoplay bot on the real executable, headless: its attempts, its report against the saved
// progress, the report's reproducibility, and the flags it refuses without --bot.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

using test_support::RunGame;
using test_support::RunResult;
using Json = nlohmann::json;

Json ReadJson(const std::filesystem::path& path) {
    auto text = engine::Files::ReadText(path);
    return text ? Json::parse(*text, nullptr, false) : Json();
}

// The summary lines the run printed, in order.
std::vector<std::string> SummaryLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("attempt ", 0) == 0) lines.push_back(line);
    return lines;
}

// A bot run of `attempts` from the data folder; the report goes into the folder too.
RunResult BotRun(const testing_support::TempDir& dir, unsigned seed, int attempts, const std::string& extra = "") {
    return RunGame("--headless --bot --seed " + std::to_string(seed) + " --date 2026-03-10 --attempts " +
                   std::to_string(attempts) + " --data-dir " + dir.Path().string() + " --report " +
                   (dir.Path() / "report.json").string() + " " + extra);
}

TEST(BotRun, FromAFreshFolderItPlaysTheOnboardingAndOnToLevelTenAndTheSaveAgrees) {
    testing_support::TempDir dir;
    const int attempts = 20;
    const RunResult run = BotRun(dir, 21, attempts);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Json report = ReadJson(dir.Path() / "report.json");
    ASSERT_TRUE(report.is_object()) << run.output;
    const Json& list = report["attempts"];
    ASSERT_EQ(list.size(), static_cast<size_t>(attempts));
    // One summary line per attempt, printed as it went.
    const auto lines = SummaryLines(run.output);
    ASSERT_EQ(lines.size(), static_cast<size_t>(attempts)) << run.output;
    EXPECT_EQ(lines[0].rfind("attempt 1: level 1 onboarding", 0), 0u) << lines[0];

    // A new player's first attempt is the onboarding level; the levels then climb one by one.
    EXPECT_EQ(list[0]["levelKind"], "onboarding");
    EXPECT_EQ(list[0]["result"], "passed");
    int level = 1, passed = 0, restarts = 0, deaths = 0, coins = 0, highest = 0;
    for (const Json& a : list) {
        SCOPED_TRACE(a.dump());
        EXPECT_EQ(a["level"], level);
        highest = std::max(highest, a["level"].get<int>());
        const bool advances = a["levelKind"] != "onboarding" && a["levelKind"] != "bonus" && a["levelKind"] != "dragon";
        if (a["result"] == "passed") {
            ++passed;
            if (advances) ++level;
        } else {
            EXPECT_EQ(a["result"], "died");
            EXPECT_GE(a["deaths"].get<int>(), 1);
        }
        for (const Json& b : a["buttonsPressed"]) restarts += b == "RestartButton";
        deaths += a["deaths"].get<int>();
        coins += a["coinsGained"].get<int>();
        EXPECT_GT(a["gameSeconds"].get<double>(), 0.0);
    }
    EXPECT_GE(highest, 10) << "levels up to 10 were played";
    EXPECT_EQ(report["totals"]["passed"], passed);
    EXPECT_EQ(report["totals"]["attempts"], attempts);

    const Json saved = ReadJson(dir.Path() / "data" / "USER_DATA.json");
    EXPECT_EQ(saved["level"], level);
    EXPECT_EQ(saved["money"], coins);
    EXPECT_EQ(saved["gamesPlayed"], passed + restarts);  // every passed level, and every try again
    EXPECT_EQ(saved["session"], attempts);               // every start of play
    EXPECT_EQ(saved["diedTimes"], deaths);
}

TEST(BotRun, TheSameSeedGivesTheSameReportByteForByteAndAnotherSeedAnother) {
    testing_support::TempDir a, b, c;
    for (auto* d : {&a, &b}) ASSERT_EQ(BotRun(*d, 5, 4).exitCode, 0);
    ASSERT_EQ(BotRun(c, 6, 4).exitCode, 0);
    const auto ra = engine::Files::ReadText(a.Path() / "report.json");
    const auto rb = engine::Files::ReadText(b.Path() / "report.json");
    const auto rc = engine::Files::ReadText(c.Path() / "report.json");
    ASSERT_TRUE(ra && rb && rc);
    EXPECT_EQ(*ra, *rb);
    EXPECT_NE(*ra, *rc);
    // The saved progress of the two equal runs is equal too.
    EXPECT_EQ(engine::Files::ReadText(a.Path() / "data" / "USER_DATA.json"),
              engine::Files::ReadText(b.Path() / "data" / "USER_DATA.json"));
}

TEST(BotRun, AttemptsAndReportsNeedTheBot) {
    testing_support::TempDir dir;
    struct Case {
        std::string args;
        std::string says;
    } cases[] = {
        {"--headless --attempts 3", "--attempts needs --bot"},
        {"--headless --report " + (dir.Path() / "r.json").string(), "--report needs --bot"},
        {"--headless --bot --attempts 0", "--attempts wants a whole number"},
    };
    for (const Case& c : cases) {
        const RunResult run = RunGame(c.args + " --data-dir " + dir.Path().string());
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
    }
    EXPECT_FALSE(engine::Files::ReadText(dir.Path() / "r.json"));
}

}  // namespace
