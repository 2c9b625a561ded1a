// The unlocked-character screen: its first panel with the unlocking sound, the selection after
// the pause, then the screen with the model turned on its stand, its name for the analytics, the
// flash and the skin-unlocked sound; closing takes the model away.
#include <string>

#include "engine/core/Object.h"
#include "game/characters/CharacterName.h"
#include "game/ui/LevelPassedUI.h"
#include "tests/game/chest/Recorded.h"
#include "tests/game/unlock/UnlockFixture.h"

class UnlockedCharacterScreen : public UnlockTest {};

TEST_F(UnlockedCharacterScreen, SelectsTheCharacterAfterItsPauseThenShowsItOnItsStand) {
    struct Case {
        const char* name;
        int index;  // -1: the front of the level-won list
        int expected;
    };
    const Case cases[] = {{"the front of the list", -1, 6}, {"a given character", 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildAt(12, "\"freeSkinsForAd\": [6, 7], \"skinIndex\": 0");
        PassNow();
        const int flashes = UI().flashCount;
        if (c.index < 0) UI().ShowUnlockedCharacterTab();
        else UI().ShowUnlockedCharacterTab(c.index);
        ASSERT_TRUE(Screen().IsShown());
        EXPECT_TRUE(Screen().preUnlockCharacterScreenUI->ActiveSelf());
        EXPECT_FALSE(Screen().IsScreenShown());
        EXPECT_EQ(recorded::SoundsPlayed(Data(), "PlayUnlockingCharacter"), 1);
        RunSeconds(1.6f);
        EXPECT_EQ(Data().SkinIndex(), 0) << "not before the pause of 1.7 s";
        EXPECT_TRUE(gm->levelPassedUI->IsActive());
        RunSeconds(0.15f);
        EXPECT_EQ(Data().SkinIndex(), c.expected);
        EXPECT_TRUE(Data().SkinsUnlockedState()[static_cast<size_t>(c.expected)]);
        ASSERT_TRUE(Screen().IsScreenShown());
        EXPECT_FALSE(Screen().preUnlockCharacterScreenUI->ActiveSelf());
        EXPECT_FALSE(gm->levelPassedUI->IsActive());
        EXPECT_EQ(UI().flashCount, flashes + 1);
        EXPECT_EQ(recorded::SoundsPlayed(Data(), "PlaySkinUnlocked"), 1);
        // The model of that character, turned 200 degrees, a little below and behind its spot.
        engine::Object* model = Screen().currentCharacter.Get();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->transform.Parent(), Screen().characterSpawnPoint.Get());
        EXPECT_NEAR(model->transform.LocalEulerAngles().y, 200.0f, 0.01f);
        EXPECT_FLOAT_EQ(model->transform.LocalPosition().y, -0.5f);
        EXPECT_FLOAT_EQ(model->transform.LocalPosition().z, -2.0f);
        const CharacterName* name = model->GetComponent<CharacterName>();
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(Data().UnlockedCharacterID, c.expected);
        EXPECT_EQ(Data().UnlockedCharacterName, name->name);
        EXPECT_EQ(Screen().characterNameLabel->text, name->name);

        Screen().DeactivateTab();
        engine->RunFrames(1);
        EXPECT_FALSE(Screen().currentCharacter);
        EXPECT_FALSE(Screen().IsShown());
    }
}

TEST_F(UnlockedCharacterScreen, ThePlayHidesItAndStopsItsPause) {
    BuildAt(12, "\"freeSkinsForAd\": [6], \"skinIndex\": 0");
    UI().ShowUnlockedCharacterTab();
    RunSeconds(0.5f);
    Core().PlayButton();
    EXPECT_FALSE(Screen().IsShown());
    RunSeconds(1.5f);
    EXPECT_EQ(Data().SkinIndex(), 0) << "the pause was stopped with the screen";
    EXPECT_FALSE(Screen().IsScreenShown());
}
