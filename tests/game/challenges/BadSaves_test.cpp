// Saves edited or damaged outside the game never break the goal checks: a lock table of another
// length, entries past the catalogue, negative counters and goals that name no character each
// give a clear log line and a safe fallback, and no progress is lost.
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "tests/game/challenges/ChallengesScene.h"

namespace {

class BadSavesTest : public ChallengesTest {
protected:
    void SetUp() override {
        ChallengesTest::SetUp();
        logId = engine::Log::Subscribe([this](engine::LogLevel level, const std::string& line) {
            if (level < engine::LogLevel::Warning) return;
            std::lock_guard<std::mutex> lock(mutex);
            lines.push_back(line);
        });
    }
    void TearDown() override {
        engine::Log::Unsubscribe(logId);
        ChallengesTest::TearDown();
    }
    // Warning and error lines so far that hold every one of `words`.
    int Logged(const std::vector<std::string>& words) {
        std::lock_guard<std::mutex> lock(mutex);
        int n = 0;
        for (const std::string& line : lines) {
            bool all = true;
            for (const std::string& w : words) all = all && line.find(w) != std::string::npos;
            n += all ? 1 : 0;
        }
        return n;
    }

    std::mutex mutex;
    std::vector<std::string> lines;
    int logId = 0;
};

TEST_F(BadSavesTest, ALockTableOfAnotherLengthKeepsWhatItHoldsAndTheChecksRun) {
    struct Case {
        const char* name;
        int size;                    // entries in the file
        std::vector<int> unlocked;   // true entries in the file
        std::vector<int> expect;     // unlocked after the launch
        const char* logged;          // what the log line says
        bool keptAside;              // the file is copied aside before the first save
    } cases[] = {
        // Shorter than the catalogue: the characters past its end read as locked.
        {"three entries", 3, {0, 2}, {0, 2, 19, 35, 36}, "holds 3 entries", false},
        {"empty", 0, {}, {0, 19, 35, 36}, "holds 0 entries", false},
        // Longer than the game writes: the entries past its end are dropped, the file kept aside.
        {"past the table's end", 10004, {0, 5, 10002}, {0, 5, 19, 35, 36}, "holds 10004 entries", true},
    };
    const ChallengesManager defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.reset();
        std::filesystem::remove_all(dir.Path() / "data");
        engine = std::make_unique<engine::Engine>();
        WriteSave("\"level\": 4, \"onBoardingPassed\": true, " + LockTable(c.unlocked, c.size) +
                  ", \"diedTimes\": " + std::to_string(defaults.skinNeedDied10Times));
        Build();
        EXPECT_EQ(UnlockedEntries(), c.expect);
        EXPECT_EQ(SavedUnlockedEntries(), c.expect);
        EXPECT_EQ(SavedFile().at("skinsLockState").size(), 10000u);
        EXPECT_GE(Logged({"skinsLockState", c.logged}), 1);
        EXPECT_EQ(std::filesystem::exists(dir.Path() / "data" / "USER_DATA.json.corrupt-1"), c.keptAside);
        // Play goes on: a death still counts and checks.
        LoseAnAttempt();
        EXPECT_EQ(Data().DiedTimes(), defaults.skinNeedDied10Times + 1);
    }
}

TEST_F(BadSavesTest, UnlockedEntriesPastTheCatalogueAreKeptAndReportedOnce) {
    Build();
    const int past = static_cast<int>(Data().inGamePlayers.size()) + 3;
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    WriteSave("\"level\": 4, \"onBoardingPassed\": true, \"skinIndex\": 35, " + LockTable({0, 35, 36, past}));
    Build();
    EXPECT_TRUE(Unlocked(past));
    EXPECT_EQ(SavedUnlockedEntries(), (std::vector<int>{0, 35, 36, past}));
    EXPECT_EQ(Logged({"past the catalogue", std::to_string(past)}), 1);
    Challenges().CheckChallenges();
    EXPECT_EQ(Logged({"past the catalogue"}), 1) << "once";
}

TEST_F(BadSavesTest, ANegativeCounterCountsAgainFromZero) {
    struct Case {
        const char* member;
        int (GameData::*read)() const;
    } cases[] = {
        {"daysPlayedInARow", &GameData::DaysPlayedInARow}, {"perfectsMaxInARow", &GameData::PerfectsMaxInARow},
        {"ballsHitted", &GameData::BallsHitted},           {"diedTimes", &GameData::DiedTimes},
        {"usedContinueTimes", &GameData::UsedContinueTimes},
    };
    std::string members = "\"lastPlayingDate\": 69";
    for (const Case& c : cases) members += ", \"" + std::string(c.member) + "\": -5";
    WriteVeteran(members + ", \"money\": 700");
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        EXPECT_EQ((Data().*c.read)(), 0);
        EXPECT_EQ(SavedFile().value(c.member, -1), 0) << "repaired in the file";
        EXPECT_EQ(Logged({c.member, "-5", "negative"}), 1);
    }
    // Nothing else is touched, nothing unlocked but what was owned.
    EXPECT_EQ(UnlockedEntries(), (std::vector<int>{0, 35, 36}));
    EXPECT_EQ(Data().Money(), 700);
    EXPECT_EQ(Data().Level(), 4);
    EXPECT_TRUE(Announced().empty());
    // And counting goes on from there.
    LoseAnAttempt();
    EXPECT_EQ(Data().DiedTimes(), 1);
}

TEST_F(BadSavesTest, ATableShortenedInMemoryIsPaddedWhenAGoalUnlocks) {
    WriteVeteran("");
    Build();
    Data().userData.skinsLockState.assign(3, true);
    const ChallengesManager& m = Challenges();
    EXPECT_TRUE(Challenges().CheckChallenge(m.skinIndexDied10Times, m.skinNeedDied10Times, m.skinNeedDied10Times));
    EXPECT_EQ(Data().SkinsUnlockedState().size(), 10000u);
    EXPECT_EQ(UnlockedEntries(), (std::vector<int>{0, 1, 2, m.skinIndexDied10Times}));
}

TEST_F(BadSavesTest, AGoalNamingNoCharacterUnlocksNothingAndSaysSoOnce) {
    WriteVeteran("\"diedTimes\": 30");
    Build();
    const std::vector<int> announced = Announced();  // the deaths goal's own character, at launch
    for (int index : {-1, static_cast<int>(Data().inGamePlayers.size()), 10000, 123456}) {
        SCOPED_TRACE(index);
        const std::vector<int> before = UnlockedEntries();
        Challenges().skinIndexDied10Times = index;
        Challenges().CheckDied10Times();
        Challenges().CheckDied10Times();
        EXPECT_EQ(UnlockedEntries(), before);
        EXPECT_EQ(Logged({"goal character " + std::to_string(index), "not in the catalogue"}), 1);
    }
    EXPECT_EQ(Announced(), announced);
}

}  // namespace
