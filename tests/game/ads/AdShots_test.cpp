// Pictures of the rewarded moments in a real (offscreen) window: the desktop ad mid-countdown
// over the continue screen, the golden chest's burst, the multiplier offer with its decline and
// the level-passed screen after a x4 reward. Each is checked for its own colours where its parts
// are. The pictures go to a temporary folder, or to BACKSWING_SHOTS_DIR when it is set.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/DesktopAdOverlay.h"
#include "game/ads/DesktopAdSdk.h"
#include "game/ui/CollectedCoins.h"
#include "game/ui/ScreenParts.h"
#include "game/world/GoldenChestAnimator.h"
#include "tests/game/ui/ScreensFixture.h"
#include "tests/support/ShotRig.h"

namespace {

using testing_support::Near;

class AdShots : public ScreensFixture {
protected:
    void SetUp() override {
        window_ = testing_support::ShotRig::SharedWindow({540, 960}, error_);
        if (!window_) GTEST_SKIP() << "no GL context under this video driver: " << error_;
        ScreensFixture::SetUp();
        LoadShippedTexts();
        engine->AddSystem<engine::PhysicsWorld>();
        engine::UiSystem& ui = AddUi();
        ASSERT_TRUE(rig_.Attach(*engine, ui, *window_, dir.Path()));
    }
    void TearDown() override {
        GameData::SetCohortOverride("");
        sdk.reset();
        ScreensFixture::TearDown();
    }
    engine::PixelBuffer Shoot(const std::string& name) { return rig_.Shoot(name); }
    // The colour at a point given in canvas units from the bottom left (1080 wide).
    std::uint32_t ColourAt(const engine::PixelBuffer& image, engine::Vector2 canvas) {
        return testing_support::PixelAt(image, canvas * (image.width / 1080.0f));
    }
    std::uint32_t ColourAt(const engine::PixelBuffer& image, const engine::Button& b, engine::Vector2 offset = {}) {
        return testing_support::PixelAt(image, testing_support::CentreOf(b.GetObject()) + offset);
    }

    void Settle() { RunSeconds(0.6f); }

    engine::Window* window_ = nullptr;
    testing_support::ShotRig rig_;
    std::string error_;
    std::shared_ptr<DesktopAdSdk> sdk;
};

TEST_F(AdShots, TheAdMidCountdownOverTheContinueScreen) {
    WriteReturningPlayer(6);
    Build();
    engine->RunFrames(1);
    Die();
    ASSERT_TRUE(gm->gameOverUI->IsContinueShown());
    sdk = std::make_shared<DesktopAdSdk>(DesktopAdSdk::ForMode(DesktopAdSdk::Mode::Player));
    sdk->InitializeSdk();
    sdk->LoadRewardedAd("unit");
    RunSeconds(0.6f);
    sdk->ShowRewardedAd("unit", "rew_one_last_chance");
    RunSeconds(2.2f);
    ASSERT_NE(sdk->Overlay(), nullptr);
    EXPECT_EQ(sdk->Overlay()->CountdownText(), "Reward in 3 s");
    const engine::PixelBuffer image = Shoot("ad-overlay-mid-countdown");
    // The backdrop's deep violet covers the screen's corner; the close control is dark ink.
    EXPECT_TRUE(Near(ColourAt(image, {30.0f, 30.0f}), engine::Vector4(0.16f, 0.08f, 0.34f, 1.0f), 30));
    EXPECT_FALSE(Near(ColourAt(image, *sdk->Overlay()->closeButton), engine::Vector4(0.16f, 0.08f, 0.34f, 1.0f), 20));
    sdk->Overlay()->Close();
}

TEST_F(AdShots, TheChestBurst) {
    WriteReturningPlayer(6);
    Build();
    engine->RunFrames(1);
    Core().PlayButton();
    const int zones = CurrentLevel().finalZone;
    for (int z = 0; z + 1 < zones; ++z) {
        ClearCurrentZone();
        ASSERT_TRUE(CrossBridge());
    }
    Data().currentEnemies = GameData::IsCastle;
    // The last zone's boss (a castle) brings the chest as it dies and the zone is counted only
    // as it sinks, seconds later: the picture is timed from the chest's arrival.
    Core().LastBallPushed();
    for (auto& t : std::vector<engine::Ref<Target>>(CurrentLevel().CurrentPlayZone()->AliveTargets()))
        if (Target* target = t.Get()) {
            target->SetNeedHitsToDie(0);
            target->ProcessHit(nullptr);
        }
    ASSERT_TRUE(engine->RunUntil([&] { return bool(Data().CurrentGoldenChest); }, 60 * 5));
    ASSERT_EQ(Data().CurrentGoldenChest->phase, "arriving");
    RunSeconds(2.45f);  // open, and half the coins out
    EXPECT_EQ(Data().CurrentGoldenChest->phase, "burst");
    Shoot("chest-burst");
    // The chest is in the camera's view.
    const engine::Vector3 at = Data().CurrentGoldenChest->GetTransform().Position();
    const engine::Vector3 viewport = engine::Camera::Main()->WorldToViewportPoint(at);
    EXPECT_GT(viewport.x, 0.1f);
    EXPECT_LT(viewport.x, 0.9f);
    EXPECT_GT(viewport.y, 0.1f);
    EXPECT_LT(viewport.y, 0.9f);
    EXPECT_GT(viewport.z, 0.0f);
}

TEST_F(AdShots, TheMultiplierOfferAndTheScreenAfterTimesFour) {
    WriteSave("\"level\": 8, \"money\": 300, \"onBoardingPassed\": true");
    Build();
    engine->RunFrames(1);
    PassWith(20);
    Settle();
    ASSERT_TRUE(gm->levelPassedUI->IsMultTabShown());
    const engine::PixelBuffer offer = Shoot("multiplier-offer");
    ASSERT_TRUE(gm->levelPassedUI->declineButton->GetObject().ActiveInHierarchy());
    EXPECT_TRUE(Near(ColourAt(offer, *gm->levelPassedUI->claimX4Button, {-200.0f * offer.width / 1080.0f, -30.0f * offer.width / 1080.0f}),
                     ScreenParts::Violet(), 40));
    // The bridges' coins came on top of the 20.
    const int collected = Data().CollectedCoinsOnCurrentLevel;
    ASSERT_GE(collected, 20);
    Core().RewardedClaimX4WatchedTrue();
    RunSeconds(1.5f);
    Shoot("level-passed-after-x4");
    const int shown = 2 * collected * 4, base = (shown + 1) / 2;
    EXPECT_EQ(gm->levelPassedUI->collectedCoins->coinsText->text, std::to_string(base));
    EXPECT_EQ(gm->levelPassedUI->collectedCoins->bonusCoinsText->text, "+" + std::to_string(shown - base));
}

}  // namespace
