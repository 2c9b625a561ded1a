// The boss fight, the bonus level, the bonus strip of the level-passed screen and the power-up
// offer rendered in a real (offscreen) window, each checked for its bar's or control's colour.
// The pictures go to a temporary folder, or to BACKSWING_SHOTS_DIR when it is set
// (BACKSWING_SHOT_SIZE, e.g. 1080x1920, picks the window size; 540x960 by default).
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BonusLevelBarUI.h"
#include "game/ui/BonusLevelProgress.h"
#include "game/ui/BossFightBarUI.h"
#include "game/ui/BossFightOnboardingUI.h"
#include "game/ui/ScreenParts.h"
#include "game/world/PowerUpsManager.h"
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
    auto to8 = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return std::abs(r - to8(c.x)) <= tolerance && std::abs(g - to8(c.y)) <= tolerance &&
           std::abs(b - to8(c.z)) <= tolerance;
}

}  // namespace

class BossShots : public ScreensFixture {
protected:
    void SetUp() override {
        window_ = SharedWindow(error_);
        if (!window_) GTEST_SKIP() << "no GL context under this video driver: " << error_;
        ScreensFixture::SetUp();
        LoadShippedTexts();
        engine::UiSystem& ui = AddUi();
        ui_ = &ui;
        renderer_ = &engine->AddSystem<engine::Renderer>(*window_);
        ASSERT_TRUE(renderer_->Ready()) << renderer_->Error();
        renderer_->SetUiDrawListSource([&ui] { return &ui.DrawList(); });
        engine::InputControl::SetScreenSize(window_->DrawableSize());
        if (const char* d = std::getenv("BACKSWING_SHOTS_DIR")) folder_ = d;
        else folder_ = dir.Path() / "shots";
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        GameData::SetCohortOverride("");
        if (window_) ScreensFixture::TearDown();
    }

    engine::PixelBuffer Shoot(const std::string& name) {
        renderer_->DrawFrame();
        const ShotSize s = SizeFromEnv();
        const std::string path =
            (folder_ / (name + "-" + std::to_string(s.width) + "x" + std::to_string(s.height) + ".png")).string();
        std::string error;
        EXPECT_TRUE(renderer_->SaveScreenshot(path, &error)) << error;
        return renderer_->ReadPixels();
    }
    // The colour at a fraction of an interface object's rectangle (0,0 bottom left).
    std::uint32_t ColourAt(const engine::PixelBuffer& image, const engine::Object& o, engine::Vector2 at) {
        const engine::UiRect r = o.GetComponent<engine::RectTransform>()->ScreenRect();
        const int x = static_cast<int>(r.x + r.width * at.x);
        const int y = image.height - 1 - static_cast<int>(r.y + r.height * at.y);
        return image.At(x, y);
    }
    void ReachLastZone() {
        while (!CurrentLevel().isFinalZone()) {
            ClearCurrentZone();
            if (CurrentLevel().isFinalZone()) return;
            ASSERT_TRUE(CrossBridge());
        }
    }

    // The interface dump (what --ui-dump writes) of the frame on screen.
    std::string Dump() { return ui_->DumpJson(); }

    engine::Window* window_ = nullptr;
    engine::UiSystem* ui_ = nullptr;
    engine::Renderer* renderer_ = nullptr;
    std::string error_;
    std::filesystem::path folder_;
};

TEST_F(BossShots, BossFightWithItsHealthBarAndAHint) {
    WriteReturningPlayer(6);
    Build();
    engine->RunFrames(1);
    Start();
    ReachLastZone();
    ASSERT_TRUE(CrossBridge());
    ASSERT_TRUE(engine->RunUntil([&] { return Data().targetsReadyToShot; }, 60 * 8));
    for (int i = 0; i < 3; ++i) Core().BossHit();
    ASSERT_TRUE(engine->RunUntil([&] { return UI().BossFightOnboardingUI()->IsHideTextShown(); }, 60 * 8));
    RunSeconds(0.2f);
    const engine::PixelBuffer image = Shoot("boss-fight");
    EXPECT_NE(Dump().find(UI().BossFightOnboardingUI()->hideText->text), std::string::npos) << "the hint's text";
    EXPECT_NE(Dump().find("BossFightCaption"), std::string::npos);
    engine::Image& stripe = *UI().BossFightBarUI()->progressStripe;
    EXPECT_LT(stripe.fillAmount, 1.0f);
    EXPECT_TRUE(Near(ColourAt(image, stripe.GetObject(), {0.1f, 0.5f}), ScreenParts::Coral(), 50));
}

TEST_F(BossShots, BonusLevelWithItsTimerBar) {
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
    EXPECT_TRUE(Near(ColourAt(image, main.GetObject(), {0.2f, 0.5f}), ScreenParts::Gold(), 50));
}

TEST_F(BossShots, ThePowerUpOffer) {
    WriteReturningPlayer(8);
    Build([](GameManager& g) { g.gameData->bossesEnabled = false; });
    engine->RunFrames(1);
    Start();
    PowerUpsManager& powerUps = *Data().powerUpsManager;
    const engine::Vector3 at = Data().boy->GetTransform().Position() + engine::Vector3(0.0f, 0.0f, 7.0f);
    ASSERT_TRUE(powerUps.SpawnRandPowerUpOnBridge(at));
    RunSeconds(2.6f);
    ASSERT_TRUE(powerUps.IsPowerUpTabShown());
    const engine::PixelBuffer image = Shoot("power-up-offer");
    const std::string dump = Dump();
    EXPECT_NE(dump.find("PowerUpWatchButton"), std::string::npos);
    EXPECT_NE(dump.find("PowerUpDeclineButton"), std::string::npos);
    EXPECT_TRUE(Near(ColourAt(image, powerUps.watchButton->GetObject(), {0.93f, 0.35f}), ScreenParts::Violet(), 50));
}
