// The shop's watch-ads control shows its note through ComingSoon: pressed like a player presses it,
// the note appears at full opacity, stays, fades and goes; no advertisement plays; the note goes
// with the control when another character is picked.
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/ui/ComingSoon.h"
#include "tests/game/shop/ShopFixture.h"
#include "tests/support/PlayerTap.h"

namespace {

class ShopComingSoonTest : public ShopFixture {
protected:
    // The shop open on a character won for ads, its watch-ads control showing.
    void OpenOnAnAdCharacter() {
        AddUi();
        WritePlayer(8, 0, {35, 36});
        Build();
        Ads().showRewarded = [this](const std::string& placement, std::function<void(bool)> onEnd) {
            asked.push_back(placement);
            onEnd(true);
        };
        OpenShop();
        ASSERT_FALSE(Data().unlockableCharactersIDs.empty());
        adCharacter = Data().unlockableCharactersIDs.front();
        Shop().PickCategory(Button(adCharacter).myCategoryIndex);
        Shop().ButtonPressed(Button(adCharacter));
        engine->RunFrames(30);  // the control grows in
        ASSERT_EQ(Shop().ShownActions(), std::vector<std::string>{"watchAds"});
    }
    engine::Text& Note() { return *Shop().watchAdsHint; }
    bool NoteShown() { return Note().GetObject().ActiveSelf() && Note().Enabled(); }

    std::vector<std::string> asked;
    int adCharacter = -1;
};

TEST_F(ShopComingSoonTest, TheWatchAdsControlShowsItsNoteThenFadesItAway) {
    OpenOnAnAdCharacter();
    ASSERT_TRUE(Shop().comingSoon);
    EXPECT_EQ(&Shop().comingSoon->GetObject(), &Shop().watchAdsToUnlock->GetObject()) << "bound to the control";
    ASSERT_TRUE(test_support::TapAt(*engine, test_support::CentreOf(*Shop().watchAdsToUnlock)));
    engine->RunFrames(1);
    EXPECT_TRUE(NoteShown());
    EXPECT_FLOAT_EQ(Note().color.w, 1.0f);
    EXPECT_FALSE(Note().text.empty());
    EXPECT_TRUE(asked.empty()) << "no advertisement";
    EXPECT_FALSE(Data().SkinsUnlockedState()[static_cast<std::size_t>(adCharacter)]) << "nothing is granted";
    const float pause = Shop().comingSoon->pause, fade = Shop().comingSoon->fadeTimer;
    RunSeconds(pause * 0.8f);
    EXPECT_FLOAT_EQ(Note().color.w, 1.0f) << "still in the pause";
    RunSeconds(pause * 0.2f + fade * 0.5f);
    EXPECT_GT(Note().color.w, 0.2f);
    EXPECT_LT(Note().color.w, 0.8f);
    RunSeconds(fade * 0.5f + 0.1f);
    EXPECT_FALSE(NoteShown()) << "the note fades away";
}

TEST_F(ShopComingSoonTest, TheNoteGoesWithTheControlWhenAnotherCharacterIsPicked) {
    OpenOnAnAdCharacter();
    Shop().WatchAdsToUnlockPressed();
    ASSERT_TRUE(NoteShown());
    Shop().ButtonPressed(Button(0));  // the free character: play, no watch-ads control
    EXPECT_FALSE(Shop().watchAdsToUnlock->GetObject().ActiveSelf());
    EXPECT_FALSE(NoteShown());
    RunSeconds(3.0f);
    EXPECT_FALSE(NoteShown()) << "no fade comes back";
    // Back on the ad character, a new press shows it again from the start.
    Shop().ButtonPressed(Button(adCharacter));
    engine->RunFrames(30);
    Shop().WatchAdsToUnlockPressed();
    EXPECT_TRUE(NoteShown());
    EXPECT_FLOAT_EQ(Note().color.w, 1.0f);
}

}  // namespace
