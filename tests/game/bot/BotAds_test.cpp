// The bot and the rewarded moments: it lets an advertisement's countdown run (no press, no
// unknown screen meanwhile) and closes it once the reward is in, takes one continue per attempt
// and declines the offer when it comes again in the same attempt.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/DesktopAdOverlay.h"
#include "game/ads/DesktopAdSdk.h"
#include "game/ui/GameOverUI.h"
#include "tests/game/bot/BotFixture.h"

namespace {

class BotAdsTest : public BotTest {
protected:
    void TearDown() override {
        sdk.reset();
        BotTest::TearDown();
    }
    // Every rewarded request plays a desktop ad that waits for the player (the bot) to close it.
    void AdsThroughTheDesktopOverlay() {
        DesktopAdSdk::Settings settings = DesktopAdSdk::ForMode(DesktopAdSdk::Mode::Player);
        settings.loadLatencySeconds = 0.0f;
        sdk = std::make_shared<DesktopAdSdk>(settings);
        sdk->InitializeSdk();
        sdk->onRewardedAdReceivedReward = [this](const std::string&, const QuilloKitSpace::QuilloKitAdInfo&) {
            earned = true;
        };
        sdk->onRewardedAdHidden = [this](const std::string&, const QuilloKitSpace::QuilloKitAdInfo&) {
            auto end = std::move(pendingEnd);
            pendingEnd = nullptr;
            if (end) end(earned);
        };
        Ads().showRewarded = [this](const std::string& placement, std::function<void(bool)> onEnd) {
            pendingEnd = std::move(onEnd);
            earned = false;
            sdk->LoadRewardedAd("unit");
            sdk->ShowRewardedAd("unit", placement);
        };
    }
    std::shared_ptr<DesktopAdSdk> sdk;
    std::function<void(bool)> pendingEnd;
    bool earned = false;
};

TEST_F(BotAdsTest, WatchesTheReviveAdToItsEndAndTakesOneContinuePerAttempt) {
    WriteReturningPlayer(3);
    StartBot(1);
    Data().DEBUG_showAds = true;
    AdsThroughTheDesktopOverlay();
    ASSERT_TRUE(RunUntil([&] { return Data().boyIsPlaying; }, 120));
    RunUntil([] { return false; }, 60);
    const int continues = Data().UsedContinueTimes();

    Core().GameOver();
    ASSERT_TRUE(RunUntil([&] { return sdk->Overlay() != nullptr; }, 60 * 6)) << "the bot takes the revive";
    // The bot waits out the countdown: nothing is pressed on or under the ad until the reward.
    const std::size_t presses = bot->Presses().size();
    ASSERT_TRUE(RunUntil([&] { return sdk->Overlay()->RewardEarned(); }, 60 * 6));
    EXPECT_EQ(bot->Presses().size(), presses);
    ASSERT_TRUE(RunUntil([&] { return Data().boyIsPlaying; }, 60 * 3)) << "closed, revived, playing";
    EXPECT_EQ(Data().UsedContinueTimes(), continues + 1);

    // Dead again in the same attempt: the offer comes again (unlimited last chances), the bot
    // declines it and tries again from the game-over screen.
    RunUntil([] { return false; }, 30);
    Core().GameOver();
    const bool done = RunUntil([&] { return bot->Done(); }, 60 * 20);
    std::string seen;
    for (const auto& p : bot->Presses()) seen += p + "; ";
    ASSERT_TRUE(done) << seen << bot->Describe();
    const std::vector<std::string> want = {"main screen: PlayButton", "continue offer: ContinueOfferButton",
                                           "advertisement: CloseAd", "continue offer after a revive: SkipButton",
                                           "game over: RestartButton"};
    EXPECT_EQ(bot->Presses(), want);
    EXPECT_EQ(Data().UsedContinueTimes(), continues + 1);
    EXPECT_TRUE(bot->UnknownScreens().empty());
}

}  // namespace
