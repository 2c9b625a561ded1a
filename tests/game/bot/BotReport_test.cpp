// The bot's report: each attempt's record, the totals and the summary line, in a fixed form.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/bot/BotReport.h"

namespace {

// Checks the bot's report from hand-made attempts: records go in through Add, ToJson gives the
// attempts and their totals back as text, and SummaryLine words one attempt without a report.
// Attempt fills a record from the values a case cares about and works out the rest, so the
// expected totals follow its rules: a streak of 4 or more counts one fever mode, and "died" costs
// three lives and one death where another result costs one life and none. The result is set before
// the fields worked out from it.
BotAttempt Attempt(int number, int level, const char* result, int returned, int perfect, int streak, int coins,
                   std::vector<std::string> pressed, double seconds, int character = 35,
                   const char* characterName = "Buddy") {
    BotAttempt a;
    a.number = number;
    a.level = level;
    a.levelKind = "ordinary";
    a.levelType = "level_type_ships";
    a.cohort = "Control_1";
    a.characterIndex = character;
    a.characterName = characterName;
    a.result = result;
    a.ballsReturned = returned;
    a.perfectHits = perfect;
    a.longestPerfectStreak = streak;
    a.feverModes = streak >= 4 ? 1 : 0;
    a.livesLost = a.result == "died" ? 3 : 1;
    a.deaths = a.result == "died" ? 1 : 0;
    a.coinsGained = coins;
    a.buttonsPressed = std::move(pressed);
    a.gameSeconds = seconds;
    return a;
}

TEST(BotReport, RecordsEveryAttemptAndAddsThemUp) {
    BotReport report;
    report.Add(Attempt(1, 4, "passed", 12, 5, 9, 14, {"PlayButton", "NextButton"}, 61.304));
    report.Add(Attempt(2, 5, "died", 7, 2, 3, 0, {"PlayButton", "SkipButton", "RestartButton"}, 20.126, 13, "Skater"));
    report.Add(Attempt(3, 5, "passed", 10, 4, 6, 8, {"PlayButton", "NextButton"}, 40.0));
    // An ordered_json keeps members in the order of the text, where a plain json would sort them
    // by name; the key check below depends on that.
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(report.ToJson(21, "2026-03-10"));

    EXPECT_EQ(j["seed"], 21);
    EXPECT_EQ(j["date"], "2026-03-10");
    // Stops the test on a wrong count, since the checks below index attempts 0 and 1 of a const
    // value, where a missing element must not be asked for.
    ASSERT_EQ(j["attempts"].size(), 3u);
    // Members in a fixed order, as a reader of the file expects them.
    std::vector<std::string> keys;
    for (auto it = j["attempts"][0].begin(); it != j["attempts"][0].end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"attempt", "level", "levelKind", "levelType", "cohort",
                                              "characterIndex", "characterName", "result",
                                              "ballsReturned", "perfectHits", "longestPerfectStreak", "feverModes",
                                              "livesLost", "deaths", "coinsGained", "freePowerUps", "bridgePowerUps",
                                              "buttonsPressed", "gameSeconds"}));
    EXPECT_EQ(j["attempts"][1]["result"], "died");
    // Each attempt names the batter who played it.
    EXPECT_EQ(j["attempts"][0]["characterIndex"], 35);
    EXPECT_EQ(j["attempts"][0]["characterName"], "Buddy");
    EXPECT_EQ(j["attempts"][1]["characterIndex"], 13);
    EXPECT_EQ(j["attempts"][1]["characterName"], "Skater");
    EXPECT_EQ(j["attempts"][1]["buttonsPressed"][1], "SkipButton");
    EXPECT_DOUBLE_EQ(j["attempts"][0]["gameSeconds"].get<double>(), 61.3);   // hundredths
    // Rounded to the nearest hundredth, not cut: 20.126 becomes 20.13, where cutting would give
    // 20.12.
    EXPECT_DOUBLE_EQ(j["attempts"][1]["gameSeconds"].get<double>(), 20.13);

    const auto& t = j["totals"];
    EXPECT_EQ(t["attempts"], 3);
    EXPECT_EQ(t["passed"], 2);
    EXPECT_EQ(t["died"], 1);
    EXPECT_DOUBLE_EQ(t["passRate"].get<double>(), 0.667);  // 2 of 3, to a thousandth
    EXPECT_EQ(t["ballsReturned"], 29);                     // 12 + 7 + 10
    EXPECT_EQ(t["perfectHits"], 11);                       // 5 + 2 + 4
    // The longest streak is the first attempt's, so a total that kept the latest value would read
    // 6 here.
    EXPECT_EQ(t["longestPerfectStreak"], 9);               // the longest, not a sum
    // Streaks of 9, 3 and 6 give 1 + 0 + 1.
    EXPECT_EQ(t["feverModes"], 2);
    EXPECT_EQ(t["livesLost"], 5);  // 1 + 3 + 1
    EXPECT_EQ(t["deaths"], 1);
    EXPECT_EQ(t["coinsGained"], 22);
    // Presses are counted by name over the whole run. Comparing ordered values also compares the
    // order of their members, so the names have to come sorted.
    EXPECT_EQ(t["buttonsPressed"], (nlohmann::ordered_json{{"NextButton", 2}, {"PlayButton", 3}, {"RestartButton", 1},
                                                           {"SkipButton", 1}}));
    EXPECT_DOUBLE_EQ(t["gameSeconds"].get<double>(), 121.43);  // 61.304 + 20.126 + 40.0
}

TEST(BotReport, AnEmptyRunStillHasItsTotals) {
    const nlohmann::json j = nlohmann::json::parse(BotReport().ToJson(7, "2026-01-01"));
    EXPECT_TRUE(j["attempts"].empty());
    EXPECT_EQ(j["totals"]["attempts"], 0);
    // With no attempts there is nothing to divide by; the rate is expected to be 0, not the
    // outcome of 0 / 0.
    EXPECT_DOUBLE_EQ(j["totals"]["passRate"].get<double>(), 0.0);
    EXPECT_TRUE(j["totals"]["buttonsPressed"].empty());
}

TEST(BotReport, TheSummaryLineNamesWhatHappened) {
    // Seconds keep two decimals even when they are zeros: 61.3 gives 61.30 and 8.004 gives 8.00. A
    // gain of nothing still carries its plus sign, and an empty list of presses reads "nothing".
    struct Case {
        BotAttempt attempt;
        std::string line;
    } cases[] = {
        {Attempt(3, 2, "passed", 24, 5, 9, 12, {"PlayButton", "NextButton"}, 61.3),
         "attempt 3: level 2 ordinary (level_type_ships) as Buddy (35) passed in 61.30 s: 24 returned, 5 perfect, "
         "streak 9, fever 1, lives lost 1, coins +12, pressed PlayButton NextButton"},
        {Attempt(4, 3, "died", 0, 0, 0, 0, {}, 8.004, 0, "Rookie"),
         "attempt 4: level 3 ordinary (level_type_ships) as Rookie (0) died in 8.00 s: 0 returned, 0 perfect, "
         "streak 0, fever 0, lives lost 3, coins +0, pressed nothing"},
        // A name as long as a sentence is written whole.
        {Attempt(5, 3, "passed", 1, 1, 1, 2, {"NextButton"}, 1.0, 41,
                 "The Very Long Named Character Of The Catalogue, Third Of That Name, Keeper Of The Bats"),
         "attempt 5: level 3 ordinary (level_type_ships) as The Very Long Named Character Of The Catalogue, Third "
         "Of That Name, Keeper Of The Bats (41) passed in 1.00 s: 1 returned, 1 perfect, streak 1, fever 0, "
         "lives lost 1, coins +2, pressed NextButton"},
    };
    for (const Case& c : cases) EXPECT_EQ(BotReport::SummaryLine(c.attempt), c.line);
}

}  // namespace
