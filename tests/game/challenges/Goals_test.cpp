// The goals checked during play: each met at the moment the game raises its counter, unlocked
// and announced once through the game controller, never for a character already owned; the
// shop's goals (coins, games) are left to the shop.
#include <string>
#include <vector>

#include "tests/game/challenges/ChallengesScene.h"

namespace {

const engine::Vector3 kAtTheBat(0.0f, 1.3f, 2.0f);

TEST_F(ChallengesTest, TenDeathsUnlockTheDeathsGoalAtThatGameOverOnce) {
    const int need = ChallengesManager().skinNeedDied10Times;
    WriteVeteran("\"diedTimes\": " + std::to_string(need - 2));
    Build();
    const int index = Challenges().skinIndexDied10Times;
    Ads().lastChanceLoaded = false;
    for (int death = need - 1; death <= need + 2; ++death) {
        SCOPED_TRACE("death " + std::to_string(death));
        Core().PlayButton();
        Core().BombBoyHit();
        // Unlocked at the game over itself, before its screen comes.
        EXPECT_EQ(Data().DiedTimes(), death);
        EXPECT_EQ(Unlocked(index), death >= need);
        EXPECT_EQ(Announced(), death >= need ? std::vector<int>{index} : std::vector<int>{});
        EXPECT_EQ(BuySounds(), death >= need ? 1 : 0);
        RunSeconds(2.1f);
        ASSERT_EQ(UI().UIState, GameUI::GameOverUIState);
        Core().RestartButton();
        RunSeconds(0.2f);
    }
    EXPECT_TRUE(SavedFile().at("skinsLockState").at(static_cast<std::size_t>(index)).get<bool>());
}

TEST_F(ChallengesTest, AGoalWhoseCharacterIsOwnedAnnouncesNothing) {
    const ChallengesManager defaults;
    // Bought with coins in an earlier run, then the goal is met.
    WriteSave("\"level\": 4, \"onBoardingPassed\": true, \"skinIndex\": 35, " +
              LockTable({0, 35, 36, defaults.skinIndexDied10Times}) +
              ", \"diedTimes\": " + std::to_string(defaults.skinNeedDied10Times - 1));
    Build();
    LoseAnAttempt();
    EXPECT_EQ(Data().DiedTimes(), defaults.skinNeedDied10Times);
    EXPECT_TRUE(Unlocked(defaults.skinIndexDied10Times));
    EXPECT_TRUE(Announced().empty());
    EXPECT_EQ(BuySounds(), 0);
    EXPECT_FALSE(Data().NewSkinUnlockedFlag);
}

TEST_F(ChallengesTest, TheThirdReviveUnlocksTheContinuesGoal) {
    const int need = ChallengesManager().skinNeedContinue3Times;
    WriteVeteran("\"usedContinueTimes\": " + std::to_string(need - 2));
    Build();
    const int index = Challenges().skinIndexContinue3Times;
    Data().ContinueEnabled = true;
    Ads().lastChanceLoaded = true;
    for (int revive = need - 1; revive <= need + 1; ++revive) {
        SCOPED_TRACE("revive " + std::to_string(revive));
        Core().PlayButton();
        Core().BombBoyHit();
        RunSeconds(2.1f);
        // The revive ad's reward, as the continue offer's control leads to it.
        Core().RewardedReviveWatched(true);
        EXPECT_EQ(Data().UsedContinueTimes(), revive);
        EXPECT_EQ(Unlocked(index), revive >= need);
        EXPECT_EQ(Announced(), revive >= need ? std::vector<int>{index} : std::vector<int>{});
        Core().BombBoyHit();
        RunSeconds(2.1f);
        Core().ShowGameOverTabAfterContinue();
        Core().RestartButton();
        RunSeconds(0.2f);
    }
}

TEST_F(ChallengesTest, ThePerfectRunGoalIsMetByTheReturnThatRaisesTheRecordToItsNeed) {
    WriteVeteran("");
    Build();
    const int index = Challenges().skinIndex10PerfectsInARow, need = Challenges().skinNeed10PerfectsInARow;
    Core().PlayButton();
    int unlockedAt = -1;
    for (int hit = 1; hit <= need + 3; ++hit) {
        if (hit % 2 == 0)
            Core().PerfectHit(kAtTheBat);
        else
            Core().NotPerfectHit(kAtTheBat);  // a plain return extends the run just the same
        const bool met = Data().PerfectsMaxInARow() >= need;
        EXPECT_EQ(Unlocked(index), met) << "hit " << hit;
        if (met && unlockedAt < 0) unlockedAt = hit;
    }
    ASSERT_GT(unlockedAt, 0) << "a run longer than the need meets the goal";
    EXPECT_EQ(Announced(), std::vector<int>{index});
    // A damage ends the run; a new, shorter one changes nothing.
    Core().ResetPerfect();
    Core().PerfectHit(kAtTheBat);
    EXPECT_EQ(Announced(), std::vector<int>{index});
}

TEST_F(ChallengesTest, TheHundredthReturnedBallUnlocksTheBallsGoal) {
    const int need = ChallengesManager().skinNeedHit100Balls;
    WriteVeteran("\"ballsHitted\": " + std::to_string(need - 2));
    Build();
    const int index = Challenges().skinIndexHit100Balls;
    Core().PlayButton();
    for (int balls = need - 1; balls <= need + 1; ++balls) {
        Core().NotPerfectHit(kAtTheBat);
        EXPECT_EQ(Data().BallsHitted(), balls);
        EXPECT_EQ(Unlocked(index), balls >= need) << balls;
    }
    EXPECT_EQ(Announced(), std::vector<int>{index});
    // The count is not saved with each hit, but the unlock's save carries it.
    EXPECT_GE(SavedFile().value("ballsHitted", 0), need);
}

// The coins goal follows the balance and the games goal the games played, and both unlock in the
// shop: the gains and the games that meet them leave the characters locked.
TEST_F(ChallengesTest, CoinsAndGamesThatMeetTheirGoalsLeaveTheShopToUnlock) {
    const ChallengesManager defaults;
    WriteVeteran("\"money\": " + std::to_string(defaults.skinNeedCollect5000Coins - 10) +
                 ", \"gamesPlayed\": " + std::to_string(defaults.skinNeedPlay15Games - 1));
    Build();
    Core().PlayButton();
    Core().CoinCollected(20);
    EXPECT_GE(Data().Money(), defaults.skinNeedCollect5000Coins);
    Core().CoinCollected();
    Core().BombBoyHit();
    RunSeconds(2.1f);
    Core().RestartButton();  // a game played
    EXPECT_GE(Data().GamesPlayed(), defaults.skinNeedPlay15Games);
    Challenges().CheckCollect5000Coins();
    Challenges().CheckPlay15Games();
    EXPECT_FALSE(Unlocked(defaults.skinIndexCollect5000Coins));
    EXPECT_FALSE(Unlocked(defaults.skinIndexPlay15Games));
    EXPECT_TRUE(Announced().empty());
}

// One goal check, as a table: met (reached at or above the need) and locked unlocks and announces
// through GameCore::NewSkinUnlocked (the buy sound, the flag and NewSkinUnlockedIndex).
TEST_F(ChallengesTest, AGoalCheckUnlocksAndAnnouncesOnlyAMetGoalOfALockedCharacter) {
    struct Case {
        const char* name;
        int index, reached, needed;
        bool ownedBefore, expectUnlock;
    } cases[] = {
        {"one short", 17, 9, 10, false, false},
        {"exactly met", 17, 10, 10, false, true},
        {"passed", 18, 250, 100, false, true},
        {"met, owned already", 19, 10, 10, true, false},
        {"short, owned already", 19, 3, 10, true, false},
        {"the first character, always owned", 0, 5, 1, true, false},
    };
    WriteVeteran("");
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data().SetSkinUnlocked(c.index, c.ownedBefore || c.index == 0);
        Data().NewSkinUnlockedFlag = false;
        Data().NewSkinUnlockedIndex = -1;
        const int sounds = BuySounds();
        const std::size_t announced = Announced().size();
        EXPECT_EQ(Challenges().CheckChallenge(c.index, c.reached, c.needed), c.expectUnlock);
        EXPECT_TRUE(Unlocked(c.index) == (c.expectUnlock || c.ownedBefore));
        EXPECT_EQ(BuySounds(), sounds + (c.expectUnlock ? 1 : 0));
        EXPECT_EQ(Data().NewSkinUnlockedFlag, c.expectUnlock);
        EXPECT_EQ(Data().NewSkinUnlockedIndex, c.expectUnlock ? c.index : -1);
        EXPECT_EQ(Announced().size(), announced + (c.expectUnlock ? 1 : 0));
        if (c.expectUnlock) {
            EXPECT_EQ(Announced().back(), c.index);
            EXPECT_TRUE(SavedFile().at("skinsLockState").at(static_cast<std::size_t>(c.index)).get<bool>())
                << "saved at once";
        }
        Data().SetSkinUnlocked(c.index, c.index == 0);
    }
}

// The flag of a goal met during an attempt stays for the unlocked-character screen of an unlock
// level and is cleared at the game over of any other level.
TEST_F(ChallengesTest, TheNewCharacterFlagIsClearedAtTheGameOverOfAnOrdinaryLevel) {
    const ChallengesManager defaults;
    for (int level : {4, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        WriteSave("\"level\": " + std::to_string(level) + ", \"onBoardingPassed\": true, \"skinIndex\": 35, " +
                  LockTable({0, 35, 36}) + ", \"diedTimes\": " + std::to_string(defaults.skinNeedDied10Times - 1));
        Build();
        Ads().lastChanceLoaded = false;
        Core().PlayButton();
        Core().BombBoyHit();
        EXPECT_TRUE(Data().NewSkinUnlockedFlag);
        RunSeconds(2.1f);
        ASSERT_EQ(UI().UIState, GameUI::GameOverUIState);
        EXPECT_EQ(Data().NewSkinUnlockedFlag, Data().PassThisLevelUnlockScreen());
        EXPECT_EQ(Data().PassThisLevelUnlockScreen(), level == 10);
    }
}

}  // namespace
