// The unlock screens rendered in a real (offscreen) window, as a player sees them: the offer while
// it loads and once it is ready, the unlocked-character screen and the next-character bar over the
// level-passed screen. Each picture is checked for the screen's own colours where its controls
// are. The pictures go to a temporary folder, or to BACKSWING_SHOTS_DIR when it is set
// (BACKSWING_SHOT_SIZE, e.g. 1080x1920, picks the window size; 540x960 by default).
#include <string>

#include "engine/ui/RectTransform.h"
#include "game/ui/LevelPassedUI.h"
#include "tests/game/unlock/UnlockFixture.h"
#include "tests/support/ShotRig.h"

namespace {

using testing_support::Near;

}  // namespace

class UnlockShots : public UnlockTest {
protected:
    void SetUp() override {
        size_ = testing_support::ShotSizeFromEnv();
        window_ = testing_support::ShotRig::SharedWindow(size_, error_);
        if (!window_) GTEST_SKIP() << "no GL context under this video driver: " << error_;
        UnlockTest::SetUp();
    }
    // A scene at level with the renderer drawing the interface over it.
    void Open(int level, const std::string& extra = "") {
        BuildAt(level, extra);
        LoadShippedTexts();
        engine::UiSystem* ui = engine->GetSystem<engine::UiSystem>();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(rig_.Attach(*engine, *ui, *window_, dir.Path()));
    }
    engine::PixelBuffer Shoot(const std::string& name) { return rig_.Shoot(testing_support::SizedName(name, size_)); }
    // The colour at an object's centre, moved by offset canvas units.
    std::uint32_t ColourAt(const engine::PixelBuffer& image, const engine::Object& o, engine::Vector2 offset = {}) {
        const float unit = static_cast<float>(image.width) / 1080.0f;
        return testing_support::PixelAt(image, testing_support::CentreOf(o) + offset * unit);
    }

    testing_support::ShotSize size_;
    engine::Window* window_ = nullptr;
    testing_support::ShotRig rig_;
    std::string error_;
};

TEST_F(UnlockShots, TheOfferWhileItLoadsAndWhenItIsReady) {
    Open(6, "\"currentSkinForAdProgress\": 0.8, \"money\": 420");
    Ads().skinUnlockLoaded = false;
    PassNow(10);
    RunSeconds(1.25f + 1.5f + 0.5f);
    ASSERT_TRUE(Offer().IsLoading());
    const engine::PixelBuffer loading = Shoot("unlock-offer-loading");
    // The loading label is ink on the cream card; the skip is below the card.
    EXPECT_TRUE(Near(ColourAt(loading, Offer().characterBackdrop->GetObject(), {300.0f, 0.0f}),
                     ScreenParts::Shade(ScreenParts::Sky(), 1.62f), 40));
    Ads().skinUnlockLoaded = true;
    RunSeconds(2.2f);
    ASSERT_TRUE(Shown(Offer().unlockCharacterButton.Get()));
    const engine::PixelBuffer ready = Shoot("unlock-offer-ready");
    // The watch control is violet (a rewarded offer) beside its ad mark.
    EXPECT_TRUE(Near(ColourAt(ready, Offer().unlockCharacterButton->GetObject(), {250.0f, -40.0f}),
                     ScreenParts::Violet(), 40));
}

TEST_F(UnlockShots, TheUnlockedCharacterScreen) {
    Open(10, "\"freeSkinsForAd\": [3, 4], \"money\": 420");
    PassNow(10);
    // The first panel: the shine over the dimmed level-passed screen.
    ASSERT_TRUE(engine->RunUntil([&] { return Screen().IsShown(); }, 60 * 2));
    RunSeconds(0.5f);
    ASSERT_FALSE(Screen().IsScreenShown());
    const engine::PixelBuffer first = Shoot("unlocked-character-first");
    EXPECT_TRUE(Near(ColourAt(first, *Screen().preUnlockCharacterScreenUI, {0.0f, 60.0f + 120.0f}),
                     ScreenParts::Sunflower(), 40))
        << "the badge";
    ASSERT_TRUE(engine->RunUntil([&] { return Screen().IsScreenShown(); }, 60 * 3));
    RunSeconds(0.6f);
    const engine::PixelBuffer image = Shoot("unlocked-character");
    EXPECT_TRUE(Near(ColourAt(image, Screen().getCharacterButton->GetObject(), {-200.0f, -40.0f}),
                     ScreenParts::Leaf(), 40));
}

TEST_F(UnlockShots, TheNextCharacterBarOverTheLevelPassedScreen) {
    Open(15, "\"money\": 420, \"freeSkinsForAd\": [3, 4]");
    Ads().moneyX2Loaded = false;
    PassNow(10);
    ASSERT_TRUE(engine->RunUntil([&] { return Bar().arrivedCount == 1; }, 60 * 2));
    RunSeconds(1.0f);
    const engine::PixelBuffer image = Shoot("next-character-bar");
    // The points of the levels passed are sunflower yellow.
    ASSERT_NE(Bar().CurrentBar(), nullptr);
    EXPECT_TRUE(Near(ColourAt(image, Bar().CurrentBar()->points[0]->GetObject()), ScreenParts::Sunflower(), 40));
}
