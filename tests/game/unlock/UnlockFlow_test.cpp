// When the next-character bar and the unlocked-character screen show after a passed level
// (docs/unlock.md): an unlock level opens the screen for the front of the level-won list (entries
// already unlocked are dropped first) and the grant takes that entry off; the levels between
// show the bar; past the last unlock level neither. The screen's level has no next-level control
// and no offer: its control is the way on.
#include <string>
#include <vector>

#include "game/ui/LevelPassedUI.h"
#include "tests/game/unlock/UnlockFixture.h"

namespace {

std::string List(const std::vector<int>& v) {
    std::string s;
    for (int i : v) s += (s.empty() ? "" : ",") + std::to_string(i);
    return "[" + s + "]";
}

}  // namespace

class UnlockFlow : public UnlockTest {};

TEST_F(UnlockFlow, WhatEachPassedLevelLeadsTo) {
    using Step = LevelPassedUI::NextCharacterStep;
    struct Case {
        int level;
        const char* freeSkins;  // the saved level-won list
        std::vector<int> unlockedBefore;
        Step step;
        const char* listAfter;  // the saved list once the level was passed (before any grant)
    };
    const Case cases[] = {
        {10, "[3, 4]", {}, Step::Screen, "[3,4]"},
        {10, "[3, 4]", {3}, Step::Screen, "[4]"},      // an entry already unlocked is dropped first
        {20, "[3, 4, 5]", {3, 4}, Step::Screen, "[5]"},
        {10, "[3, 4]", {3, 4}, Step::None, "[]"},      // nothing left to grant
        {10, "[]", {}, Step::None, "[]"},
        {11, "[3, 4]", {}, Step::Bar, "[3,4]"},
        {19, "[3]", {}, Step::Bar, "[3]"},
        {19, "[3]", {3}, Step::None, "[3]"},           // the bar promises only what can come
        {71, "[3, 4]", {}, Step::None, "[3,4]"},       // past the last unlock level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " " + c.freeSkins);
        BuildAt(c.level, std::string("\"freeSkinsForAd\": ") + c.freeSkins);
        for (int i : c.unlockedBefore) Data().SetSkinUnlocked(i, true);
        PassNow();
        LevelPassedUI& passed = *gm->levelPassedUI;
        EXPECT_EQ(List(Data().FreeSkinsForAd()), c.listAfter);
        EXPECT_EQ(passed.GrantsCharacter(), c.step == Step::Screen);
        EXPECT_EQ(Bar().IsShown(), c.step == Step::Bar);
        EXPECT_EQ(Shown(passed.nextLevelButton.Get()), c.step != Step::Screen);
        RunSeconds(0.6f);
        EXPECT_EQ(Screen().IsShown(), c.step == Step::Screen);
        if (c.step == Step::Screen) {
            EXPECT_EQ(Screen().CharacterIndex(), Data().FreeSkinsForAd().front());
        }
    }
}

TEST_F(UnlockFlow, TheScreenGrantsTheFrontEntryOnceAndTheNextUnlockLevelTheNext) {
    BuildAt(10, "\"freeSkinsForAd\": [3, 4]");
    ASSERT_FALSE(Data().SkinsUnlockedState()[3]);
    PassNow(15);
    LevelPassedUI& passed = *gm->levelPassedUI;
    EXPECT_FALSE(passed.IsMultTabShown()) << "no multiplier on the way to the screen";
    ASSERT_TRUE(engine->RunUntil([&] { return Screen().IsScreenShown(); }, 60 * 3));
    EXPECT_FALSE(passed.IsActive()) << "the screen replaces the level-passed screen";
    EXPECT_EQ(Data().SkinIndex(), 3);
    // Its control takes the character and goes on to the next level.
    Screen().GetCharacterButtonPressed();
    EXPECT_TRUE(Data().SkinsUnlockedState()[3]);
    EXPECT_EQ(Data().SkinIndex(), 3);
    EXPECT_EQ(List(Data().FreeSkinsForAd()), "[4]");
    engine->RunFrames(2);
    EXPECT_EQ(UI().UIState, GameUI::MainUIState);
    EXPECT_FALSE(Screen().IsShown());
    EXPECT_EQ(Data().Level(), 11);

    // The next unlock level grants the next entry, not the same character again.
    Reopen();
    Data().SetLevel(20);
    PassNow();
    ASSERT_TRUE(engine->RunUntil([&] { return Screen().IsScreenShown(); }, 60 * 3));
    EXPECT_EQ(Screen().CharacterIndex(), 4);
    Screen().GetCharacterButtonPressed();
    EXPECT_TRUE(Data().SkinsUnlockedState()[4]);
    EXPECT_EQ(Data().SkinIndex(), 4);
    EXPECT_EQ(List(Data().FreeSkinsForAd()), "[]");
}

// On an unlock level the unlock-for-ad offer waits: the progress stays full and the offer opens
// after the next level instead of over the unlocked-character screen.
TEST_F(UnlockFlow, AFullProgressOnAnUnlockLevelWaitsForTheNextLevel) {
    BuildAt(10, "\"freeSkinsForAd\": [3], \"currentSkinForAdProgress\": 0.9");
    PassNow();
    RunSeconds(1.5f);
    EXPECT_FALSE(Offer().IsShown());
    EXPECT_TRUE(Screen().IsShown());
    EXPECT_FLOAT_EQ(Data().CurrentSkinForAdProgress(), 1.0f);
    ASSERT_TRUE(engine->RunUntil([&] { return Screen().IsScreenShown(); }, 60 * 2));
    Screen().GetCharacterButtonPressed();
    engine->RunFrames(2);

    Reopen();
    ASSERT_EQ(Data().Level(), 11);
    PassNow();
    RunSeconds(1.3f);
    EXPECT_TRUE(Offer().IsShown());
    EXPECT_FALSE(Screen().IsShown());
}

// Levels that do not advance the level number are no step on the way.
TEST_F(UnlockFlow, ABonusLevelShowsNeitherBarNorScreen) {
    BuildAt(10, "\"freeSkinsForAd\": [3]");
    Start();
    Data().isBonusLevel = true;
    Core().LevelPassed();
    RunSeconds(0.6f);
    EXPECT_FALSE(Screen().IsShown());
    EXPECT_FALSE(Bar().IsShown());
    EXPECT_EQ(List(Data().FreeSkinsForAd()), "[3]");
}
