/*
 * Checks how ParseAppOptions turns a list of command-line words into an AppOptions, calling it
 * directly rather than starting the game. The parser returns whether it accepted the list and
 * writes the reason for a refusal into the error string, so the refusal tests look for a piece of
 * that text. Every parse starts from a fresh AppOptions, which keeps a value left by one case from
 * satisfying the next. The last test passes the parsed options on to UsesFixedStep, which derives
 * the frame timing from several flags together.
 */
#include <gtest/gtest.h>

#include "app/AppOptions.h"

TEST(AppOptions, ParsesEveryFlag) {
    AppOptions o;
    std::string error;
    // A flag's value is the next element of the list, while --headless, --bot, --debug-console,
    // --screenshot-panels and --fixed-step stand alone. The assertion ends the test on a refusal,
    // since the checks below would then only compare unset fields.
    ASSERT_TRUE(ParseAppOptions({"--headless", "--frames", "400", "--seed", "7", "--data-dir", "/tmp/d", "--date",
                                 "2026-01-01", "--screenshot", "s.png", "--ui-dump", "u.json", "--scene", "demo",
                                 "--bot", "--size", "720x1280", "--cohort", "ShortLevels", "--world-dump", "w.json",
                                 "--replay-input", "in.jsonl", "--record-input", "out.jsonl", "--debug-console",
                                 "--screenshot-panels", "--fixed-step"},
                                o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 400);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.date, "2026-01-01");
    EXPECT_EQ(o.screenshotPath, "s.png");
    EXPECT_EQ(o.uiDumpPath, "u.json");
    EXPECT_EQ(o.scene, "demo");
    EXPECT_TRUE(o.bot);
    // The size is written width first, so "720x1280" gives a portrait window.
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.cohort, "ShortLevels");
    EXPECT_EQ(o.worldDumpPath, "w.json");
    EXPECT_EQ(o.replayInputPath, "in.jsonl");
    EXPECT_EQ(o.recordInputPath, "out.jsonl");
    EXPECT_TRUE(o.debugConsole);
    EXPECT_TRUE(o.screenshotPanels);
    EXPECT_TRUE(o.fixedStep);
    // Without the flag the run keeps the standard cohort assignment.
    AppOptions plain;
    ASSERT_TRUE(ParseAppOptions({"--headless"}, plain, error));
    // An empty cohort can only mean that the flag was not given, because an empty name after
    // --cohort is refused.
    EXPECT_TRUE(plain.cohort.empty());
    EXPECT_FALSE(plain.debugConsole);
    EXPECT_FALSE(plain.screenshotPanels);
    EXPECT_FALSE(plain.fixedStep);
}

// Every cohort of the test-group table, and the faster-speed variant, can be played; any other
// name is refused with the whole list.
TEST(AppOptions, CohortTakesTheKnownNamesOnly) {
    for (const char* name : {"Control_1", "RateIncrease", "BonusLevel", "Chest", "NoRunner", "BallsOnly",
                             "NoAdsAfterOnBoarding", "Control_Bigger_Balls", "ForwardHit", "NewProjectiles",
                             "Control_Revert_Rotation", "ShortLevels", "SmallStory", "Smoke", "MixPowerUp",
                             "Control_Faster_Speed"}) {
        AppOptions o;
        std::string error;
        EXPECT_TRUE(ParseAppOptions({"--cohort", name}, o, error)) << name << ": " << error;
        EXPECT_EQ(o.cohort, name);
    }
    // Names must match exactly: these try an unlisted number, the wrong case, an empty name and a
    // trailing space.
    for (const char* bad : {"Control_2", "shortlevels", "", "ShortLevels "}) {
        AppOptions o;
        std::string error;
        EXPECT_FALSE(ParseAppOptions({"--cohort", bad}, o, error)) << "'" << bad << "'";
        // The quotes in the message make blanks visible: the last name must appear as got
        // 'ShortLevels ' with its space kept.
        EXPECT_NE(error.find(std::string("got '") + bad + "'"), std::string::npos) << error;
        // Four of the sixteen names, taken from the start, middle and end, stand for the whole
        // list in the message.
        for (const char* listed : {"Control_1", "ForwardHit", "MixPowerUp", "Control_Faster_Speed"})
            EXPECT_NE(error.find(listed), std::string::npos) << error;
    }
}

TEST(AppOptions, RejectsBadArgumentsWithAMessageNamingThem) {
    // The rows mix flags without their value, values that don't parse or are out of range, and an
    // unknown flag. 99999999999 is all digits but exceeds the 4294967295 a 32-bit unsigned seed
    // can hold, and "10x10" has the right form yet is still refused as a size.
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    } cases[] = {
        {{"--frames"}, "--frames"},          {{"--frames", "ten"}, "ten"},     {{"--frames", "-3"}, "-3"},
        {{"--seed", "99999999999"}, "seed"}, {{"--scene", "menu"}, "menu"},    {{"--size", "100"}, "100"},
        {{"--fullscreen"}, "--fullscreen"},  {{"--size", "10x10"}, "10x10"},
        {{"--cohort"}, "--cohort"},          {{"--world-dump"}, "--world-dump"},
        {{"--replay-input"}, "--replay-input"}, {{"--record-input"}, "--record-input"},
    };
    for (const Case& c : cases) {
        AppOptions o;
        std::string error;
        EXPECT_FALSE(ParseAppOptions(c.args, o, error)) << c.mentions;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

// How the desktop's rewarded ads end: the four modes, anything else refused by name.
TEST(AppOptions, AdsTakesTheFourModes) {
    for (const char* mode : {"watch", "skip", "nofill", "fail"}) {
        AppOptions o;
        std::string error;
        EXPECT_TRUE(ParseAppOptions({"--headless", "--ads", mode}, o, error)) << mode << ": " << error;
        EXPECT_EQ(o.ads, mode);
    }
    // With no --ads the field stays empty, so the choice of a default is left to the code that
    // runs the game.
    AppOptions plain;
    std::string error;
    ASSERT_TRUE(ParseAppOptions({"--headless"}, plain, error));
    EXPECT_TRUE(plain.ads.empty()) << "the run picks the player (window) or watch (headless)";
    for (const char* bad : {"Watch", "none", ""}) {
        AppOptions o;
        EXPECT_FALSE(ParseAppOptions({"--ads", bad}, o, error)) << "'" << bad << "'";
        EXPECT_NE(error.find(std::string("got '") + bad + "'"), std::string::npos) << error;
    }
    AppOptions o;
    // A missing value is a different case from the empty one above: there is no word to quote, so
    // the message has to name the flag.
    EXPECT_FALSE(ParseAppOptions({"--ads"}, o, error));
    EXPECT_NE(error.find("--ads"), std::string::npos) << error;
}

// The bot's run: a number of attempts and a report, only with the bot that plays them.
TEST(AppOptions, AttemptsAndReportGoWithTheBot) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(ParseAppOptions({"--bot", "--attempts", "30", "--report", "r.json"}, o, error)) << error;
    EXPECT_TRUE(o.bot);
    EXPECT_EQ(o.attempts, 30);
    EXPECT_EQ(o.reportPath, "r.json");
    AppOptions plain;
    ASSERT_TRUE(ParseAppOptions({"--bot"}, plain, error));
    // -1 marks a run without --attempts. It can't be confused with a request for no attempts,
    // since 0 is refused below.
    EXPECT_EQ(plain.attempts, -1);
    // The first two rows carry good values and fail only because --bot is absent; the others have
    // the bot and fail on the value itself.
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    } cases[] = {
        {{"--attempts", "3"}, "--attempts needs --bot"},
        {{"--report", "r.json"}, "--report needs --bot"},
        {{"--bot", "--attempts", "0"}, "'0'"},
        {{"--bot", "--attempts", "many"}, "'many'"},
        {{"--bot", "--attempts"}, "--attempts needs a value"},
        {{"--bot", "--report"}, "--report needs a value"},
    };
    for (const Case& c : cases) {
        AppOptions bad;
        EXPECT_FALSE(ParseAppOptions(c.args, bad, error)) << c.mentions;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

// Which runs advance by the fixed frame time: every headless run; a window with --fixed-step, or
// one that stops at a frame count and is driven or looked at by frame number. Ordinary windowed
// play, a window without a frame count, and a person's recorded run keep real time.
TEST(AppOptions, FixedStepGoesWithHeadlessRunsAndWindowsAimedAtAFrame) {
    // Several rows differ by one flag to show that neither half is enough: --frames 10 alone and
    // --bot alone keep real time, but together they give the fixed step.
    struct Case {
        std::vector<std::string> args;
        bool fixedStep;
    } cases[] = {
        {{}, false},
        {{"--headless"}, true},
        {{"--headless", "--frames", "10"}, true},
        {{"--fixed-step"}, true},
        {{"--fixed-step", "--frames", "10"}, true},
        {{"--frames", "10"}, false},
        {{"--bot"}, false},
        {{"--screenshot", "s.png"}, false},
        {{"--frames", "10", "--bot"}, true},
        {{"--frames", "10", "--replay-input", "in.jsonl"}, true},
        {{"--frames", "10", "--screenshot", "s.png"}, true},
        {{"--frames", "10", "--ui-dump", "u.json"}, true},
        {{"--frames", "10", "--world-dump", "w.json"}, true},
        {{"--frames", "10", "--record-input", "out.jsonl"}, false},
        {{"--frames", "10", "--tester", "--cohort", "BonusLevel"}, false},
    };
    for (const Case& c : cases) {
        // The arguments are joined only to label a failure; the row without arguments shows as ''.
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        AppOptions o;
        std::string error;
        ASSERT_TRUE(ParseAppOptions(c.args, o, error)) << joined << error;
        // The expected value is compared with UsesFixedStep, not with o.fixedStep, which only
        // records the flag: --headless alone leaves that field false, yet the run advances by
        // fixed steps.
        EXPECT_EQ(UsesFixedStep(o), c.fixedStep) << "'" << joined << "'";
    }
}
