// The boss fight, the bonus level, the bonus strip of the level-passed screen and the power-up
// offer rendered in a real (offscreen) window, each checked for its bar's or control's colour.
// The pictures go to a temporary folder, or to BACKSWING_SHOTS_DIR when it is set
// (BACKSWING_SHOT_SIZE, e.g. 1080x1920, picks the window size; 540x960 by default).
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/BonusLevelBarUI.h"
#include "game/ui/BonusLevelProgress.h"
#include "game/ui/BossFightBarUI.h"
#include "game/ui/BossFightOnboardingUI.h"
#include "game/ui/ScreenParts.h"
#include "game/world/PowerUpsManager.h"
#include "tests/game/ui/ScreensFixture.h"
#include "tests/support/ShotRig.h"

using testing_support::Near;

// Each test builds a level through the ScreensFixture helpers, drives it to the moment of
// interest, then takes one picture with Shoot and compares a single pixel of it with a palette
// colour. SetUp has to run first, because it finds the shared window, sets up the base fixture and
// then attaches the rig to the engine, the interface and that window. Bar positions are read from
// the live fillAmount, while colours come from the picture, so a test checks both the interface's
// state and what was drawn.
class BossShots : public ScreensFixture {
protected:
    void SetUp() override {
        window_ = testing_support::ShotRig::SharedWindow(size_, error_);
        // GTEST_SKIP returns from SetUp here, so the base fixture is never set up and ui_ stays
        // null; the test body does not run either.
        if (!window_) GTEST_SKIP() << "no GL context under this video driver: " << error_;
        ScreensFixture::SetUp();
        LoadShippedTexts();
        engine::UiSystem& ui = AddUi();
        ui_ = &ui;
        ASSERT_TRUE(rig_.Attach(*engine, ui, *window_, dir.Path()));
    }
    void TearDown() override {
        GameData::SetCohortOverride("");
        // GoogleTest calls TearDown even after a skip in SetUp. The base teardown runs only when
        // there was a window, which matches the cases where the base SetUp ran.
        if (window_) ScreensFixture::TearDown();
    }

    engine::PixelBuffer Shoot(const std::string& name) { return rig_.Shoot(testing_support::SizedName(name, size_)); }
    // The colour at a fraction of an interface object's rectangle (0,0 bottom left).
    std::uint32_t ColourAt(const engine::PixelBuffer& image, const engine::Object& o, engine::Vector2 at) {
        return testing_support::PixelAt(image, testing_support::PointIn(o, at));
    }
    // Stops as soon as clearing a zone makes the final one current, with the bridge to it still
    // uncrossed, so the caller crosses it. A failed ASSERT_TRUE leaves only this helper, not the
    // calling test.
    void ReachLastZone() {
        while (!CurrentLevel().isFinalZone()) {
            ClearCurrentZone();
            if (CurrentLevel().isFinalZone()) return;
            ASSERT_TRUE(CrossBridge());
        }
    }

    // The interface dump (what --ui-dump writes) of the frame on screen.
    std::string Dump() { return ui_->DumpJson(); }

    const testing_support::ShotSize size_ = testing_support::ShotSizeFromEnv();
    engine::Window* window_ = nullptr;
    engine::UiSystem* ui_ = nullptr;
    testing_support::ShotRig rig_;
    std::string error_;
};

TEST_F(BossShots, BossFightWithItsHealthBarAndAHint) {
    WriteReturningPlayer(6);
    Build();
    engine->RunFrames(1);
    Start();
    ReachLastZone();
    ASSERT_TRUE(CrossBridge());
    // The wait is capped at 480, so a boss that never gets into position fails the test instead of
    // hanging it.
    ASSERT_TRUE(engine->RunUntil([&] { return Data().targetsReadyToShot; }, 60 * 8));
    for (int i = 0; i < 3; ++i) Core().BossHit();
    ASSERT_TRUE(engine->RunUntil([&] { return UI().BossFightOnboardingUI()->IsHideTextShown(); }, 60 * 8));
    RunSeconds(0.2f);
    const engine::PixelBuffer image = Shoot("boss-fight");
    // Searching for the hint's current text, not a fixed phrase, keeps the check valid when the
    // wording changes.
    EXPECT_NE(Dump().find(UI().BossFightOnboardingUI()->hideText->text), std::string::npos) << "the hint's text";
    EXPECT_NE(Dump().find("BossFightCaption"), std::string::npos);
    engine::Image& stripe = *UI().BossFightBarUI()->progressStripe;
    EXPECT_LT(stripe.fillAmount, 1.0f);
    EXPECT_TRUE(Near(ColourAt(image, stripe.GetObject(), {0.1f, 0.5f}), ScreenParts::Coral(), 50));
}

TEST_F(BossShots, BonusLevelWithItsTimerBar) {
    // The override must come before Build, since isBonusLevel is checked right after it, before
    // any frame has run.
    GameData::SetCohortOverride("BonusLevel");
    WriteReturningPlayer(4);
    Build();
    ASSERT_TRUE(Data().isBonusLevel);
    engine->RunFrames(1);
    Start();
    ASSERT_TRUE(engine->RunUntil([&] { return Core().IsBonusLevelTimerRunning(); }, 60 * 8));
    RunSeconds(8.0f);
    const engine::PixelBuffer image = Shoot("bonus-level");
    engine::Image& stripe = *UI().BonusLevelProgress()->progressStripe;
    EXPECT_NEAR(stripe.fillAmount, 0.4f, 0.02f);
    // The sample sits at a tenth of the stripe's width, well inside a fill of 0.38 to 0.42.
    EXPECT_TRUE(Near(ColourAt(image, stripe.GetObject(), {0.1f, 0.5f}), ScreenParts::Gold(), 50));
}

TEST_F(BossShots, TheBonusStripOnTheLevelPassedScreen) {
    GameData::SetCohortOverride("BonusLevel");
    WriteReturningPlayer(2);
    Build();
    engine->RunFrames(1);
    PassWith(12);
    ASSERT_TRUE(UI().BonusLevelBarUI()->IsShown());
    RunSeconds(1.0f);
    const engine::PixelBuffer image = Shoot("bonus-strip");
    engine::Image& main = *UI().BonusLevelBarUI()->mainStripe;
    EXPECT_NEAR(main.fillAmount, 2.0f / 3.0f, 1e-4f);
    // With two thirds filled, a sample at 0.2 of the width has a wide margin from the end of the
    // fill.
    EXPECT_TRUE(Near(ColourAt(image, main.GetObject(), {0.2f, 0.5f}), ScreenParts::Gold(), 50));
}

TEST_F(BossShots, ThePowerUpOffer) {
    WriteReturningPlayer(8);
    Build([](GameManager& g) { g.gameData->bossesEnabled = false; });
    engine->RunFrames(1);
    Start();
    PowerUpsManager& powerUps = *Data().powerUpsManager;
    // The offer is placed 7 units along z from where the batter stands at this moment.
    const engine::Vector3 at = Data().boy->GetTransform().Position() + engine::Vector3(0.0f, 0.0f, 7.0f);
    ASSERT_TRUE(powerUps.SpawnRandPowerUpOnBridge(at));
    RunSeconds(2.6f);
    ASSERT_TRUE(powerUps.IsPowerUpTabShown());
    const engine::PixelBuffer image = Shoot("power-up-offer");
    const std::string dump = Dump();
    EXPECT_NE(dump.find("PowerUpWatchButton"), std::string::npos);
    EXPECT_NE(dump.find("PowerUpDeclineButton"), std::string::npos);
    // The sample is near the button's right edge and below its middle, because a pixel of the
    // label would not match the violet background.
    EXPECT_TRUE(Near(ColourAt(image, powerUps.watchButton->GetObject(), {0.93f, 0.35f}), ScreenParts::Violet(), 50));
}
