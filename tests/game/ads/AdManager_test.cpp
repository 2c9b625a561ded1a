// The placements' manager: what each placement does when its ad is watched and when it is not,
// the on-screen flag that silences the game exactly while an ad is up, and the break points.
#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Time.h"
#include "game/kit/QuilloKitConfig.h"
#include "game/ui/MinimalScreen.h"
#include "game/ui/NewSkinUnlockedUI.h"
#include "game/ui/ShopButton.h"
#include "game/ui/ShopScreenUI.h"
#include "game/world/PowerUpsManager.h"
#include "tests/game/flow/FlowTestScene.h"

namespace {

using QuilloKitSpace::QuilloKitConfig;

// Each test builds a full game scene and swaps the manager's showRewarded hook for one that only
// notes the placement and keeps the callback, so the test decides when and how an ad ends. The
// usual path is BuildHeld(), a show call, Take() for the state before, Answer(), then checks
// against that snapshot. The scene lives in the engine, while asked and pending live in the
// fixture and outlast it.
class AdManagerTest : public FlowTest {
public:
    // The table's checks read the scene through these.
    using FlowTest::Ads;
    using FlowTest::Challenges;
    using FlowTest::Core;
    using FlowTest::Data;
    using FlowTest::UI;

    // Builds a returning player's scene in which the kit's answer is held until Answer().
    void BuildHeld(int level = 4, int money = 100) {
        // The values are spliced in as JSON text; with the defaults the save holds level 4, 100
        // coins and a passed onboarding. It is written before Build() so that the scene starts
        // from it.
        WriteSave("\"level\": " + std::to_string(level) + ", \"money\": " + std::to_string(money) +
                  ", \"onBoardingPassed\": true");
        Build();
        // The hook belongs to the manager of the scene just built, so it has to be replaced again
        // after each Build(). It keeps one callback: a second request before an answer would
        // overwrite the first.
        Ads().showRewarded = [this](const std::string& placement, std::function<void(bool)> onEnd) {
            asked.push_back(placement);
            pending = std::move(onEnd);
        };
        engine->RunFrames(1);
    }
    void Answer(bool success) {
        // Calling an empty std::function throws, so the assertion leaves Answer() before that can
        // happen. It ends this helper only, not the test that called it.
        ASSERT_TRUE(pending) << "no ad was asked for";
        // The callback is moved out and pending cleared before the call, because an answer may
        // itself ask for another ad; clearing afterwards would drop that new request.
        auto onEnd = std::move(pending);
        pending = nullptr;
        onEnd(success);
    }

    // What a placement's dispatch may change, read in one go.
    struct Snapshot {
        // Take() fills these by position, so the order here and there must match. Two neighbouring
        // ints swapped in one place would still compile and would compare the wrong values.
        int money, usedContinueTimes, uiState, shopShown, mainScreenShown, skinIndex, powerUpsPicked;
        bool boyIsPlaying, continueUsed, boyCanMove, offerShown;
        int shopPicked;
        std::size_t unlockedCharacters;
        // The tuple holds references, so the comparison goes field by field without copying. A
        // field added to Snapshot but not listed here would be ignored by operator==.
        auto Tie() const {
            return std::tie(money, usedContinueTimes, uiState, shopShown, mainScreenShown, skinIndex, powerUpsPicked,
                            boyIsPlaying, continueUsed, boyCanMove, offerShown, shopPicked, unlockedCharacters);
        }
        bool operator==(const Snapshot& o) const { return Tie() == o.Tie(); }
    };
public:
    Snapshot Take() {
        // The values follow the declaration order of Snapshot. The count needs its cast because
        // std::count returns a signed type, which braces refuse to narrow to std::size_t.
        return {Data().Money(), Data().UsedContinueTimes(), UI().UIState, UI().shopShown, UI().mainScreenShown,
                Data().SkinIndex(), Data().PowerUpPicked, Data().boyIsPlaying, Data().continueUsed, Data().BoyCanMove,
                PowerUps().IsPowerUpTabShown(), ShopPicked(),
                static_cast<std::size_t>(std::count(Data().SkinsUnlockedState().begin(),
                                                    Data().SkinsUnlockedState().end(), true))};
    }
    PowerUpsManager& PowerUps() { return *gm->powerUpsManager; }
    // The character the shop has chosen (-1 before it chose one).
    int ShopPicked() {
        // Both a missing shop screen and an empty pickedButton end as a null pointer here, so the
        // two cases share the answer -1.
        const ShopButton* b = UI().ShopScreenUI() ? UI().ShopScreenUI()->pickedButton.Get() : nullptr;
        return b ? b->skinIndex : -1;
    }
    // A real bridge offer ahead of the batter, its watch control pressed: the time stops and the
    // batter is held until the ad answers.
    void OfferABridgePowerUpAndWatch() {
        // The offer is placed 6 units further along z than the batter. The steps then follow a
        // player's order: the power-up is spawned, its tab is shown, its ad is asked for.
        const engine::Vector3 at = TheBoy().GetTransform().Position() + engine::Vector3(0.0f, 0.0f, 6.0f);
        ASSERT_TRUE(PowerUps().SpawnRandPowerUpOnBridge(at));
        PowerUps().ShowPowerUpForRVTab();
        // This call makes the ad request itself, which is why the table's bridge row needs no show
        // function.
        PowerUps().ShowPowerUpAd();
        ASSERT_FALSE(Data().BoyCanMove);
        ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
    }
    // After any answer to the bridge placement: normal time, the batter free, the offer gone.
    void ExpectTheOfferOver() {
        // The watched, declined and no-offer rows share these checks, since the tab, the spawned
        // flag, the batter's control and the time scale must end the same whichever answer came.
        EXPECT_FALSE(PowerUps().IsPowerUpTabShown());
        EXPECT_FALSE(PowerUps().bridgePowerUpSpawned);
        EXPECT_TRUE(Data().BoyCanMove);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }

    // Placements in the order they were asked for. A new engine does not clear the list, so a test
    // that rebuilds the scene has to do it.
    std::vector<std::string> asked;
    // Empty while no ad is outstanding: the hook fills it and Answer() empties it.
    std::function<void(bool)> pending;
};

// No ad has been requested when these queries run, so their answers cannot depend on an earlier
// show.
TEST_F(AdManagerTest, EveryLoadedQueryAnswersTrueAndTheWiringHooksTheRecord) {
    BuildHeld();
    const AdManager& ads = Ads();
    EXPECT_TRUE(ads.IsSkinUnlockRVLoaded());
    EXPECT_TRUE(ads.IsLastChanceRVLoaded());
    EXPECT_TRUE(ads.IsBridgePowerUpRVLoaded());
    EXPECT_TRUE(ads.IsMoneyX2RVLoaded());
    EXPECT_TRUE(ads.IsMoneyX4RVLoaded());
    EXPECT_TRUE(ads.IsMoneyRVLoaded());
    EXPECT_TRUE(ads.IsBossFightRVLoaded());
    EXPECT_EQ(AdManager::instance, &ads);
    // The record's hooks are checked for being set before they are called, as calling an unset one
    // would throw instead of failing the test.
    ASSERT_TRUE(Data().isBossFightRVLoaded);
    EXPECT_TRUE(Data().isBossFightRVLoaded());
    ASSERT_TRUE(Data().isAdvertisementOnScreen);
    EXPECT_FALSE(Data().isAdvertisementOnScreen());
}

TEST_F(AdManagerTest, TheSoundReadsOffExactlyWhileAnAdIsUp) {
    BuildHeld();
    // The sound has to start on, or the silent reading during the ad would prove nothing.
    ASSERT_TRUE(Data().Sound()) << "a new player's sound is on";
    Ads().ShowMoneyX2RV();
    EXPECT_TRUE(Ads().AdShown());
    EXPECT_FALSE(Data().Sound());
    // The ad is declined here, so the flag must come down on a skip and not only with a reward.
    Answer(false);
    EXPECT_FALSE(Ads().AdShown());
    EXPECT_TRUE(Data().Sound());
    // An ad the kit refuses at once leaves the flag down when the call returns.
    Ads().showRewarded = [](const std::string&, std::function<void(bool)> onEnd) { onEnd(false); };
    // The callback runs inside this call, so the manager has to raise its flag before it hands
    // over to the hook. Raised afterwards, the flag would stay up with no answer left to lower it.
    Ads().ShowLastChanceRV();
    EXPECT_FALSE(Ads().AdShown());
    EXPECT_TRUE(Data().Sound());
}

// Each row runs twice on a new scene, once watched and once declined. Its check gets the snapshot
// taken between request and answer, so it sees only what the answer did.
TEST_F(AdManagerTest, EachPlacementDispatchesItsRewardOrItsSkip) {
    struct Case {
        const char* name;
        std::function<void(AdManager&)> show;
        std::string placement;
        // Checks what the answer did, given the state before it.
        std::function<void(AdManagerTest&, const Snapshot& before)> granted, declined;
    };
    // Shared by the rows whose answer must leave the scene alone. It compares the whole snapshot,
    // so a stray change to coins, screens, characters or control fails the row too.
    auto nothing = [](AdManagerTest& t, const Snapshot& before) { EXPECT_TRUE(t.Take() == before) << "changed"; };
    const Case cases[] = {
        {"boss level", [](AdManager& a) { a.ShowBossFightRV(); }, QuilloKitConfig::Rew_bossFightPlacement,
         [](AdManagerTest& t, const Snapshot&) {
             EXPECT_TRUE(t.Data().boyIsPlaying) << "the boss level starts (PlayButton)";
         },
         [](AdManagerTest& t, const Snapshot& before) {
             // The counter is compared because the main screen is already up in this row; only one
             // more showing tells a reset from no action.
             EXPECT_EQ(t.UI().mainScreenShown, before.mainScreenShown + 1) << "reset to the main screen";
             EXPECT_FALSE(t.UI().lastMainScreenDragon) << "without the dragon level";
             EXPECT_FALSE(t.Data().boyIsPlaying);
         }},
        {"character unlock", [](AdManager& a) { a.ShowSkinUnlockRV(); }, QuilloKitConfig::Rew_skinUnlockPlacement,
         [](AdManagerTest& t, const Snapshot& before) {
             // 7 is the character the loop below sets as currentUnlockableCharacterID.
             EXPECT_EQ(t.Data().SkinIndex(), 7);
             EXPECT_TRUE(t.Data().SkinsUnlockedState()[7]);
             EXPECT_EQ(t.UI().shopShown, before.shopShown + 1);
             EXPECT_EQ(t.ShopPicked(), 7) << "the shop opens on the won character";
             EXPECT_TRUE(t.UI().ShopScreenUI()->IsShown());
         },
         nothing},
        {"character unlock in the menu", [](AdManager& a) { a.ShowSkinUnlockInMenuRV(); },
         QuilloKitConfig::Rew_skinUnlockInMenuPlacement, nothing, nothing},
        {"last chance", [](AdManager& a) { a.ShowLastChanceRV(); }, QuilloKitConfig::Rew_oneLastChancePlacement,
         [](AdManagerTest& t, const Snapshot& before) {
             EXPECT_EQ(t.Data().UsedContinueTimes(), before.usedContinueTimes + 1) << "ResurrectBoy";
             EXPECT_TRUE(t.Data().continueUsed);
             // That revive was the third: the continues goal's character is unlocked and announced.
             EXPECT_EQ(t.Data().UsedContinueTimes(), t.Challenges().skinNeedContinue3Times);
             EXPECT_TRUE(t.Data().SkinsUnlockedState()[t.Challenges().skinIndexContinue3Times]);
             EXPECT_EQ(t.Data().NewSkinUnlockedIndex, t.Challenges().skinIndexContinue3Times);
         },
         nothing},
        {"bridge power-up", nullptr, QuilloKitConfig::Rew_bridgePowerUpPlacement,
         [](AdManagerTest& t, const Snapshot& before) {
             EXPECT_EQ(t.Data().PowerUpPicked, before.powerUpsPicked + 1) << "the offered power-up is taken";
             t.ExpectTheOfferOver();
         },
         [](AdManagerTest& t, const Snapshot& before) {
             EXPECT_EQ(t.Data().PowerUpPicked, before.powerUpsPicked);
             // No frame runs between the answer and these checks, so both references must be empty
             // as soon as the answer returns.
             EXPECT_FALSE(t.PowerUps().currentBridgePowerUp) << "the offered power-up goes";
             EXPECT_FALSE(t.PowerUps().currentBridgePowerUpPedestal);
             t.ExpectTheOfferOver();
         }},
        // An answer that comes when no offer is up (its level was left meanwhile) only hands the
        // batter his control back.
        {"bridge power-up, no offer up",
         [](AdManager& a) { a.ShowRewardedAd(QuilloKitConfig::Rew_bridgePowerUpPlacement); },
         QuilloKitConfig::Rew_bridgePowerUpPlacement,
         [](AdManagerTest& t, const Snapshot& before) {
             // Even a watched ad leaves the count unchanged here, since there is no offered
             // power-up to take.
             EXPECT_EQ(t.Data().PowerUpPicked, before.powerUpsPicked);
             t.ExpectTheOfferOver();
         },
         [](AdManagerTest& t, const Snapshot& before) {
             EXPECT_EQ(t.Data().PowerUpPicked, before.powerUpsPicked);
             t.ExpectTheOfferOver();
         }},
        {"shop coins", [](AdManager& a) { a.ShowMoneyRV(); }, QuilloKitConfig::Rew_bonusMoneyPlacement,
         // ceil(2 x 200) = 400 coins for a watched ad; nothing for a skipped one.
         [](AdManagerTest& t, const Snapshot& before) { EXPECT_EQ(t.Data().Money(), before.money + 400); },
         [](AdManagerTest& t, const Snapshot& before) { EXPECT_EQ(t.Data().Money(), before.money); }},
        {"double earnings", [](AdManager& a) { a.ShowMoneyX2RV(); }, QuilloKitConfig::Rew_bonusMoneyX2Placement,
         // 10 coins with the bonus 2 were 20: x2 shows ceil(2 x 20 x 2) = 80 and adds 80 - 40 = 40.
         [](AdManagerTest& t, const Snapshot& before) { EXPECT_EQ(t.Data().Money(), before.money + 40); }, nothing},
        {"quadruple earnings", [](AdManager& a) { a.ShowMoneyX4RV(); }, QuilloKitConfig::Rew_bonusMoneyX4Placement,
         // x4 shows ceil(2 x 20 x 4) = 160 and adds 160 - 40 = 120.
         [](AdManagerTest& t, const Snapshot& before) { EXPECT_EQ(t.Data().Money(), before.money + 120); }, nothing},
        {"unknown placement", [](AdManager& a) { a.ShowRewardedAd("rew_somewhere_else"); }, "rew_somewhere_else",
         nothing, nothing},
    };
    for (const Case& c : cases) {
        for (bool success : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (success ? ", watched" : ", declined"));
            // The old engine is destroyed before the new one is made. Assigning the new one
            // directly would construct it while the old one still existed.
            engine.reset();
            engine = std::make_unique<engine::Engine>();
            BuildHeld();
            Data().currentUnlockableCharacterID = 7;
            const bool boss = std::string(c.placement) == QuilloKitConfig::Rew_bossFightPlacement;
            // The boss offer is made on the main screen, before the attempt starts.
            if (!boss) Core().PlayButton();
            // Set after PlayButton(), so that starting the attempt cannot change it. The x2 and x4
            // rows work out their coins from this 20.
            Data().CollectedCoinsOnCurrentLevel = 20;
            if (std::string(c.placement) == QuilloKitConfig::Rew_oneLastChancePlacement) {
                // Two continues used before: the revive this ad grants is the goal's third.
                Data().SetUsedContinueTimes(Challenges().skinNeedContinue3Times - 1);
                // The revive needs a lost attempt to bring back, so the batter is hit and 2.1 s
                // pass before the ad is asked for.
                Core().BombBoyHit();
                RunSeconds(2.1f);
            }
            // An empty function marks the bridge row, whose request has to come from a real offer
            // in the scene.
            if (c.show)
                c.show(Ads());
            else
                OfferABridgePowerUpAndWatch();
            // The assertion also guards the read of asked[0] that follows.
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0], c.placement);
            EXPECT_EQ(Ads().LastRVLocation(), c.placement);
            // Taken after the request, so that what asking itself changes, such as the batter
            // being held for the bridge offer, is not counted as the answer's work.
            const Snapshot before = Take();
            Answer(success);
            (success ? c.granted : c.declined)(*this, before);
            // The list outlives the engine; left as it is, the next round would find two requests
            // and fail its size check.
            asked.clear();
        }
    }
}

TEST_F(AdManagerTest, BeforeAnyRequestTheAnswersDoNothing) {
    BuildHeld();
    Core().PlayButton();
    Data().CollectedCoinsOnCurrentLevel = 20;
    // With no request made the location is empty and names no placement, so the three answers
    // called directly below have nothing to dispatch.
    EXPECT_EQ(Ads().LastRVLocation(), "");
    const Snapshot before = Take();
    Ads().GiveReward();
    Ads().AdSkipped();
    Ads().NoAdsToPlayHandler();
    EXPECT_TRUE(Take() == before);
}

TEST_F(AdManagerTest, NoAdForTheBridgeOfferShowsItAgainOrFreesTheBatterWhenItIsGone) {
    for (bool offerUp : {true, false}) {
        SCOPED_TRACE(offerUp ? "offer up" : "offer gone");
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        BuildHeld();
        Core().PlayButton();
        // This leaves a request outstanding that is never answered; the no-ads handler is called
        // directly in place of the answer.
        OfferABridgePowerUpAndWatch();
        if (!offerUp) {
            // The object is fetched for destruction before the reference is cleared. Clearing it
            // makes the offer count as gone at once, whenever the destruction itself is carried
            // out.
            engine::Destroy(PowerUps().currentBridgePowerUp.Get());
            PowerUps().currentBridgePowerUp.Reset();
        }
        Ads().NoAdsToPlayHandler();
        EXPECT_EQ(PowerUps().IsPowerUpTabShown(), offerUp) << "the offer waits for the player's choice";
        EXPECT_TRUE(Data().BoyCanMove);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        // Two more frames show that the tab keeps its state and is not closed or reopened by a
        // later update.
        engine->RunFrames(2);
        EXPECT_EQ(PowerUps().IsPowerUpTabShown(), offerUp);
        EXPECT_EQ(Data().PowerUpPicked, 0);
    }
}

TEST_F(AdManagerTest, BreakPointsLeadToTheNextAttemptAndTheEndStageCallsItsCallback) {
    BuildHeld();
    Core().PlayButton();
    // Each break point must raise this count by exactly one, so three calls end at shown + 3.
    const int shown = UI().mainScreenShown;
    Ads().ShowGameOverNextAd();
    EXPECT_EQ(UI().mainScreenShown, shown + 1);
    Ads().ShowGameOverReplayAd();
    EXPECT_EQ(UI().mainScreenShown, shown + 2);
    Ads().OnIntersitialAdClosedWithRating();
    EXPECT_EQ(UI().mainScreenShown, shown + 3);
    int built = 0;
    Ads().ShowEndStageAd([&] { ++built; });
    // A null callback is accepted and does nothing, so built stays at 1. The first callback has
    // already run by the time of the check, with no frame in between.
    Ads().ShowEndStageAd(nullptr);
    EXPECT_EQ(built, 1);
}

TEST_F(AdManagerTest, AnswerAfterTheSceneWasRebuiltRewardsNobody) {
    BuildHeld();
    Core().PlayButton();
    Ads().ShowLastChanceRV();
    // The callback is taken out of the fixture and kept past the engine's end, as an ad SDK could
    // do when it answers late.
    auto late = std::move(pending);
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    late(true);  // the old scene is gone with its manager
    SUCCEED() << "no crash";
    // The late answer must not ask for another ad either, so the list still holds only the first
    // request.
    ASSERT_EQ(asked.size(), 1u);
}

}  // namespace
