// The bot and the bridge power-up offer: it watches once through the on-screen watch control,
// declines through "No, thanks" when the offer comes back without an advertisement, and the
// report counts the attempt's free and bridge power-ups.
#include <algorithm>

#include "game/ads/AdManager.h"
#include "game/world/PowerUpsManager.h"
#include "tests/game/bot/BotFixture.h"

TEST_F(BotTest, TheBotWatchesTheOfferOnceThenDeclinesWhenNoAdvertisementCanBeShown) {
    WriteReturningPlayer(8);
    StartBot(1);
    PowerUpsManager& powerUps = *Data().powerUpsManager;
    // The request stays open: the test answers it.
    Ads().showRewarded = [](const std::string&, std::function<void(bool)>) {};
    ASSERT_TRUE(RunUntil([&] { return Data().boyIsPlaying; }, 120));
    ASSERT_TRUE(powerUps.SpawnRandPowerUpOnBridge(Data().boy->GetTransform().Position() + engine::Vector3(0.0f, 0.0f, 6.0f)));
    ASSERT_TRUE(RunUntil([&] { return powerUps.IsPowerUpTabShown(); }, 60 * 3));
    ASSERT_TRUE(RunUntil([&] { return !powerUps.IsPowerUpTabShown(); }, 60 * 2)) << "the bot pressed a control";
    ASSERT_FALSE(bot->Presses().empty());
    EXPECT_EQ(bot->Presses().back(), "power-up offer: PowerUpWatchButton");
    // No advertisement: the offer returns and waits; the bot leaves it by the decline.
    powerUps.ResumePowerUpAd();
    ASSERT_TRUE(RunUntil([&] { return !powerUps.IsPowerUpTabShown(); }, 60 * 2));
    EXPECT_EQ(bot->Presses().back(), "power-up offer: PowerUpDeclineButton");
    EXPECT_EQ(std::count(bot->Presses().begin(), bot->Presses().end(), "power-up offer: PowerUpWatchButton"), 1);
    EXPECT_FALSE(powerUps.currentBridgePowerUp);
    EXPECT_TRUE(Data().BoyCanMove);
    EXPECT_EQ(powerUps.bridgePowerUpsThisAttempt, 1);
}
