// The in-play interface rendered in a real (offscreen) window: floating words and texts, the flash,
// each layout of the level bar, the onboarding bar and hint, and the settings panel. Each picture is
// checked for the colours where its parts are. Pictures go to a temporary folder, or to
// BACKSWING_SHOTS_DIR (BACKSWING_SHOT_SIZE=1080x1920 picks the size; 540x960 by default).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SettingsCheckbox.h"
#include "game/audio/SettingsUI.h"
#include "game/ui/HudContent.h"
#include "game/kit/localization/LocalizationData.h"
#include "game/kit/localization/QuilloKitLocalization.h"
#include "game/ui/FlashUI.h"
#include "game/ui/OnBoardingBar.h"
#include "game/ui/OnBoardingUI.h"
#include "game/ui/ScreenParts.h"
#include "engine/platform/Json.h"
#include "engine/platform/Resources.h"
#include "tests/game/hud/HudTestScene.h"
#include "tests/support/ShotRig.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

using testing_support::Near;

class HudShots : public HudTest {
protected:
    void SetUp() override {
        window_ = testing_support::ShotRig::SharedWindow(size_, error_);
        if (!window_) GTEST_SKIP() << "no GL context under this video driver: " << error_;
        HudTest::SetUp();
        engine::InputControl::Reset();
        const auto text = engine::Resources::LoadText("kit/localization.json");
        ASSERT_TRUE(text.has_value());
        QuilloKitSpace::QuilloKitLocalization::Setup(
            QuilloKitSpace::LocalizationData::ListFromJson(engine::ParseJson(*text).value()));
        engine::UiSystem& ui = engine->AddSystem<engine::UiSystem>();
        ASSERT_TRUE(rig_.Attach(*engine, ui, *window_, dir.Path()));
    }
    void TearDown() override {
        HudTest::TearDown();
        engine::InputControl::Reset();
        QuilloKitSpace::QuilloKitLocalization::Reset();
    }

    engine::PixelBuffer Shoot(const std::string& name) { return rig_.Shoot(testing_support::SizedName("hud-" + name, size_)); }
    // The colour at the centre of an interface object, offset in canvas units.
    std::uint32_t ColourAt(const engine::PixelBuffer& image, const engine::Object& o, Vector2 offset = {}) {
        const float scale = static_cast<float>(image.width) / 1080.0f;
        return testing_support::PixelAt(image, testing_support::CentreOf(o) + offset * scale);
    }
    void Play(int level) {
        WriteReturningPlayer(level);
        Build();
        RunSeconds(0.4f);
        Start();
        RunSeconds(0.6f);
    }

    const testing_support::ShotSize size_ = testing_support::ShotSizeFromEnv();
    engine::Window* window_ = nullptr;
    testing_support::ShotRig rig_;
    std::string error_;
};

TEST_F(HudShots, FloatingWordsAndTexts) {
    Play(6);
    Layer().SpawnFloatingScore("Miss:(", TheBoy().GetTransform().Position() + Vector3(0.0f, 2.0f, 0.0f));
    Layer().SpawnFloatingMoney("25", TheBoy().GetTransform().Position() + Vector3(3.0f, 3.0f, 6.0f));
    Layer().SpawnFloatingPerfect(4);
    RunSeconds(0.3f);  // both at rest
    const engine::PixelBuffer image = Shoot("floating");
    const auto words = TextsOf("perfect");
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].text, "Perfect!");
    EXPECT_EQ(TextsOf("score").size(), 1u);
    // The word shows its front colour (Sunflower at x4) somewhere on its row.
    const engine::Object& word = *Layer().perfectParent->transform.Children().front();
    bool sunflower = false;
    for (float dx = -300.0f; dx <= 300.0f && !sunflower; dx += 6.0f)
        for (float dy = -30.0f; dy <= 30.0f && !sunflower; dy += 6.0f)
            sunflower = Near(ColourAt(image, word, {dx, dy}), Layer().forwardPerfectColors[2], 40);
    EXPECT_TRUE(sunflower);
}

TEST_F(HudShots, TheFlash) {
    Play(6);
    const engine::PixelBuffer before = Shoot("before-flash");
    UI().Flash();
    RunSeconds(0.05f);
    const engine::PixelBuffer image = Shoot("flash");
    // The whole screen washes towards white at the start of the flash, and is itself again after.
    auto brightness = [](std::uint32_t rgba) { return int(rgba >> 24 & 255) + int(rgba >> 16 & 255) + int(rgba >> 8 & 255); };
    const int x = image.width * 3 / 10, y = image.height * 9 / 10;  // open road
    EXPECT_GT(brightness(image.At(x, y)), brightness(before.At(x, y)) + 250);
    EXPECT_GT(brightness(image.At(x, y)), 3 * 170);
    RunSeconds(0.4f);
    const engine::PixelBuffer after = Shoot("after-flash");
    EXPECT_LT(std::abs(brightness(after.At(x, y)) - brightness(before.At(x, y))), 30);
}

TEST_F(HudShots, EachBarLayout) {
    struct Case {
        const char* name;
        int level;
        int zones;
        bool boss;
        LevelProgressUI::Layout layout;
    };
    const Case cases[] = {{"bar-normal", 7, 3, false, LevelProgressUI::Layout::Normal},
                          {"bar-easy", 3, 2, false, LevelProgressUI::Layout::Easy},
                          {"bar-boss", 10, 3, true, LevelProgressUI::Layout::Boss},
                          {"bar-one-stage", 1, 0, false, LevelProgressUI::Layout::OneStage}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildWithZones(c.level, c.zones);
        Data().isBossLevel = c.boss;
        Start();
        HitBall();
        if (c.zones == 3) {
            // Show a zone done: the first point filled, the second zone under way.
            Bar().NextStage();
            Bar().ActivateCurrentPoint();
            CurrentLevel().currentZone = CurrentLevel().realCurrentZone = 1;
            HitBall();
        }
        RunSeconds(0.3f);
        ASSERT_TRUE(Bar().LayoutShown(c.layout));
        const engine::PixelBuffer image = Shoot(c.name);
        const HudContent::Layout& look = HudContent::Shipped().layouts[static_cast<size_t>(c.layout)];
        // The first stripe's fill shows the layout's colour at its left end.
        const engine::Object& stripe = *Bar().PartsStripe(c.layout, 0);
        const engine::UiRect r = stripe.GetComponent<engine::RectTransform>()->ScreenRect();
        const int x = static_cast<int>(r.x + 4.0f);
        const int y = image.height - 1 - static_cast<int>(r.Center().y);
        EXPECT_TRUE(Near(image.At(x, y), look.fill, 45)) << std::hex << image.At(x, y);
    }
}

TEST_F(HudShots, TheOnboardingBarAndHint) {
    // A player on the onboarding level whose launch gifts were given already: their flag, which
    // slides over the top of the screen for a few seconds at the first launch, is not in the shot.
    std::string locks = "\"skinsLockState\": [true";
    for (int i = 1; i < 10000; ++i) locks += i == 35 || i == 36 ? ",true" : ",false";
    WriteSave(locks + "]");
    Build();
    UI().OnBoardingBar()->UpdateProgress(0.6f);
    RunSeconds(0.5f);
    ASSERT_TRUE(UI().onBoardingUI->IsShown());
    const engine::PixelBuffer image = Shoot("onboarding");
    const engine::Object& stripe = UI().OnBoardingBar()->progressStripe->GetObject();
    EXPECT_TRUE(Near(ColourAt(image, stripe, {-200.0f, 0.0f}), ScreenParts::Sunflower(), 45));
}

TEST_F(HudShots, TheSettingsPanelOnAndOff) {
    WriteReturningPlayer(4);
    Build();
    RunSeconds(0.5f);
    UI().ToggleSettings();
    RunSeconds(0.3f);
    const engine::PixelBuffer on = Shoot("settings-on");
    SettingsUI& settings = *UI().settingsUI;
    EXPECT_TRUE(Near(ColourAt(on, settings.soundCheckBox->GetObject(), {-40.0f, 0.0f}), ScreenParts::Leaf(), 45));
    settings.soundControl->onClick.Invoke();
    settings.vibrationControl->onClick.Invoke();
    RunSeconds(0.4f);
    const engine::PixelBuffer off = Shoot("settings-off");
    EXPECT_TRUE(Near(ColourAt(off, settings.soundCheckBox->GetObject(), {40.0f, 0.0f}), SettingsCheckbox::TrackColour(), 30));
}

}  // namespace

namespace {

TEST_F(HudShots, TheFeverBarFillingAndInFever) {
    Play(6);
    Data().maxEnergyCounter = 4;
    const Vector3 at(0.0f, 1.0f, 12.0f);
    Core().NotPerfectHit(at);
    Core().NotPerfectHit(at);
    RunSeconds(0.4f);
    ASSERT_TRUE(Fever().IsVisible());
    const engine::PixelBuffer filling = Shoot("fever-filling");
    const engine::Object& stripe = Fever().feverStripe->GetObject();
    // The left end of the stripe (filled half) in the filling colour, the right end empty.
    EXPECT_TRUE(Near(ColourAt(filling, stripe, {-150.0f, -12.0f}), Fever().feverAddingColor, 45));
    Core().NotPerfectHit(at);
    Core().NotPerfectHit(at);
    ASSERT_TRUE(Data().FeverMode);
    // Fever opens with a slow motion: the colour change takes its time in game time.
    const bool turned = engine->RunUntil([&] { return Data().FeverMode && Fever().StripeColour() == Fever().feverOnColor; }, 60 * 10);
    ASSERT_TRUE(turned) << Fever().StripeColour().x << " " << Fever().StripeColour().y << " fever " << Data().FeverMode
                        << " timescale " << engine::Time::TimeScale() << " look " << Fever().FeverLook();
    const engine::PixelBuffer fever = Shoot("fever-on");
    EXPECT_TRUE(Near(ColourAt(fever, stripe, {-185.0f, -12.0f}), Fever().feverOnColor, 45))
        << std::hex << ColourAt(fever, stripe, {-185.0f, -12.0f}) << std::dec << " fill " << Fever().Progress();
}

}  // namespace
