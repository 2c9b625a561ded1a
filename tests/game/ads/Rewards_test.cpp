// What the game does once a reward is granted: the revive (zone, targets, boss and rage kept,
// lives refilled, the continue offered again at the next death), the x2 / x4 coins on the
// level-passed and game-over screens, the multiplier offer's decline, the character unlocked for
// an ad and the flag of a character unlocked by a challenge.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/CollectedCoins.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/LevelPassedUI.h"
#include "game/ui/MinimalScreen.h"
#include "game/ui/NewSkinUnlockedUI.h"
#include "game/ui/ShopButton.h"
#include "game/ui/ShopScreenUI.h"
#include "tests/game/chest/Recorded.h"
#include "tests/game/flow/FlowTestScene.h"
#include "tests/support/PlayerTap.h"

namespace {

class RewardsTest : public FlowTest {
public:
    using FlowTest::Ads;
    using FlowTest::PassLevel;
    void Die() {
        Core().BombBoyHit();
        RunSeconds(2.1f);
    }

protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine::InputControl::Reset();
        engine::InputControl::SetScreenSize({1080.0f, 1920.0f});
        engine->AddSystem<engine::UiSystem>();
    }
    void TearDown() override {
        FlowTest::TearDown();
        engine::InputControl::Reset();
    }
    void Rebuild(const std::string& save) {
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        engine->AddSystem<engine::UiSystem>();
        WriteSave(save);
        Build();
        // Every ad is watched to the end (or, with `watch` false, closed early).
        Ads().showRewarded = [this](const std::string& placement, std::function<void(bool)> onEnd) {
            asked.push_back(placement);
            onEnd(watch);
        };
        engine->RunFrames(1);
    }
    bool Tap(const engine::Button* button) {
        EXPECT_NE(button, nullptr);
        return button != nullptr && test_support::TapAt(*engine, test_support::CentreOf(*button));
    }
    std::vector<std::string> asked;
    bool watch = true;
};

TEST_F(RewardsTest, ARevivePicksUpTheZoneItsTargetsTheBossAndItsRageWhereTheyWere) {
    // A level of three zones, fought in its second.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        engine::Random::Seed(seed);
        Rebuild("\"level\": " + std::to_string(2 + seed % 3) + ", \"onBoardingPassed\": true");
        if (CurrentLevel().finalZone == 3) break;
    }
    ASSERT_EQ(CurrentLevel().finalZone, 3);
    Core().PlayButton();
    ClearCurrentZone();
    ASSERT_TRUE(CrossBridge());
    ASSERT_EQ(CurrentLevel().currentZone, 1);
    const std::vector<engine::Ref<Target>> targets = CurrentLevel().CurrentPlayZone()->AliveTargets();
    ASSERT_FALSE(targets.empty());
    // A boss fight in its rage, as far as the revive can tell.
    Data().isBossFight = true;
    Data().isBossRage = true;
    Data().CurrentBossStartHealth = 6;
    Data().currentBossHealth = 4;
    Data().CollectedCoinsOnCurrentLevel = 12;
    // Two continues used before: this revive is the continues goal's third.
    Data().SetUsedContinueTimes(Challenges().skinNeedContinue3Times - 1);
    const int before = Data().UsedContinueTimes();
    const engine::Ref<Boy> oldBoy = Data().boy;
    const float x = oldBoy->GetTransform().Position().x;

    Die();
    ASSERT_TRUE(gm->gameOverUI->IsContinueShown());
    ASSERT_TRUE(Tap(gm->gameOverUI->continueOfferButton.Get()));
    EXPECT_EQ(asked, (std::vector<std::string>{"rew_one_last_chance"}));
    engine->RunFrames(1);

    EXPECT_EQ(Data().UsedContinueTimes(), before + 1);
    EXPECT_TRUE(Data().continueUsed);
    EXPECT_FALSE(gm->gameOverUI->IsContinueShown()) << "the continue screen closes";
    EXPECT_EQ(Data().boyCurrentLifes, Data().boyBasicLifes);
    EXPECT_TRUE(Data().boyIsPlaying);
    EXPECT_TRUE(Data().boyIsAlive);
    EXPECT_TRUE(Data().BoyCanMove);
    EXPECT_TRUE(Data().targetsReadyToShot);
    EXPECT_FALSE(oldBoy) << "the fallen batter is gone";
    ASSERT_TRUE(Data().boy);
    EXPECT_NEAR(Data().boy->GetTransform().Position().x, x, 1e-3f) << "a fresh batter where he stood";
    EXPECT_EQ(CurrentLevel().currentZone, 1);
    EXPECT_EQ(CurrentLevel().CurrentPlayZone()->AliveTargets().size(), targets.size());
    for (const auto& t : targets) EXPECT_TRUE(t) << "the zone's targets are the same ones";
    EXPECT_TRUE(Data().isBossFight);
    EXPECT_TRUE(Data().isBossRage);
    EXPECT_EQ(Data().currentBossHealth, 4);
    EXPECT_EQ(Data().CollectedCoinsOnCurrentLevel, 12) << "a revive keeps the attempt's coins";
    EXPECT_TRUE(Data().SkinsUnlockedState()[Challenges().skinIndexContinue3Times]) << "the continues goal is met";
    EXPECT_EQ(Data().NewSkinUnlockedIndex, Challenges().skinIndexContinue3Times);

    // With lastChanceUnlimited on, the next death offers the continue again.
    ASSERT_TRUE(Data().lastChanceUnlimited);
    const int offers = UI().continueShown;
    Die();
    EXPECT_EQ(UI().continueShown, offers + 1);
    EXPECT_TRUE(gm->gameOverUI->IsContinueShown());
    // Without it, the used continue is not offered again in this attempt.
    Data().lastChanceUnlimited = false;
    ASSERT_TRUE(Tap(gm->gameOverUI->continueOfferButton.Get()));
    engine->RunFrames(1);
    Die();
    EXPECT_EQ(UI().continueShown, offers + 1);
    EXPECT_EQ(UI().UIState, GameUI::GameOverUIState);
}

TEST_F(RewardsTest, AReviveClosedEarlyLeavesTheContinueScreenAsItIs) {
    Rebuild("\"level\": 4, \"onBoardingPassed\": true");
    watch = false;
    Core().PlayButton();
    Die();
    const int before = Data().UsedContinueTimes();
    ASSERT_TRUE(Tap(gm->gameOverUI->continueOfferButton.Get()));
    EXPECT_EQ(Data().UsedContinueTimes(), before);
    EXPECT_FALSE(Data().boyIsAlive);
    EXPECT_TRUE(gm->gameOverUI->IsContinueShown());
}

TEST_F(RewardsTest, MultipliedCoinsByBonusAndScreen) {
    struct Case {
        float bonus;
        int collected;  // the attempt's coins, bonus included
        int k;
        int uiState;    // 3: the level-passed screen is up, 2: the game-over screen
        int shown;      // ceil(bonus x collected x k)
        int added;      // shown - ceil(bonus x collected)
    };
    const Case cases[] = {
        {2.0f, 20, 2, 3, 80, 40},    // 10 bridge coins with the bonus 2
        {2.0f, 20, 4, 3, 160, 120},  // 80 base, +80 bonus on the screen
        {2.0f, 20, 4, 2, 160, 120},  // credited, the screen untouched
        {1.5f, 15, 2, 3, 45, 22},    // ceil(45) - ceil(22.5)
        {1.5f, 15, 4, 3, 90, 67},
        {1.5f, 15, 2, 2, 45, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("bonus " + std::to_string(c.bonus) + ", x" + std::to_string(c.k) + ", UIState " +
                     std::to_string(c.uiState));
        Rebuild("\"level\": 4, \"money\": 500, \"onBoardingPassed\": true");
        Data().coinBonusModifier = c.bonus;
        Core().PlayButton();
        Data().CollectedCoinsOnCurrentLevel = c.collected;
        if (c.uiState == GameUI::LevelPassedUIState) {
            PassLevel();
        } else {
            Ads().lastChanceLoaded = false;
            Die();
        }
        ASSERT_EQ(UI().UIState, c.uiState);
        const std::string rowBefore = gm->levelPassedUI->collectedCoins->coinsText->text;
        if (c.k == 2) Core().ShowRewardedVideoClaimX2();
        else Core().ShowRewardedVideoClaimX4();
        EXPECT_EQ(asked.back(), c.k == 2 ? "rew_double_earnings" : "rew_quadruple_earnings");
        EXPECT_EQ(Data().Money(), 500 + c.added);
        EXPECT_EQ(Data().CollectedCoinsOnCurrentLevel, c.collected) << "the attempt's coins stay";
        const int base = static_cast<int>(std::ceil(c.shown / c.bonus));
        if (c.uiState == GameUI::LevelPassedUIState) {
            EXPECT_EQ(gm->levelPassedUI->collectedCoins->coinsText->text, std::to_string(base));
            EXPECT_EQ(gm->levelPassedUI->collectedCoins->bonusCoinsText->text, "+" + std::to_string(c.shown - base));
            EXPECT_FALSE(gm->levelPassedUI->IsMultTabShown());
        } else {
            EXPECT_FALSE(gm->levelPassedUI->IsActive());
            EXPECT_EQ(gm->levelPassedUI->collectedCoins->coinsText->text, rowBefore);
        }
    }
}

TEST_F(RewardsTest, TheOfferAlwaysComesAfterCoinsAndItsDeclineOrAFailedAdLeadsOn) {
    Rebuild("\"level\": 3, \"money\": 100, \"onBoardingPassed\": true");
    Core().PlayButton();
    Data().CollectedCoinsOnCurrentLevel = 8;
    PassLevel();
    RunSeconds(0.5f);
    LevelPassedUI& passed = *gm->levelPassedUI;
    ASSERT_TRUE(passed.IsMultTabShown()) << "every loaded query answers true";
    EXPECT_FALSE(passed.nextLevelButton->GetObject().ActiveInHierarchy());
    // A closed-early x2 ad changes nothing: the offer and its decline stay.
    watch = false;
    ASSERT_TRUE(Tap(passed.claimX2Button.Get()));
    EXPECT_EQ(Data().Money(), 100);
    EXPECT_TRUE(passed.IsMultTabShown());
    EXPECT_EQ(UI().UIState, GameUI::LevelPassedUIState);
    // The decline goes on to the next level.
    ASSERT_TRUE(passed.declineButton->GetObject().ActiveInHierarchy());
    ASSERT_TRUE(Tap(passed.declineButton.Get()));
    EXPECT_EQ(UI().UIState, GameUI::MainUIState);
    EXPECT_EQ(Data().Level(), 4);
}

TEST_F(RewardsTest, TheFalseHandlersLeadOnFromTheScreenThatIsUp) {
    struct Case {
        const char* screen;
        std::function<void(RewardsTest&)> reach;
        int after;
    };
    const Case cases[] = {
        {"level passed", [](RewardsTest& t) { t.PassLevel(); }, GameUI::MainUIState},
        {"game over",
         [](RewardsTest& t) {
             t.Ads().lastChanceLoaded = false;
             t.Die();
         },
         GameUI::MainUIState},
    };
    for (const Case& c : cases) {
        for (int k : {2, 4}) {
            SCOPED_TRACE(std::string(c.screen) + " x" + std::to_string(k));
            Rebuild("\"level\": 3, \"onBoardingPassed\": true");
            Core().PlayButton();
            c.reach(*this);
            const int games = Data().GamesPlayed();
            if (k == 2) Core().RewardedClaimX2Watched(false);
            else Core().RewardedClaimX4Watched(false);
            EXPECT_EQ(UI().UIState, c.after);
            if (std::string(c.screen) == "game over") {
                EXPECT_EQ(Data().GamesPlayed(), games + 1) << "RestartButton";
            }
        }
    }
    // On the main screen a false answer does nothing.
    Rebuild("\"level\": 3, \"onBoardingPassed\": true");
    const int shown = UI().mainScreenShown;
    Core().RewardedClaimX2WatchedFalse();
    EXPECT_EQ(UI().mainScreenShown, shown);
}

TEST_F(RewardsTest, TheCharacterUnlockForAnAdEmptiesTheProgressEitherWay) {
    Rebuild("\"level\": 6, \"onBoardingPassed\": true, \"currentSkinForAdProgress\": 1.0");
    Data().currentUnlockableCharacterID = 9;
    MinimalScreen& offer = *UI().UnlockCharacterForAdsUI();
    Core().CheckForUnlockCharacterForAdForced();
    EXPECT_TRUE(offer.IsShown());
    EXPECT_TRUE(Data().RewardedCharacterChance);
    Core().SkipUnlockCharacterForADButtonPressed();
    EXPECT_FLOAT_EQ(Data().CurrentSkinForAdProgress(), 0.0f);
    EXPECT_FALSE(offer.IsShown());
    EXPECT_TRUE(asked.empty());

    Data().SetCurrentSkinForAdProgress(1.0f);
    offer.ActivateTab();
    Core().UnlockCharacterForADButtonPressed();
    EXPECT_FLOAT_EQ(Data().CurrentSkinForAdProgress(), 0.0f);
    EXPECT_EQ(asked, (std::vector<std::string>{"rew_unlock_cosmetic"}));
    EXPECT_FALSE(offer.IsShown());
    EXPECT_TRUE(Data().SkinsUnlockedState()[9]);
    EXPECT_EQ(Data().SkinIndex(), 9);
    EXPECT_TRUE(UI().ShopScreenUI()->IsShown());
    ASSERT_TRUE(UI().ShopScreenUI()->pickedButton);
    EXPECT_EQ(UI().ShopScreenUI()->pickedButton->skinIndex, 9) << "the shop opens on the won character";

    // A closed-early unlock ad unlocks nothing and leaves the offer up with its skip control; the
    // false handler closes it.
    watch = false;
    Data().currentUnlockableCharacterID = 11;
    offer.ActivateTab();
    Core().UnlockCharacterForADButtonPressed();
    EXPECT_TRUE(offer.IsShown());
    EXPECT_FALSE(Data().SkinsUnlockedState()[11]);
    Core().RewardedCharacterUnlockWatched(false);
    EXPECT_FALSE(offer.IsShown());
    EXPECT_FALSE(Data().SkinsUnlockedState()[11]);
}

TEST_F(RewardsTest, AChallengeUnlockRaisesTheNewCharacterFlagWithItsPicture) {
    Rebuild("\"level\": 6, \"onBoardingPassed\": true");
    const int sounds = recorded::SoundsPlayed(Data(), "PlayBuyItem");  // the launch gifts' own
    Core().NewSkinUnlocked(21);
    EXPECT_TRUE(Data().NewSkinUnlockedFlag);
    EXPECT_EQ(Data().NewSkinUnlockedIndex, 21);
    NewSkinUnlockedUI& flag = *UI().newSkinUnlockedUI;
    EXPECT_TRUE(flag.IsFlagShown());
    EXPECT_EQ(flag.ConditionText(), UI().ShopScreenUI()->GetCondition(21)) << "the goal of button 21";
    EXPECT_FALSE(flag.ConditionText().empty());
    EXPECT_EQ(recorded::SoundsPlayed(Data(), "PlayBuyItem"), sounds + 1);
}

}  // namespace

namespace {

// A returned ball sinks the level's last target while the batter lies dead: the level's end is
// refused then (he is not playing), so after the revive nothing was left to end it and the level
// waited for good. The revive now ends it.
TEST_F(RewardsTest, AReviveAfterTheLastTargetSankDuringTheOfferEndsTheLevel) {
    Rebuild("\"level\": 3, \"onBoardingPassed\": true");
    Core().PlayButton();
    const int zones = CurrentLevel().finalZone;
    for (int z = 0; z + 1 < zones; ++z) {
        ClearCurrentZone();
        ASSERT_TRUE(CrossBridge());
    }
    Die();
    ASSERT_TRUE(gm->gameOverUI->IsContinueShown());
    // The last zone's targets go down now (a ball that was on its way back).
    Level& level = CurrentLevel();
    Core().LastBallPushed();
    for (auto& t : std::vector<engine::Ref<Target>>(level.CurrentPlayZone()->AliveTargets()))
        if (Target* target = t.Get()) {
            target->SetNeedHitsToDie(0);
            target->ProcessHit(nullptr);
        }
    ASSERT_TRUE(engine->RunUntil([&] { return level.currentZone >= level.finalZone; }, 60 * 5));
    ASSERT_TRUE(gm->gameOverUI->IsContinueShown()) << "the end was refused while he was dead";
    ASSERT_TRUE(Tap(gm->gameOverUI->continueOfferButton.Get()));
    ASSERT_TRUE(engine->RunUntil([&] { return UI().UIState == GameUI::LevelPassedUIState; }, 60 * 4));
    EXPECT_EQ(UI().levelPassedShown, 1);
    EXPECT_EQ(Data().Level(), 4);
}

}  // namespace

namespace {

// A returned ball clears a zone that is not the last while the batter lies dead: the dead batter
// set off over the bridge and the revived one stood still with the zone change never ending. The
// revived batter now finishes the walk and the level goes on to its end.
TEST_F(RewardsTest, AReviveAfterAZoneWasClearedDuringTheOfferFinishesTheZoneChange) {
    Rebuild("\"level\": 3, \"onBoardingPassed\": true");
    Core().PlayButton();
    ASSERT_GE(CurrentLevel().finalZone, 2);
    RunSeconds(0.5f);
    Die();
    ASSERT_TRUE(gm->gameOverUI->IsContinueShown());
    Level& level = CurrentLevel();
    for (auto& t : std::vector<engine::Ref<Target>>(level.CurrentPlayZone()->AliveTargets()))
        if (Target* target = t.Get()) {
            target->SetNeedHitsToDie(0);
            target->ProcessHit(nullptr);
        }
    RunSeconds(4.0f);  // the bridge comes down and the fallen batter sets off
    ASSERT_EQ(level.currentZone, 1);
    ASSERT_TRUE(Data().BoyChangingStage);
    ASSERT_TRUE(Tap(gm->gameOverUI->continueOfferButton.Get()));
    // The walk (0.3 s off, 3.5 s over the bridge) may meet the bridge's power-up offer, which
    // holds the batter to a crawl until its 3 s countdown runs out.
    ASSERT_TRUE(engine->RunUntil([&] { return !Data().BoyChangingStage; }, 60 * 12)) << "the zone change ends";
    EXPECT_TRUE(Data().boyIsPlaying);
    EXPECT_NEAR(TheBoy().GetTransform().Position().z, level.playerPos[1]->transform.Position().z, 0.01f);
    // The rest of the level plays and ends.
    for (int z = 1; z < level.finalZone; ++z) {
        ClearCurrentZone();
        if (z + 1 < level.finalZone) {
            ASSERT_TRUE(CrossBridge());
        }
    }
    ASSERT_TRUE(engine->RunUntil([&] { return UI().UIState == GameUI::LevelPassedUIState; }, 60 * 4));
}

}  // namespace
