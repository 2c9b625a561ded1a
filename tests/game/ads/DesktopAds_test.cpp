// The desktop ad SDK: how each mode answers a load and a show, the overlay a player taps (a click,
// a close before the end, the end), and the game scene held under the overlay without touching
// the time scale.
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/DesktopAdOverlay.h"
#include "game/ads/DesktopAdSdk.h"
#include "game/ui/ContinueTabScript.h"
#include "game/ui/GameOverUI.h"
#include "tests/game/flow/FlowTestScene.h"
#include "tests/support/PlayerTap.h"

namespace {

using QuilloKitSpace::QuilloKitAdInfo;
using QuilloKitSpace::QuilloKitAdsError;

// Runs the desktop SDK inside a real engine with UI and input, and writes each notification into
// events with its real time in times, so that tests can check both order and timing. Start() makes
// the SDK, hooks it, initializes it and waits for the first load. It needs an engine that already
// has its UiSystem, because the ad is an overlay the player taps.
class DesktopAdsTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // The input state is static and outlives the engine, so it is cleared here and again in
        // TearDown(), or one test's presses could reach the next.
        engine::InputControl::Reset();
        engine::InputControl::SetScreenSize({1080.0f, 1920.0f});
        engine->AddSystem<engine::UiSystem>();
    }
    void TearDown() override {
        // The SDK is released before the base class takes the scene down, so it does not outlast
        // the world its overlay stands in.
        sdk.reset();
        FlowTest::TearDown();
        engine::InputControl::Reset();
    }

    // A started SDK whose notifications are written down with the real time they came at.
    void Start(DesktopAdSdk::Mode mode) {
        sdk = std::make_shared<DesktopAdSdk>(DesktopAdSdk::ForMode(mode));
        // Each hook keeps its own copy of this small function. It adds to both lists together, so
        // events[i] came at times[i].
        auto note = [this](const std::string& what) {
            events.push_back(what);
            times.push_back(engine::Time::RealTimeSinceStart());
        };
        sdk->onRewardedAdLoaded = [note](const std::string&, const QuilloKitAdInfo&) { note("loaded"); };
        sdk->onRewardedAdLoadFailed = [note](const std::string&, const QuilloKitAdsError&) { note("load failed"); };
        sdk->onRewardedAdDisplayFailed = [note](const std::string&, const QuilloKitAdsError&, const QuilloKitAdInfo&) {
            note("display failed");
        };
        sdk->onRewardedAdReceivedReward = [note](const std::string&, const QuilloKitAdInfo&) { note("reward"); };
        sdk->onRewardedAdHidden = [note](const std::string&, const QuilloKitAdInfo&) { note("hidden"); };
        sdk->onRewardedAdRevenuePaid = [note](const std::string&, const QuilloKitAdInfo& info) {
            // std::to_string gives six decimals, so 0.0125 becomes "0.012500"; the first six
            // characters leave "0.0125".
            note("paid " + std::to_string(info.revenue).substr(0, 6));
        };
        sdk->onRewardedAdClicked = [note](const std::string&, const QuilloKitAdInfo&) { note("clicked"); };
        // The hooks are in place before the SDK starts, so no notification can come unrecorded.
        sdk->InitializeSdk();
        ASSERT_TRUE(sdk->IsInitialized());
        sdk->LoadRewardedAd("unit");
        // Long enough for the load to be answered, which is why the expected lists begin with
        // "loaded" or "load failed".
        RunSeconds(0.6f);
    }
    bool Tap(const engine::Button* button) {
        EXPECT_NE(button, nullptr);
        // A missing button is recorded as a failure and gives false; without the second check the
        // next step would dereference null.
        return button != nullptr && test_support::TapAt(*engine, test_support::CentreOf(*button));
    }

    std::shared_ptr<DesktopAdSdk> sdk;
    std::vector<std::string> events;
    std::vector<double> times;
};

TEST_F(DesktopAdsTest, EachModeAnswersLoadsAndShowsItsOwnWay) {
    struct Case {
        DesktopAdSdk::Mode mode;
        bool ready;
        std::vector<std::string> events;  // after 8 s of real time from the show
        bool overlayLeft;                 // the overlay still up at the end
    };
    // NoFill is shown although it is not ready, and the show still gets an answer: a display
    // failure. Fail loads normally and breaks only at the show. Neither reports revenue.
    const Case cases[] = {
        {DesktopAdSdk::Mode::Watch, true, {"loaded", "paid 0.0125", "reward", "hidden"}, false},
        {DesktopAdSdk::Mode::Skip, true, {"loaded", "paid 0.0125", "hidden"}, false},
        {DesktopAdSdk::Mode::NoFill, false, {"load failed", "display failed"}, false},
        {DesktopAdSdk::Mode::Fail, true, {"loaded", "display failed"}, false},
        {DesktopAdSdk::Mode::Player, true, {"loaded", "paid 0.0125", "reward"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(DesktopAdSdk::ModeName(c.mode));
        events.clear();
        times.clear();
        // Clearing the old engine first keeps two engines from existing at once. The new one needs
        // its own UiSystem before Start().
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        engine->AddSystem<engine::UiSystem>();
        Start(c.mode);
        EXPECT_EQ(sdk->IsRewardedAdReady("unit"), c.ready);
        const double shownAt = engine::Time::RealTimeSinceStart();
        sdk->ShowRewardedAd("unit", "rew_double_earnings");
        RunSeconds(8.0f);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(sdk->Overlay() != nullptr, c.overlayLeft);
        // The scene is held exactly as long as the overlay stands, so both checks use the same
        // expected value.
        EXPECT_EQ(engine->ActiveSceneHeld(), c.overlayLeft);
        if (c.mode == DesktopAdSdk::Mode::Watch) {
            // The reward comes when the 5 s countdown ends, and the ad closes itself at once.
            ASSERT_EQ(times.size(), 4u);
            // In this mode's list index 2 is the reward and index 3 the close.
            EXPECT_NEAR(times[2] - shownAt, 5.0, 0.05);
            EXPECT_NEAR(times[3] - times[2], 0.0, 0.02);
        }
        if (c.mode == DesktopAdSdk::Mode::Skip) {
            // Without a reward the list is one shorter, so index 2 is the close here.
            ASSERT_EQ(times.size(), 3u);
            EXPECT_LT(times[2] - shownAt, 0.05) << "closed on its first frame";
        }
        if (c.mode == DesktopAdSdk::Mode::Player) {
            ASSERT_NE(sdk->Overlay(), nullptr);
            EXPECT_EQ(sdk->Overlay()->CountdownText(), "Reward received");
            sdk->Overlay()->Close();
            // No frame runs after Close(), so the notification and the release of the scene must
            // both happen inside the call.
            EXPECT_EQ(events.back(), "hidden");
            EXPECT_FALSE(engine->ActiveSceneHeld());
        }
    }
}

TEST_F(DesktopAdsTest, APlayerClicksTheAdAndClosesItBeforeTheEndWithoutTheReward) {
    Start(DesktopAdSdk::Mode::Player);
    sdk->ShowRewardedAd("unit", "rew_one_last_chance");
    RunSeconds(1.0f);
    DesktopAdOverlay* overlay = sdk->Overlay();
    ASSERT_NE(overlay, nullptr);
    // One second of the five has passed, which leaves 4.
    EXPECT_EQ(overlay->CountdownText(), "Reward in 4 s");
    EXPECT_TRUE(Tap(overlay->adButton.Get())) << "the ad takes the press";
    EXPECT_EQ(events.back(), "clicked");
    EXPECT_TRUE(Tap(overlay->closeButton.Get()));
    RunSeconds(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "paid 0.0125", "clicked", "hidden"}));
    EXPECT_EQ(sdk->Overlay(), nullptr);
    // A second show needs a new load; without it the show fails to display.
    sdk->ShowRewardedAd("unit", "rew_one_last_chance");
    RunSeconds(0.1f);
    EXPECT_EQ(events.back(), "display failed");
}

TEST_F(DesktopAdsTest, TheGameSceneHoldsUnderTheAdWhileTheTimeScaleStaysAsItIs) {
    WriteReturningPlayer(4);
    Build();
    engine->RunFrames(1);
    Core().PlayButton();
    Core().BombBoyHit();
    RunSeconds(2.1f);
    ASSERT_TRUE(gm->gameOverUI->IsContinueShown());
    RunSeconds(1.0f);
    ContinueTabScript& countdown = *gm->gameOverUI->continueTabScript;
    ASSERT_TRUE(countdown.CountdownRunning());
    engine::Object& doomed = engine::CreateObject("Doomed");
    // Start() below runs 0.6 s of this one-second delay before the scene is held, so about 0.4 s
    // are left when the ad opens.
    engine::Destroy(&doomed, 1.0f);
    const engine::Ref<engine::Object> doomedRef(&doomed);

    Start(DesktopAdSdk::Mode::Player);
    // Read after Start(), because the countdown still runs during its 0.6 s.
    const float elapsed = countdown.Elapsed();
    const engine::Vector3 batter = TheBoy().GetTransform().Position();
    sdk->ShowRewardedAd("unit", "rew_one_last_chance");
    ASSERT_TRUE(engine->ActiveSceneHeld());
    RunSeconds(5.5f);  // longer than the continue countdown and the delayed destruction had left
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(countdown.Elapsed(), elapsed) << "the continue countdown holds";
    EXPECT_TRUE(gm->gameOverUI->IsContinueShown());
    EXPECT_TRUE(doomedRef) << "a delayed destruction of the scene holds too";
    EXPECT_EQ(TheBoy().GetTransform().Position(), batter);
    // The overlay (a persistent object) ran its own countdown meanwhile.
    ASSERT_NE(sdk->Overlay(), nullptr);
    EXPECT_TRUE(sdk->Overlay()->RewardEarned());
    // A press goes to the overlay, never to the screens beneath.
    EXPECT_TRUE(Tap(gm->gameOverUI->continueOfferButton.Get()));
    EXPECT_EQ(events.back(), "clicked");

    sdk->Overlay()->Close();
    EXPECT_FALSE(engine->ActiveSceneHeld());
    RunSeconds(0.5f);
    EXPECT_GT(countdown.Elapsed(), elapsed) << "the countdown goes on where it was";
    // Only the 0.5 s after the close may be added. A countdown that caught up on the 5.5 s under
    // the ad would go far past this limit.
    EXPECT_LT(countdown.Elapsed(), elapsed + 0.6f);
    EXPECT_FALSE(doomedRef) << "the destruction's second that was left has passed";
}

}  // namespace
