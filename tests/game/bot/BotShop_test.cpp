// The bot and the shop: it leaves the shop as it came, buys when the buy policy says so, closes
// the shop a won character opens over the level-passed screen, and is never held up by the
// new-character flag.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/bot/BotShopPolicy.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelPassedUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/NewSkinUnlockedUI.h"
#include "game/ui/ShopButton.h"
#include "game/ui/ShopScreenUI.h"
#include "tests/game/bot/BotFixture.h"

namespace {

// Drives the bot through the shop and reads the outcome from its list of presses and from the game
// data. The tests write a save, bring up the shop or the flag by calling the game directly, or
// leave the way in to the bot, and run until the batter is playing. The buy policy is set on the
// class, not on a bot, so it would outlast the test that changed it: TearDown puts Leave back.
// Pressed looks for one exact "screen: control" entry and needs a bot to exist.
class BotShopTest : public BotTest {
protected:
    void TearDown() override {
        BotShopPolicy::Set(BotShopPolicy::Leave);
        BotTest::TearDown();
    }
    bool Pressed(const std::string& press) const {
        const auto& p = bot->Presses();
        return std::find(p.begin(), p.end(), press) != p.end();
    }
};

TEST_F(BotShopTest, LeavesTheShopByItsBackControlThenPlays) {
    WriteSave("\"level\": 3, \"money\": 5000, \"onBoardingPassed\": true");
    StartBot(-1);
    ASSERT_TRUE(RunUntil([&] { return gm->mainUI->IsActive(); }, 30));
    Core().ShopButtonPressed();
    ASSERT_TRUE(UI().ShopScreenUI()->IsShown());
    ASSERT_TRUE(RunUntil([&] { return Data().boyIsPlaying; }, 60 * 6));
    ASSERT_GE(bot->Presses().size(), 2u);
    EXPECT_EQ(bot->Presses()[0], "shop: ShopBackButton");
    EXPECT_EQ(bot->Presses()[1], "main screen: PlayButton");
    EXPECT_EQ(Data().Money(), 5000) << "the default policy buys nothing";
}

TEST_F(BotShopTest, TheBuyPolicyBuysTheCheapestCharacterTheBalancePaysForAndPlaysIt) {
    BotShopPolicy::Set(BotShopPolicy::Buy);
    WriteSave("\"level\": 3, \"money\": 900, \"onBoardingPassed\": true");
    StartBot(-1);
    ASSERT_TRUE(RunUntil([&] { return Data().boyIsPlaying; }, 60 * 15));
    const std::vector<std::string> expected = {"shop entrance: SkinsButton", "shop: ShopCategoryButton 1",
                                               "shop: ShopButton 13",       "shop: ShopBuyButton",
                                               "shop: ShopPlayButton",      "main screen: PlayButton"};
    // The whole list is compared, so one press too many, such as a second purchase, fails as well.
    EXPECT_EQ(bot->Presses(), expected);
    // One purchase of 500: 900 - 500 = 400.
    EXPECT_EQ(Data().Money(), 400);
    EXPECT_EQ(Data().SkinIndex(), 13);
    EXPECT_EQ(Data().CurrentPlayer(), Data().inGamePlayers[13]) << "the bought character plays";
    // Read from the saved progress, so the purchase is shown to be written out and not only held
    // in memory.
    EXPECT_EQ(SavedRecord()["money"], 400);
}

TEST_F(BotShopTest, ClosesTheShopOverTheLevelPassedScreenAndGoesOn) {
    WriteSave("\"level\": 3, \"onBoardingPassed\": true");
    // The bot is made only further down, once the shop lies over the level-passed screen, so the
    // shop is the first thing it has to deal with.
    Build();
    Data().DEBUG_showAds = false;
    engine->RunFrames(2);
    Core().PlayButton();
    Data().CollectedCoinsOnCurrentLevel = 0;
    PassLevel();
    // A character won for an advertisement opens the shop over the level-passed screen.
    Data().currentUnlockableCharacterID = 10;
    Core().RewardedCharacterUnlockWatchedTrue();
    ASSERT_TRUE(UI().ShopScreenUI()->IsShown());
    bot = std::make_unique<Bot>(*engine, -1);
    // Taken after the level was passed, so the check at the end shows that going on from the shop
    // does not move the level again.
    const int level = Data().Level();
    ASSERT_TRUE(RunUntil([&] { return Data().boyIsPlaying; }, 60 * 15));
    ASSERT_FALSE(bot->Presses().empty());
    EXPECT_EQ(bot->Presses()[0], "shop: ShopPlayButton");
    EXPECT_TRUE(Pressed("level passed: NextButton") || Pressed("coin multiplier offer: ClaimX1Button"))
        << "the level-passed screen leads on after the shop";
    EXPECT_EQ(Data().Level(), level);
    EXPECT_EQ(Data().SkinIndex(), 10);
}

TEST_F(BotShopTest, TheNewCharacterFlagNeverHoldsTheBotUp) {
    WriteSave("\"level\": 3, \"onBoardingPassed\": true");
    StartBot(-1);
    ASSERT_TRUE(RunUntil([&] { return gm->mainUI->IsActive(); }, 30));
    Data().SetSkinUnlocked(19, true);
    Core().NewSkinUnlocked(19);
    ASSERT_TRUE(UI().newSkinUnlockedUI->IsFlagShown());
    ASSERT_TRUE(RunUntil([&] { return Data().boyIsPlaying; }, 60 * 5));
    // One press in the whole run: the flag was on show, yet it got no press of its own.
    EXPECT_EQ(bot->Presses(), (std::vector<std::string>{"main screen: PlayButton"}));
    EXPECT_TRUE(bot->UnknownScreens().empty());
}

}  // namespace
