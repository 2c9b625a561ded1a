// Every screen rendered in a real (offscreen) window, as a player sees it: the main screen, the
// level passed with and without coins, the continue offer and the game over. Each picture is
// checked for the screen's own colours where its controls are. The pictures go to a temporary
// folder, or to BACKSWING_SHOTS_DIR when it is set (BACKSWING_SHOT_SIZE, e.g. 1080x1920, picks
// the window size; 540x960 by default). The texts are the shipped table's in the system language.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ContinueTabScript.h"
#include "game/ui/MinimalScreen.h"
#include "game/ui/ShopScreenUI.h"
#include "game/ui/ScreenParts.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

struct ShotSize {
    int width = 540;
    int height = 960;
};

ShotSize SizeFromEnv() {
    ShotSize s;
    if (const char* v = std::getenv("BACKSWING_SHOT_SIZE")) std::sscanf(v, "%dx%d", &s.width, &s.height);
    return s;
}

engine::Window* SharedWindow(std::string& error) {
    static std::string openError;
    static std::unique_ptr<engine::Window> window = [] {
        engine::WindowOptions options;
        const ShotSize s = SizeFromEnv();
        options.width = s.width;
        options.height = s.height;
        options.hidden = true;
        return engine::Window::Open(options, openError);
    }();
    error = openError;
    return window.get();
}

bool Near(std::uint32_t rgba, const engine::Vector4& c, int tolerance) {
    const int r = int(rgba >> 24) & 255, g = int(rgba >> 16) & 255, b = int(rgba >> 8) & 255;
    auto to8 = [](float v) { return static_cast<int>(std::pow(v, 1.0f) * 255.0f + 0.5f); };
    return std::abs(r - to8(c.x)) <= tolerance && std::abs(g - to8(c.y)) <= tolerance &&
           std::abs(b - to8(c.z)) <= tolerance;
}

}  // namespace

class ScreenShots : public ScreensFixture {
protected:
    void SetUp() override {
        window_ = SharedWindow(error_);
        if (!window_) GTEST_SKIP() << "no GL context under this video driver: " << error_;
        ScreensFixture::SetUp();
        LoadShippedTexts();  // in the system language (LANG)
        engine::UiSystem& ui = AddUi();
        renderer_ = &engine->AddSystem<engine::Renderer>(*window_);
        ASSERT_TRUE(renderer_->Ready()) << renderer_->Error();
        renderer_->SetUiDrawListSource([&ui] { return &ui.DrawList(); });
        engine::InputControl::SetScreenSize(window_->DrawableSize());
        if (const char* d = std::getenv("BACKSWING_SHOTS_DIR")) folder_ = d;
        else folder_ = dir.Path() / "shots";
        std::filesystem::create_directories(folder_);
    }

    // Renders the frame and writes the picture; returns its pixels.
    engine::PixelBuffer Shoot(const std::string& name) {
        renderer_->DrawFrame();
        const ShotSize s = SizeFromEnv();
        const std::string path =
            (folder_ / (name + "-" + std::to_string(s.width) + "x" + std::to_string(s.height) + ".png")).string();
        std::string error;
        EXPECT_TRUE(renderer_->SaveScreenshot(path, &error)) << error;
        return renderer_->ReadPixels();
    }

    // The colour at a control's centre (rows of the read-back come top-down).
    std::uint32_t ColourAt(const engine::PixelBuffer& image, const engine::Button& b, engine::Vector2 offset = {}) {
        const engine::UiRect r = b.GetObject().GetComponent<engine::RectTransform>()->ScreenRect();
        const int x = static_cast<int>(r.Center().x + offset.x);
        const int y = image.height - 1 - static_cast<int>(r.Center().y + offset.y);
        return image.At(x, y);
    }
    // Looks a moment after the screen opened: pops and slides have settled.
    void Settle() { RunSeconds(0.6f); }

    engine::Window* window_ = nullptr;
    engine::Renderer* renderer_ = nullptr;
    std::string error_;
    std::filesystem::path folder_;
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
