// The unlock-for-ad offer: the draw and the model, the sparkles' pause, the loading label and its
// dots while no advertisement is loaded, the offer closing itself when none comes, both controls
// emptying the progress, and the coin multiplier giving way to it (at most one rewarded offer).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/LevelPassedUI.h"
#include "tests/game/chest/Recorded.h"
#include "tests/game/unlock/UnlockFixture.h"
#include "tests/support/PlayerTap.h"

namespace {

int Dots(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '.')); }

}  // namespace

class UnlockOffer : public UnlockTest {};

TEST_F(UnlockOffer, OpensOnAFullProgressWithALockedCharacterTurnedOnItsStandAfterThePause) {
    BuildAt(6, "\"currentSkinForAdProgress\": 1.0");
    const std::vector<int> available = Data().CharactersAvailableToUnlockForADS();
    ASSERT_FALSE(available.empty());
    const int flashes = UI().flashCount;
    Core().CheckForUnlockCharacterForAd();
    EXPECT_TRUE(Data().RewardedCharacterChance);
    ASSERT_TRUE(Offer().IsShown());
    EXPECT_TRUE(Offer().IsOpening()) << "the sparkles first";
    EXPECT_FALSE(Offer().IsPanelShown());
    const int id = Data().currentUnlockableCharacterID;
    EXPECT_NE(std::find(available.begin(), available.end(), id), available.end()) << id;
    // The drawn character's model stands on the offer's spot, turned 200 degrees.
    engine::Object* model = Offer().currentCharacterDemonstrationObject.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->transform.Parent(), Offer().skinSpawnPoint.Get());
    EXPECT_NEAR(model->transform.LocalEulerAngles().y, 200.0f, 0.01f);
    EXPECT_FALSE(Offer().characterNameLabel->text.empty()) << "the character's name";

    RunSeconds(1.4f);
    EXPECT_FALSE(Offer().IsPanelShown()) << "1.5 s of sparkles";
    RunSeconds(0.15f);
    ASSERT_TRUE(Offer().IsPanelShown());
    EXPECT_FALSE(Offer().IsOpening());
    EXPECT_EQ(UI().flashCount, flashes + 1);
    // The advertisement is loaded: the watch control at once, neither label.
    EXPECT_TRUE(Shown(Offer().unlockCharacterButton.Get()));
    EXPECT_TRUE(Shown(Offer().skipButton.Get()));
    EXPECT_FALSE(Shown(Offer().loadingAdsLabel.Get()));
    EXPECT_FALSE(Shown(Offer().noAdsLabel.Get()));

    // Closing takes the model away.
    Offer().DeactivateTab();
    engine->RunFrames(1);
    EXPECT_FALSE(Offer().currentCharacterDemonstrationObject);
    EXPECT_FALSE(Offer().IsShown());
}

// The wait for an advertisement counts in steps of 2 s up to 6 s, a dot per step.
TEST_F(UnlockOffer, WhileNoAdvertisementIsLoadedTheLabelGainsADotEveryTwoSecondsUpToSix) {
    struct Case {
        const char* name;
        float loadedAfter;  // seconds after the panel showed; < 0: never
        int dots;           // dots the label had when it went
        bool watchShown;    // the watch control came; otherwise the no-ad label and the close
    };
    const Case cases[] = {
        {"after 3 s", 3.0f, 2, true},
        {"after 5 s", 5.0f, 3, true},
        {"never", -1.0f, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildAt(6, "\"currentSkinForAdProgress\": 1.0");
        Ads().skinUnlockLoaded = false;
        Core().CheckForUnlockCharacterForAd();
        // Times count from the frame the panel shows (after the 1.5 s pause).
        int pauseFrames = 0;
        while (!Offer().IsPanelShown() && pauseFrames < 200) {
            engine->RunFrames(1);
            ++pauseFrames;
        }
        EXPECT_NEAR(pauseFrames / 60.0f, 1.5f, 0.04f);
        ASSERT_TRUE(Offer().IsPanelShown());
        ASSERT_TRUE(Offer().IsLoading());
        EXPECT_FALSE(Shown(Offer().unlockCharacterButton.Get()));
        const std::string loading = ScreenParts::Localized("GameUI.Loading", "Loading");
        EXPECT_EQ(Offer().loadingAdsLabel->text, loading + ".");
        float t = 0.0f, closedAt = -1.0f, noAdsAt = -1.0f;
        int dots = 0;
        for (int frame = 0; frame < 60 * 10 && Offer().IsShown(); ++frame) {
            if (c.loadedAfter >= 0.0f && t >= c.loadedAfter) Ads().skinUnlockLoaded = true;
            engine->RunFrames(1);
            t += 1.0f / 60.0f;
            dots = std::max(dots, Dots(Offer().loadingAdsLabel->text));
            if (noAdsAt < 0.0f && Shown(Offer().noAdsLabel.Get())) noAdsAt = t;
            if (!Offer().IsShown()) closedAt = t;
            if (c.watchShown && Shown(Offer().unlockCharacterButton.Get())) break;
        }
        EXPECT_EQ(dots, c.dots);
        EXPECT_FALSE(Offer().IsLoading());
        if (c.watchShown) {
            EXPECT_TRUE(Offer().IsShown());
            EXPECT_TRUE(Shown(Offer().unlockCharacterButton.Get()));
            EXPECT_FALSE(Shown(Offer().noAdsLabel.Get()));
            EXPECT_LT(t, c.loadedAfter + 2.1f) << "at the next step of the wait";
        } else {
            EXPECT_NEAR(noAdsAt, 6.0f, 0.05f) << "the no-ad label after the 6 s wait";
            EXPECT_NEAR(closedAt, 7.5f, 0.05f) << "closed 1.5 s later";
            EXPECT_EQ(Offer().WaitedTime(), 6.0f);
            EXPECT_FALSE(Offer().currentCharacterDemonstrationObject);
        }
    }
}

TEST_F(UnlockOffer, WatchingAndSkippingBothEmptyTheProgress) {
    struct Case {
        const char* name;
        bool pressWatch;
        bool adWatched;
        bool unlocked;   // the drawn character is won
        bool offerUp;    // the offer is still up after the answer
    };
    const Case cases[] = {
        {"watched to the end", true, true, true, false},
        {"ad closed early", true, false, false, true},
        {"skipped", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildAt(6, "\"currentSkinForAdProgress\": 1.0");
        watch = c.adWatched;
        asked.clear();
        Core().CheckForUnlockCharacterForAd();
        RunSeconds(1.6f);
        ASSERT_TRUE(Offer().IsPanelShown());
        const int id = Data().currentUnlockableCharacterID;
        const int taps = recorded::SoundsPlayed(Data(), "PlayTap");
        const int shops = UI().shopShown;
        if (c.pressWatch) Offer().UnlockCharacterButtonPressed();
        else Offer().SkipButtonPressed();
        EXPECT_FLOAT_EQ(Data().CurrentSkinForAdProgress(), 0.0f);
        EXPECT_GT(recorded::SoundsPlayed(Data(), "PlayTap"), taps);
        EXPECT_EQ(asked, c.pressWatch ? std::vector<std::string>{"rew_unlock_cosmetic"} : std::vector<std::string>{});
        EXPECT_EQ(Data().SkinsUnlockedState()[static_cast<size_t>(id)], c.unlocked);
        EXPECT_EQ(Offer().IsShown(), c.offerUp);
        if (c.unlocked) {
            EXPECT_EQ(Data().SkinIndex(), id);
            EXPECT_EQ(UI().shopShown, shops + 1) << "the shop opens on the won character";
        }
        if (c.offerUp) {
            // Its skip is the way on; the progress stays empty.
            Offer().SkipButtonPressed();
            EXPECT_FALSE(Offer().IsShown());
            EXPECT_FLOAT_EQ(Data().CurrentSkinForAdProgress(), 0.0f);
        }
        // The progress is empty: the offer does not come back until it fills again.
        Core().CheckForUnlockCharacterForAd();
        EXPECT_FALSE(Offer().IsShown());
    }
}

TEST_F(UnlockOffer, WithNoCharacterLeftForAdsItStaysClosed) {
    BuildAt(6, "\"currentSkinForAdProgress\": 1.0");
    for (int id : Data().unlockableCharactersIDs) Data().SetSkinUnlocked(id, true);
    ASSERT_TRUE(Data().CharactersAvailableToUnlockForADS().empty());
    Offer().ActivateTab();
    EXPECT_FALSE(Offer().IsShown());
    EXPECT_FALSE(Offer().currentCharacterDemonstrationObject);
    Core().CheckForUnlockCharacterForAd();
    EXPECT_FALSE(Data().RewardedCharacterChance);
}

// The multiplier is offered before the unlock progress has run; when that progress fills, the
// unlock offer follows and the multiplier is not offered at all. At most one rewarded offer is up.
TEST_F(UnlockOffer, TheCoinMultiplierGivesWayToTheUnlockOffer) {
    struct Case {
        const char* name;
        float progress;  // saved before the level (the level adds 0.2)
        bool multiplier;
        bool unlockOffer;
    };
    const Case cases[] = {
        {"the level fills the progress", 0.8f, false, true},
        {"the level does not", 0.2f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildAt(6, "\"currentSkinForAdProgress\": " + std::to_string(c.progress));
        PassNow(12);
        LevelPassedUI& passed = *gm->levelPassedUI;
        EXPECT_EQ(passed.IsMultTabShown(), c.multiplier);
        EXPECT_EQ(Shown(passed.nextLevelButton.Get()), !c.multiplier);
        RunSeconds(1.3f);
        EXPECT_EQ(Offer().IsShown(), c.unlockOffer);
        EXPECT_EQ(Data().RewardedCharacterChance, c.unlockOffer);
        EXPECT_FALSE(passed.IsMultTabShown() && Offer().IsShown());
    }
    // An offer opened while the multiplier is up (the forced road) hides it and brings the
    // next-level control back for when the offer closes.
    BuildAt(6, "\"currentSkinForAdProgress\": 0.2");
    PassNow(12);
    LevelPassedUI& passed = *gm->levelPassedUI;
    ASSERT_TRUE(passed.IsMultTabShown());
    Core().CheckForUnlockCharacterForAdForced();
    ASSERT_TRUE(Offer().IsShown());
    EXPECT_FALSE(passed.IsMultTabShown());
    EXPECT_TRUE(Shown(passed.nextLevelButton.Get()));
}

// Nothing under the offer can be pressed while it opens: the sparkles take the press, so the
// level-passed screen's next-level control cannot leave before the offer shows.
TEST_F(UnlockOffer, WhileItOpensThePressesStayOffTheLevelPassedScreen) {
    BuildAt(6, "\"currentSkinForAdProgress\": 0.8");
    PassNow();
    LevelPassedUI& passed = *gm->levelPassedUI;
    ASSERT_TRUE(engine->RunUntil([&] { return Offer().IsShown(); }, 60 * 2));
    ASSERT_TRUE(Offer().IsOpening());
    ASSERT_TRUE(Shown(passed.nextLevelButton.Get()));
    const engine::UiSystem* ui = engine->GetSystem<engine::UiSystem>();
    const engine::Vector2 next = test_support::CentreOf(*passed.nextLevelButton);
    EXPECT_NE(ui->SelectableAt(next), passed.nextLevelButton.Get());
    test_support::TapAt(*engine, next);
    EXPECT_EQ(UI().UIState, GameUI::LevelPassedUIState) << "the tap did not lead on";
    EXPECT_TRUE(Offer().IsShown());
}
