// The bot and the unlock screens: it waits for the progress bar on the level-passed screen so the
// unlock-for-ad offer can open, tries the offer's advertisement once and skips when the offer is
// still up after it, and takes the character on the unlocked-character screen.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/ui/UnlockCharacterForAdsUI.h"
#include "game/ui/UnlockedCharacterScreenUI.h"
#include "tests/game/bot/BotFixture.h"

namespace {

class BotUnlockTest : public BotTest {
protected:
    // The bot is playing the saved level; it is passed at once, as its end would.
    void PassWhilePlaying(bool watched) {
        StartBot(-1);
        Ads().showRewarded = [watched](const std::string&, std::function<void(bool)> onEnd) { onEnd(watched); };
        ASSERT_TRUE(RunUntil([&] { return Data().boyIsPlaying; }, 120));
        Data().CollectedCoinsOnCurrentLevel = 8;
        Core().LevelPassed();
    }
    std::vector<std::string> PressesAfter(const std::string& first) const {
        const auto& all = bot->Presses();
        auto at = std::find(all.begin(), all.end(), first);
        return at == all.end() ? std::vector<std::string>{} : std::vector<std::string>(at, all.end());
    }
};

TEST_F(BotUnlockTest, WaitsForTheOfferTriesItsAdOnceAndSkipsWhenItStaysUp) {
    struct Case {
        bool watched;
        std::vector<std::string> presses;  // from the offer's first press on
    };
    const Case cases[] = {
        // The reward opens the shop over the level-passed screen; the shop's file leaves it.
        {true, {"unlock-for-ad offer: UnlockCharacterButton", "shop: ShopPlayButton", "level passed: NextButton"}},
        {false, {"unlock-for-ad offer: UnlockCharacterButton", "unlock-for-ad offer: SkipUnlockCharacterButton",
                 "level passed: NextButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.watched ? "watched" : "closed early");
        engine::InputControl::SetPointerObserver({});
        bot.reset();
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        engine::InputControl::Reset();
        engine::InputControl::SetScreenSize({kWidth, kHeight});
        engine->AddSystem<engine::PhysicsWorld>();
        engine->AddSystem<engine::UiSystem>();
        WriteSave("\"level\": 6, \"onBoardingPassed\": true, \"currentSkinForAdProgress\": 0.8");
        PassWhilePlaying(c.watched);
        UnlockCharacterForAdsUI& offer = *UI().UnlockCharacterForAdsUI();
        ASSERT_TRUE(RunUntil([&] { return offer.IsShown(); }, 60 * 3)) << bot->Describe();
        // Nothing was pressed on the level-passed screen before the offer opened.
        EXPECT_EQ(bot->Presses().back(), "main screen: PlayButton");
        const int id = Data().currentUnlockableCharacterID;
        ASSERT_TRUE(RunUntil([&] { return UI().UIState == GameUI::MainUIState; }, 60 * 12)) << bot->Describe();
        EXPECT_EQ(PressesAfter("unlock-for-ad offer: UnlockCharacterButton"), c.presses);
        EXPECT_EQ(Data().SkinsUnlockedState()[static_cast<size_t>(id)], c.watched);
        EXPECT_FLOAT_EQ(Data().CurrentSkinForAdProgress(), 0.0f);
        EXPECT_TRUE(bot->UnknownScreens().empty());
    }
}

TEST_F(BotUnlockTest, TakesTheCharacterOnTheUnlockedCharacterScreen) {
    WriteSave("\"level\": 10, \"onBoardingPassed\": true, \"freeSkinsForAd\": [3, 4]");
    PassWhilePlaying(true);
    ASSERT_TRUE(RunUntil([&] { return UI().UIState == GameUI::MainUIState; }, 60 * 8)) << bot->Describe();
    EXPECT_EQ(PressesAfter("unlocked character: GetCharacterButton"),
              std::vector<std::string>{"unlocked character: GetCharacterButton"});
    EXPECT_EQ(Data().SkinIndex(), 3);
    EXPECT_TRUE(Data().SkinsUnlockedState()[3]);
    EXPECT_EQ(Data().FreeSkinsForAd(), std::vector<int>{4});
    EXPECT_TRUE(bot->UnknownScreens().empty());
}

}  // namespace
