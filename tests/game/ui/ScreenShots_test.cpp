// Every screen rendered in a real (offscreen) window, as a player sees it: the main screen, the
// level passed with and without coins, the continue offer and the game over. Each picture is
// checked for the screen's own colours where its controls are. The pictures go to a temporary
// folder, or to BACKSWING_SHOTS_DIR when it is set (BACKSWING_SHOT_SIZE, e.g. 1080x1920, picks
// the window size; 540x960 by default). The texts are the shipped table's in the system language.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ContinueTabScript.h"
#include "game/ui/MinimalScreen.h"
#include "game/ui/ShopScreenUI.h"
#include "game/ui/ScreenParts.h"
#include "tests/game/ui/ScreensFixture.h"
#include "tests/support/ShotRig.h"

using testing_support::Near;

class ScreenShots : public ScreensFixture {
protected:
    void SetUp() override {
        window_ = testing_support::ShotRig::SharedWindow(size_, error_);
        if (!window_) GTEST_SKIP() << "no GL context under this video driver: " << error_;
        ScreensFixture::SetUp();
        LoadShippedTexts();  // in the system language (LANG)
        engine::UiSystem& ui = AddUi();
        ASSERT_TRUE(rig_.Attach(*engine, ui, *window_, dir.Path()));
    }

    // Renders the frame and writes the picture; returns its pixels.
    engine::PixelBuffer Shoot(const std::string& name) { return rig_.Shoot(testing_support::SizedName(name, size_)); }

    // The colour at a control's centre (rows of the read-back come top-down).
    std::uint32_t ColourAt(const engine::PixelBuffer& image, const engine::Button& b, engine::Vector2 offset = {}) {
        return testing_support::PixelAt(image, testing_support::CentreOf(b.GetObject()) + offset);
    }
    // Looks a moment after the screen opened: pops and slides have settled.
    void Settle() { RunSeconds(0.6f); }

    const testing_support::ShotSize size_ = testing_support::ShotSizeFromEnv();
    engine::Window* window_ = nullptr;
    testing_support::ShotRig rig_;
    std::string error_;
};

TEST_F(ScreenShots, MainScreen) {
    WriteSave("\"level\": 7, \"money\": 1250, \"onBoardingPassed\": true");
    Build();
    Settle();
    const engine::PixelBuffer image = Shoot("main");
    ASSERT_TRUE(gm->mainUI->playButton);
    // The play control's face is sunflower yellow beside its caption.
    EXPECT_TRUE(Near(ColourAt(image, *gm->mainUI->playButton, {-200.0f * image.width / 1080.0f, -30.0f * image.width / 1080.0f}),
                     ScreenParts::Sunflower(), 40));
}

TEST_F(ScreenShots, LevelPassedWithCoins) {
    WriteSave("\"level\": 4, \"money\": 300, \"onBoardingPassed\": true");
    Build();
    Ads().moneyX2Loaded = false;  // no multiplier offer: the next-level control
    engine->RunFrames(1);
    PassWith(31);
    Settle();
    const engine::PixelBuffer image = Shoot("level-passed-coins");
    ASSERT_TRUE(gm->levelPassedUI->nextLevelButton);
    EXPECT_TRUE(Near(ColourAt(image, *gm->levelPassedUI->nextLevelButton, {-220.0f * image.width / 1080.0f, -30.0f * image.width / 1080.0f}),
                     ScreenParts::Leaf(), 40));
}

TEST_F(ScreenShots, LevelPassedWithCoinsAndTheMultiplierOffer) {
    WriteSave("\"level\": 4, \"money\": 300, \"onBoardingPassed\": true");
    Build();
    Ads().moneyX2Loaded = Ads().moneyX4Loaded = true;
    engine->RunFrames(1);
    PassWith(31);
    Settle();
    const engine::PixelBuffer image = Shoot("level-passed-offer");
    ASSERT_TRUE(gm->levelPassedUI->claimX4Button);
    EXPECT_TRUE(Near(ColourAt(image, *gm->levelPassedUI->claimX4Button, {0.0f, 60.0f * image.width / 1080.0f}),
                     ScreenParts::Violet(), 50));
}

TEST_F(ScreenShots, LevelPassedWithoutCoins) {
    WriteSave("\"level\": 2, \"onBoardingPassed\": true");
    Build();
    engine->RunFrames(1);
    PassWith(0);
    Settle();
    Shoot("level-passed-nocoins");
    EXPECT_FALSE(gm->levelPassedUI->coinRow->ActiveInHierarchy());
}

TEST_F(ScreenShots, Continue) {
    WriteSave("\"level\": 6, \"money\": 80, \"onBoardingPassed\": true");
    Build();
    Ads().lastChanceLoaded = true;
    engine->RunFrames(1);
    Die();
    ASSERT_TRUE(gm->gameOverUI->IsContinueShown());
    RunSeconds(2.5f);  // the countdown a little over half way, the skip control grown in
    const engine::PixelBuffer image = Shoot("continue");
    ASSERT_TRUE(gm->gameOverUI->continueOfferButton);
    EXPECT_TRUE(Near(ColourAt(image, *gm->gameOverUI->continueOfferButton, {220.0f * image.width / 1080.0f, -30.0f * image.width / 1080.0f}),
                     ScreenParts::Leaf(), 40));
}

TEST_F(ScreenShots, GameOver) {
    WriteSave("\"level\": 6, \"money\": 80, \"onBoardingPassed\": true");
    Build();
    Ads().lastChanceLoaded = false;  // no revive offer: the game-over screen at once
    engine->RunFrames(1);
    Die();
    Settle();
    const engine::PixelBuffer image = Shoot("game-over");
    ASSERT_TRUE(gm->gameOverUI->restartButton);
    EXPECT_TRUE(Near(ColourAt(image, *gm->gameOverUI->restartButton, {-200.0f * image.width / 1080.0f, -30.0f * image.width / 1080.0f}),
                     ScreenParts::Coral(), 40));
}

TEST_F(ScreenShots, DragonOfferSettingsAndShop) {
    WriteSave("\"level\": 5, \"money\": 640, \"onBoardingPassed\": true");
    Build([](GameManager& g) {
        g.GetGameData()->dragonLevelsEnabled = true;
        g.GetGameData()->dragonLevelOfferTimeMS = 5000;
        g.adManager->bossFightLoaded = true;
    });
    RunSeconds(1.5f);
    ASSERT_TRUE(gm->mainUI->IsDragonOfferShown());
    const engine::PixelBuffer dragon = Shoot("dragon-offer");
    EXPECT_TRUE(Near(ColourAt(dragon, *gm->mainUI->dragonPlayButton, {220.0f * dragon.width / 1080.0f, -30.0f * dragon.width / 1080.0f}),
                     ScreenParts::Violet(), 50));
    gm->mainUI->dragonSkipButton->onClick.Invoke();  // declined: the ordinary level
    Settle();
    UI().ToggleSettings();
    Settle();
    const engine::PixelBuffer settings = Shoot("settings");
    ASSERT_TRUE(UI().IsSettingsOpened());
    // The sound switch, on: its track is filled green left of the knob.
    EXPECT_TRUE(Near(ColourAt(settings, *UI().soundButton, {175.0f * settings.width / 1080.0f, 0.0f}),
                     ScreenParts::Leaf(), 50));
    UI().ToggleSettings();
    gm->mainUI->skinsControl->onClick.Invoke();
    Settle();
    const engine::PixelBuffer shop = Shoot("shop");
    ASSERT_TRUE(UI().ShopScreenUI()->IsShown());
    EXPECT_TRUE(Near(ColourAt(shop, *UI().ShopScreenUI()->backButton, {0.0f, -55.0f * shop.width / 1080.0f}),
                     ScreenParts::Sky(), 50));
}
