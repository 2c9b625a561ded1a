// The shop rendered in a real (offscreen) window, as a player sees it: each category, a locked
// model, the condition panel and the new-character flag. Each picture is checked for the colour
// of the control it shows. The pictures go to a temporary folder, or to BACKSWING_SHOTS_DIR
// (BACKSWING_SHOT_SIZE picks the window size, e.g. 1080x1920; 540x960 by default).
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ConditionTab.h"
#include "game/ui/ScreenParts.h"
#include "tests/game/shop/ShopFixture.h"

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
    return std::abs(r - to8(c.x)) <= tolerance && std::abs(g - to8(c.y)) <= tolerance && std::abs(b - to8(c.z)) <= tolerance;
}

}  // namespace

class ShopShots : public ShopFixture {
protected:
    void SetUp() override {
        window_ = SharedWindow(error_);
        if (!window_) GTEST_SKIP() << "no GL context under this video driver: " << error_;
        ShopFixture::SetUp();
        LoadShippedTexts();
        engine::UiSystem& ui = AddUi();
        renderer_ = &engine->AddSystem<engine::Renderer>(*window_);
        ASSERT_TRUE(renderer_->Ready()) << renderer_->Error();
        renderer_->SetUiDrawListSource([&ui] { return &ui.DrawList(); });
        engine::InputControl::SetScreenSize(window_->DrawableSize());
        if (const char* d = std::getenv("BACKSWING_SHOTS_DIR")) folder_ = d;
        else folder_ = dir.Path() / "shots";
        std::filesystem::create_directories(folder_);
    }
    engine::PixelBuffer Shoot(const std::string& name) {
        renderer_->DrawFrame();
        const ShotSize s = SizeFromEnv();
        const std::string path =
            (folder_ / ("shop-" + name + "-" + std::to_string(s.width) + "x" + std::to_string(s.height) + ".png")).string();
        std::string error;
        EXPECT_TRUE(renderer_->SaveScreenshot(path, &error)) << error;
        return renderer_->ReadPixels();
    }
    // The colour at an object's centre plus an offset in canvas units (rows come top-down).
    std::uint32_t ColourAt(const engine::PixelBuffer& image, const engine::Object& o, engine::Vector2 offset = {}) {
        const engine::UiRect r = o.GetComponent<engine::RectTransform>()->ScreenRect();
        const float k = static_cast<float>(image.width) / 1080.0f;
        const int x = static_cast<int>(r.Center().x + offset.x * k);
        const int y = image.height - 1 - static_cast<int>(r.Center().y + offset.y * k);
        return image.At(x, y);
    }
    void Settle() { RunSeconds(0.6f); }

    engine::Window* window_ = nullptr;
    engine::Renderer* renderer_ = nullptr;
    std::string error_;
    std::filesystem::path folder_;
};

TEST_F(ShopShots, EachCategoryWithItsAction) {
    // Rookie selected, one coin character bought, enough coins for the cheapest others.
    WritePlayer(12, 1200, {13, 35, 36}, 0);
    Build();
    RunSeconds(0.5f);
    OpenShop();
    Settle();
    // Classics: rookie chosen, unlocked: the play control (sunflower).
    const engine::PixelBuffer classics = Shoot("classics");
    EXPECT_EQ(Shop().ShownActions(), (std::vector<std::string>{"play"}));
    EXPECT_TRUE(Near(ColourAt(classics, Shop().playButton->GetObject(), {200.0f, -30.0f}), ScreenParts::Sunflower(), 40));

    // Shop: a coin character the balance pays for: the buy control (leaf).
    Shop().PickCategory(1);
    Shop().ButtonPressed(Button(24));
    Settle();
    const engine::PixelBuffer coins = Shoot("coins");
    EXPECT_EQ(Shop().ShownActions(), (std::vector<std::string>{"buy"}));
    EXPECT_TRUE(Near(ColourAt(coins, Shop().buyButton->GetObject(), {200.0f, -30.0f}), ScreenParts::Leaf(), 40));
    // A dearer one: the coins advertisement with its note.
    Shop().ButtonPressed(Button(41));
    Settle();
    const engine::PixelBuffer poor = Shoot("coins-short");
    EXPECT_EQ(Shop().ShownActions(), (std::vector<std::string>{"getCoins", "notEnoughCoinsOnRV"}));
    EXPECT_TRUE(Near(ColourAt(poor, Shop().getCoinsForRV->GetObject(), {200.0f, -30.0f}), ScreenParts::Violet(), 40));

    // Goals: the condition panel, a locked model in the hide material named "Locked".
    Shop().PickCategory(2);
    Shop().ButtonPressed(Button(19));
    Settle();
    const engine::PixelBuffer goals = Shoot("goals-condition");
    EXPECT_EQ(Shop().ShownActions(), (std::vector<std::string>{"conditions"}));
    EXPECT_EQ(Shop().ShownName(), ScreenParts::Localized("Locked", "Locked"));
    // The panel is a cream card.
    EXPECT_TRUE(Near(ColourAt(goals, Shop().conditions->GetObject(), {0.0f, 40.0f}), ScreenParts::Cream(), 30));

    // Specials: a character won for ads: the watch-ads control (sky, no advertisement).
    Shop().PickCategory(3);
    Shop().ButtonPressed(Button(10));
    Shop().WatchAdsToUnlockPressed();
    Settle();
    const engine::PixelBuffer specials = Shoot("specials");
    EXPECT_EQ(Shop().ShownActions(), (std::vector<std::string>{"watchAds"}));
    EXPECT_TRUE(Near(ColourAt(specials, Shop().watchAdsToUnlock->GetObject(), {200.0f, -30.0f}), ScreenParts::Sky(), 40));
}

TEST_F(ShopShots, TheNewCharacterFlagOverTheMainScreen) {
    WritePlayer(6, 300, {}, 0, "\"diedTimes\": 10");
    Build();
    RunSeconds(0.5f);
    Data().SetSkinUnlocked(19, true);
    Core().NewSkinUnlocked(19);
    RunSeconds(0.5f);
    const engine::PixelBuffer image = Shoot("flag");
    NewSkinUnlockedUI& flag = *UI().newSkinUnlockedUI;
    ASSERT_TRUE(flag.IsFlagShown());
    EXPECT_EQ(flag.ConditionText(), Shop().GetCondition(19));
    // The flag's face is cream right of its picture ribbon.
    EXPECT_TRUE(Near(ColourAt(image, *flag.skinFlag, {250.0f, 0.0f}), ScreenParts::Cream(), 30));
}
