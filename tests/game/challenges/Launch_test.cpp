// The launch check: the two launch gifts of a fresh player, and goals met in an earlier run that
// unlock their characters at the next launch, each announced once.
#include <string>
#include <vector>

#include "game/characters/CharacterName.h"
#include "tests/game/challenges/ChallengesScene.h"

namespace {

class LaunchTest : public ChallengesTest {
protected:
    void Relaunch() {
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        Build();
    }
    // The CharacterName the catalogue's description gives character `index`.
    std::string CatalogueName(int index) {
        const auto& description = Data().inGamePlayers.at(static_cast<std::size_t>(index))->description;
        if (!description) return "";
        for (const auto& component : description->value("components", engine::json::array()))
            if (component.value("type", "") == "CharacterName") return component.value("name", "");
        return "";
    }
};

TEST_F(LaunchTest, AFreshLaunchSelectsTheFirstGiftAndAnnouncesBothGiftsOnce) {
    Build();  // an empty data folder
    const int gift1 = Challenges().skinIndexGiftAtLaunch1, gift2 = Challenges().skinIndexGiftAtLaunch2;
    EXPECT_EQ(Data().SkinIndex(), gift1);
    EXPECT_EQ(UnlockedEntries(), (std::vector<int>{0, gift1, gift2}));
    EXPECT_EQ(Announced(), (std::vector<int>{gift1, gift2}));
    EXPECT_EQ(BuySounds(), 2) << "each announcement plays the buy sound";
    EXPECT_TRUE(Data().NewSkinUnlockedFlag);
    EXPECT_EQ(Data().NewSkinUnlockedIndex, gift2) << "the last announced";
    // Saved at once, and the first level's batter is the gift.
    EXPECT_EQ(SavedFile().value("skinIndex", -1), gift1);
    EXPECT_EQ(SavedUnlockedEntries(), (std::vector<int>{0, gift1, gift2}));
    const CharacterName* name = TheBoy().GetObject().GetComponentInParent<CharacterName>();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->name, CatalogueName(gift1));
}

TEST_F(LaunchTest, ALaterLaunchGivesNothingAgainAndKeepsThePlayersChoice) {
    Build();
    const int gift1 = Challenges().skinIndexGiftAtLaunch1, gift2 = Challenges().skinIndexGiftAtLaunch2;
    Data().SetSkinIndex(gift2);  // the player picks the other gift
    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE("launch " + std::to_string(run));
        Relaunch();
        EXPECT_EQ(Data().SkinIndex(), gift2);
        EXPECT_EQ(UnlockedEntries(), (std::vector<int>{0, gift1, gift2}));
        EXPECT_TRUE(Announced().empty());
        EXPECT_EQ(BuySounds(), 0);
        EXPECT_FALSE(Data().NewSkinUnlockedFlag);
    }
}

// A gift already owned is neither given again nor selected; the other one still is given.
TEST_F(LaunchTest, AGiftAlreadyOwnedIsSkippedAndOnlyTheOtherIsAnnounced) {
    struct Case {
        const char* name;
        std::vector<int> owned;
        int skinIndex, expectSelected;
        std::vector<int> expectAnnounced;
    } cases[] = {
        {"first gift owned", {0, 35}, 0, 0, {36}},
        {"second gift owned", {0, 36}, 36, 35, {35}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        WriteSave("\"level\": 4, \"onBoardingPassed\": true, \"skinIndex\": " + std::to_string(c.skinIndex) + ", " +
                  LockTable(c.owned));
        Build();
        EXPECT_EQ(Announced(), c.expectAnnounced);
        EXPECT_EQ(Data().SkinIndex(), c.expectSelected);
        EXPECT_TRUE(Unlocked(35));
        EXPECT_TRUE(Unlocked(36));
    }
}

// Each goal the manager tests, met (or one short) in an earlier run: at the next launch the met
// goal's character is unlocked and announced once, the one short stays locked.
struct EarlierRunCase {
    const char* name;
    const char* member;
    int ChallengesManager::*need;
    int ChallengesManager::*index;
};

void PrintTo(const EarlierRunCase& c, std::ostream* os) { *os << c.name; }

class EarlierRunTest : public LaunchTest, public ::testing::WithParamInterface<EarlierRunCase> {};

TEST_P(EarlierRunTest, AGoalMetInAnEarlierRunUnlocksAtTheNextLaunch) {
    const EarlierRunCase& c = GetParam();
    const ChallengesManager defaults;
    const int need = defaults.*c.need, index = defaults.*c.index;
    for (int reached : {need - 1, need, need + 5}) {
        SCOPED_TRACE("reached " + std::to_string(reached));
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        // Launched today already (day 69), so the day check leaves the streak as saved.
        WriteVeteran("\"lastPlayingDate\": 69, \"" + std::string(c.member) + "\": " + std::to_string(reached));
        Build();
        const bool met = reached >= need;
        EXPECT_EQ(Unlocked(index), met);
        const std::vector<int> expect = met ? std::vector<int>{0, index, 35, 36} : std::vector<int>{0, 35, 36};
        EXPECT_EQ(SavedUnlockedEntries(), expect);
        EXPECT_EQ(Announced(), met ? std::vector<int>{index} : std::vector<int>{});
        EXPECT_EQ(BuySounds(), met ? 1 : 0);
        EXPECT_EQ(Data().SkinIndex(), 35) << "a goal never changes the selection";
        // The next launch finds it unlocked: no second announcement.
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        Build();
        EXPECT_EQ(Unlocked(index), met);
        EXPECT_TRUE(Announced().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Goals, EarlierRunTest,
    ::testing::Values(
        EarlierRunCase{"PerfectRun", "perfectsMaxInARow", &ChallengesManager::skinNeed10PerfectsInARow,
                       &ChallengesManager::skinIndex10PerfectsInARow},
        EarlierRunCase{"BallsHit", "ballsHitted", &ChallengesManager::skinNeedHit100Balls,
                       &ChallengesManager::skinIndexHit100Balls},
        EarlierRunCase{"Deaths", "diedTimes", &ChallengesManager::skinNeedDied10Times,
                       &ChallengesManager::skinIndexDied10Times},
        EarlierRunCase{"Continues", "usedContinueTimes", &ChallengesManager::skinNeedContinue3Times,
                       &ChallengesManager::skinIndexContinue3Times}),
    [](const auto& info) { return std::string(info.param.name); });

// The day goals at launch: the day check counts today first, then both day goals are checked
// (after the count and again in the launch check, announced once).
TEST_F(LaunchTest, DaysInARowCountTodayAndThenUnlock) {
    struct Case {
        const char* name;
        int lastDay, daysBefore;
        std::vector<int> expectAnnounced;
    } cases[] = {
        {"first day back after one", 68, 1, {15}},      // 2 days
        {"seventh day", 68, 6, {15, 16}},               // 7 days: both goals
        {"same day, streak long enough", 69, 7, {15, 16}},  // counted before, unlocked now
        {"after a gap the streak restarts", 60, 6, {}},  // 1 day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        WriteVeteran("\"lastPlayingDate\": " + std::to_string(c.lastDay) +
                     ", \"daysPlayedInARow\": " + std::to_string(c.daysBefore));
        Build();  // today is day 69
        EXPECT_EQ(Announced(), c.expectAnnounced);
        for (int index : {15, 16})
            EXPECT_EQ(Unlocked(index), std::find(c.expectAnnounced.begin(), c.expectAnnounced.end(), index) !=
                                           c.expectAnnounced.end())
                << index;
    }
}

// Every goal met at once: announced in the launch check's order, the gifts last.
TEST_F(LaunchTest, GoalsAreAnnouncedInTheLaunchChecksOrder) {
    WriteSave("\"level\": 4, \"onBoardingPassed\": true, \"lastPlayingDate\": 69, \"daysPlayedInARow\": 7, "
              "\"perfectsMaxInARow\": 10, \"ballsHitted\": 100, \"diedTimes\": 10, \"usedContinueTimes\": 3");
    Build();
    const ChallengesManager& m = Challenges();
    EXPECT_EQ(Announced(), (std::vector<int>{m.skinIndex2DaysPlayedInARow, m.skinIndex7DaysPlayedInARow,
                                              m.skinIndex10PerfectsInARow, m.skinIndexHit100Balls,
                                              m.skinIndexDied10Times, m.skinIndexContinue3Times,
                                              m.skinIndexGiftAtLaunch1, m.skinIndexGiftAtLaunch2}));
    EXPECT_EQ(BuySounds(), 8);
    EXPECT_EQ(Data().SkinIndex(), m.skinIndexGiftAtLaunch1);
}

// The coins, games and score goals are the shop's: met at launch, the manager leaves them locked.
TEST_F(LaunchTest, TheShopsGoalsStayLockedAtLaunch) {
    WriteVeteran("\"money\": 6000, \"gamesPlayed\": 20, \"bestScore\": 20000");
    Build();
    const ChallengesManager& m = Challenges();
    for (int index : {m.skinIndexCollect5000Coins, m.skinIndexPlay15Games, m.skinIndexScore10000})
        EXPECT_FALSE(Unlocked(index)) << index;
    EXPECT_TRUE(Announced().empty());
}

}  // namespace
