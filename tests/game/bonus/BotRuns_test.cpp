// The game played by its bot from saved progress, as a tester runs it: a boss level from a
// level-6 save, a bonus level from a level-4 save in the bonus-level group and, outside that
// group, no bonus level at all. The report, the saved progress and the analytics outbox agree.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

// Writes the smallest save these runs need. The stream is a temporary and closes at the end of its
// statement, so the file is complete before the game process opens it.
void WriteSave(const std::filesystem::path& folder, int level) {
    std::filesystem::create_directories(folder / "data");
    std::ofstream(folder / "data" / "USER_DATA.json")
        << "{\"dataVersion\": 8, \"level\": " << level << ", \"onBoardingPassed\": true}";
}

// Parsing throws on a missing or broken file, which fails the calling test.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// A line counts once however often it holds the text; a missing file gives 0.
int CountLines(const std::filesystem::path& file, const std::string& what) {
    std::ifstream in(file);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) n += line.find(what) != std::string::npos ? 1 : 0;
    return n;
}

struct BotRun {
    nlohmann::json report;
    int exitCode = -1;
};

// Runs the real game as its own process without a window or sound, keeping the save, the report
// and the outbox in the given folder. The report stays null if the game wrote none.
BotRun Play(const std::filesystem::path& folder, const std::string& args) {
    const std::filesystem::path report = folder / "R.json";
    const auto r = test_support::RunGame("--headless --bot " + args + " --data-dir " + folder.string() + " --report " +
                                             report.string(),
                                         "SDL_AUDIODRIVER=dummy");
    BotRun run;
    run.exitCode = r.exitCode;
    // Shows only the last 3000 characters: output of 5000 is cut from position 2000. The size test
    // keeps the unsigned subtraction from wrapping on shorter output.
    EXPECT_EQ(r.exitCode, 0) << r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000 : 0);
    if (std::filesystem::exists(report)) run.report = ReadJson(report);
    return run;
}

}  // namespace

TEST(BotRuns, FromALevelSixSaveTheBotFightsTheBossAndIsPaidItsBounty) {
    testing_support::TempDir first, eight;
    // The first pass alone: the saved progress right after it.
    WriteSave(first.Path(), 6);
    const BotRun one = Play(first.Path(), "--seed 11 --attempts 1");
    ASSERT_EQ(one.report["attempts"].size(), 1u);
    EXPECT_EQ(one.report["attempts"][0]["levelKind"], "boss");
    // The bot may lose, so the saved progress is checked only after a pass.
    if (one.report["attempts"][0]["result"] == "passed") {
        const nlohmann::json saved = ReadJson(first.Path() / "data" / "USER_DATA.json");
        EXPECT_EQ(saved.value("level", 0), 7);
        EXPECT_GE(saved.value("money", 0), 100) << "at least the smallest bounty";
    }

    // A second folder, so the progress of the first run does not carry over.
    WriteSave(eight.Path(), 6);
    const BotRun run = Play(eight.Path(), "--seed 11 --attempts 8");
    const auto& attempts = run.report["attempts"];
    ASSERT_EQ(attempts.size(), 8u);
    int passed = 0;
    for (const auto& a : attempts) {
        if (a["level"] == 6 || a["level"] == 11) {
            EXPECT_EQ(a["levelKind"], "boss") << "level " << a["level"];
        }
        passed += a["result"] == "passed" ? 1 : 0;
    }
    // Each passed attempt must have left exactly one completion line.
    EXPECT_EQ(CountLines(eight.Path() / "analytics-outbox.jsonl", "\"level_complete\""), passed);
    // Without a pass, the comparison above could hold as 0 == 0.
    EXPECT_GT(passed, 0);
}

TEST(BotRuns, FromALevelFourSaveTheBonusGroupPlaysOneBonusLevelThenTheLevelAsAnOrdinaryOne) {
    testing_support::TempDir bonus, other;
    WriteSave(bonus.Path(), 4);
    const BotRun run = Play(bonus.Path(), "--seed 12 --cohort BonusLevel --attempts 3");
    const auto& attempts = run.report["attempts"];
    ASSERT_EQ(attempts.size(), 3u);
    EXPECT_EQ(attempts[0]["levelKind"], "bonus");
    EXPECT_EQ(attempts[0]["level"], 4);
    // The order after a bonus level is fixed only if it was passed.
    if (attempts[0]["result"] == "passed") {
        EXPECT_GE(attempts[0]["gameSeconds"].get<double>(), 20.0);
        EXPECT_EQ(attempts[1]["level"], 4) << "a bonus level does not advance the level";
        EXPECT_EQ(attempts[1]["levelKind"], "ordinary");
        // Read after all three attempts: the two that follow start at level 4 and cannot reach
        // level 8, so the mark is still 4.
        EXPECT_EQ(ReadJson(bonus.Path() / "data" / "USER_DATA.json").value("lastBonusLevelWasAt", 0), 4);
    }

    WriteSave(other.Path(), 4);
    // The same save and seed without the group, so the group is the only setting that differs.
    const BotRun plain = Play(other.Path(), "--seed 12 --attempts 3");
    ASSERT_EQ(plain.report["attempts"].size(), 3u);
    for (const auto& a : plain.report["attempts"]) EXPECT_NE(a["levelKind"], "bonus");
}
