// The shop rendered in a real (offscreen) window, as a player sees it: each category, a locked
// model, the condition panel and the new-character flag. Each picture is checked for the colour
// of the control it shows. The pictures go to a temporary folder, or to BACKSWING_SHOTS_DIR
// (BACKSWING_SHOT_SIZE picks the window size, e.g. 1080x1920; 540x960 by default).
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ConditionTab.h"
#include "game/ui/ScreenParts.h"
#include "tests/game/shop/ShopFixture.h"
#include "tests/support/ShotRig.h"

using testing_support::Near;

class ShopShots : public ShopFixture {
protected:
    void SetUp() override {
        window_ = testing_support::ShotRig::SharedWindow(size_, error_);
        if (!window_) GTEST_SKIP() << "no GL context under this video driver: " << error_;
        ShopFixture::SetUp();
        LoadShippedTexts();
        engine::UiSystem& ui = AddUi();
        ASSERT_TRUE(rig_.Attach(*engine, ui, *window_, dir.Path()));
    }
    engine::PixelBuffer Shoot(const std::string& name) { return rig_.Shoot(testing_support::SizedName("shop-" + name, size_)); }
    // The colour at an object's centre plus an offset in canvas units of the 1080-wide reference.
    std::uint32_t ColourAt(const engine::PixelBuffer& image, const engine::Object& o, engine::Vector2 offset = {}) {
        const float k = static_cast<float>(image.width) / 1080.0f;
        return testing_support::PixelAt(image, testing_support::CentreOf(o) + offset * k);
    }
    void Settle() { RunSeconds(0.6f); }

    const testing_support::ShotSize size_ = testing_support::ShotSizeFromEnv();
    engine::Window* window_ = nullptr;
    testing_support::ShotRig rig_;
    std::string error_;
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
