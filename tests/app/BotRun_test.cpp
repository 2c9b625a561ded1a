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
    const int attempts = 14;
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
    // The hit figures are the game's: every return reached the all-time count, no more returns
    // were perfect than were made, and the saved streak record is within one of the longest
    // streak (the record keeps the streak counter, which starts at 1 after damage, and is raised
    // only when the counter less one passes it).
    const Json& totals = report["totals"];
    EXPECT_EQ(saved["ballsHitted"], totals["ballsReturned"]);
    EXPECT_GT(totals["perfectHits"].get<int>(), 0);
    EXPECT_LE(totals["perfectHits"].get<int>(), totals["ballsReturned"].get<int>());
    const int longest = totals["longestPerfectStreak"].get<int>();
    EXPECT_GT(longest, 0);
    EXPECT_NEAR(saved["perfectsMaxInARow"].get<int>(), longest, 1);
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

// The bot acts through the pointer only: what it did, recorded as pointer events, replayed
// without the bot on the same seed, date and data, plays the same game to the same end.
TEST(BotRun, ARecordedBotRunReplaysWithoutTheBotToTheSameProgressAndWorld) {
    testing_support::TempDir played, replayed;
    const auto script = played.Path() / "bot.jsonl";
    const RunResult bot = BotRun(played, 9, 3,
                                 "--record-input " + script.string() + " --world-dump " +
                                     (played.Path() / "world.json").string());
    ASSERT_EQ(bot.exitCode, 0) << bot.output;
    const auto at = bot.output.find("stopped after ");
    ASSERT_NE(at, std::string::npos) << bot.output;
    const int frames = std::stoi(bot.output.substr(at + 14));
    const RunResult replay = RunGame("--headless --seed 9 --date 2026-03-10 --frames " + std::to_string(frames) +
                                     " --replay-input " + script.string() + " --data-dir " + replayed.Path().string() +
                                     " --world-dump " + (replayed.Path() / "world.json").string());
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    const auto save = [](const testing_support::TempDir& d) {
        return engine::Files::ReadText(d.Path() / "data" / "USER_DATA.json").value_or("none");
    };
    EXPECT_EQ(save(played), save(replayed));
    EXPECT_GE(ReadJson(played.Path() / "data" / "USER_DATA.json")["level"].get<int>(), 2) << "levels were passed";
    EXPECT_EQ(engine::Files::ReadText(played.Path() / "world.json").value_or("a"),
              engine::Files::ReadText(replayed.Path() / "world.json").value_or("b"));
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
    // A report that cannot be written fails the run, naming it.
    ASSERT_TRUE(engine::Files::WriteTextAtomic(dir.Path() / "a-file", "not a folder"));
    const std::string nowhere = (dir.Path() / "a-file" / "r.json").string();
    const RunResult run = RunGame("--headless --bot --seed 3 --attempts 1 --data-dir " + dir.Path().string() +
                                  " --report " + nowhere);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("--report"), std::string::npos) << run.output;
    EXPECT_EQ(SummaryLines(run.output).size(), 1u) << "the attempt itself was played";
}

}  // namespace
