// Power-ups: the free power-up schedule by level and group, the pick-up and its trigger, the
// bridge queue, and every way out of the bridge offer (timeout, forced watch, grant, skip,
// decline, no advertisement), each leaving normal time and the batter in control.
#include <functional>
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/world/PowerUpBehavior.h"
#include "tests/game/boss/BossTestScene.h"

namespace {

// Short names keep the schedule rows below readable. The value -2 in those rows is not one of
// them: it stands for any kind other than N.
constexpr int N = PowerUpsManager::kNone;
constexpr int B = PowerUpsManager::kSuperBit;
constexpr int S = PowerUpsManager::kSuperSpin;
constexpr int C = PowerUpsManager::kClones;

}  // namespace

// Scenes with the bosses switched off. Building a level already runs one power-up check; further
// checks, bridge offers and the ways out of them then run on that same scene. Tests that loop over
// cases call TearDown and SetUp themselves, so that each case gets a new scene.
class PowerUpsTest : public BossTest {
protected:
    // The cohort override and the engine's time settings are static and outlive the scene. A test
    // that stops while an advertisement is up leaves time scale and physics step at 0, and without
    // this reset the next test would start in frozen time.
    void TearDown() override {
        GameData::SetCohortOverride("");
        engine::Time::SetTimeScale(1.0f);
        engine::Time::SetPhysicsStep(0.02f);
        BossTest::TearDown();
    }
    // A level-L scene; its build ran the level's start check (the first check of the scene).
    void BuildAt(int level, const std::string& cohort = "", float chance = 1.0f) {
        // The override has to be in place before Build, because the start check runs inside it. An
        // empty cohort sets nothing and relies on TearDown having cleared the previous one.
        if (!cohort.empty()) GameData::SetCohortOverride(cohort);
        WriteReturningPlayer(level);
        // The callback sets the chance before the start check reads it: at level 14 the very first
        // check places the spin with chance 1 and nothing with chance 0.
        Build([chance](GameManager& g) {
            g.gameData->bossesEnabled = false;
            g.powerUpsManager->spawnChance = chance;
        });
    }
    // What the start check placed.
    int StartCheck() { return PowerUps().placedKinds.empty() ? PowerUpsManager::kNone : PowerUps().placedKinds.front(); }
    // Runs n more checks in the same scene, so the count of empty checks carries on from the start
    // check.
    std::vector<int> Checks(int n) {
        std::vector<int> kinds;
        for (int i = 0; i < n; ++i) kinds.push_back(PowerUps().CheckForPowerUp());
        return kinds;
    }
    // Time normal, physics step 0.02 and the batter in control.
    void ExpectControlBack() {
        // A way out must undo the whole hold. The input is disconnected while the offer is up, and
        // an advertisement also sets time scale and physics step to 0 and takes BoyCanMove away.
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_FLOAT_EQ(engine::Time::PhysicsStep(), 0.02f);
        EXPECT_TRUE(Data().BoyCanMove);
        EXPECT_TRUE(gm->GetGameInput()->IsConnected());
        EXPECT_FALSE(PowerUps().IsPowerUpTabShown());
        EXPECT_FALSE(PowerUps().bridgePowerUpSpawned);
    }
    // A bridge power-up is placed in front of the batter and its offer is up.
    engine::Object& OfferShown() {
        const engine::Vector3 at = TheBoy().GetTransform().Position() + engine::Vector3(0.0f, 0.0f, 6.0f);
        // EXPECT is used here because gtest's ASSERT macros need a function that returns void, and
        // this one returns the object.
        EXPECT_TRUE(PowerUps().SpawnRandPowerUpOnBridge(at));
        engine::Object* powerUp = PowerUps().currentBridgePowerUp.Get();
        EXPECT_NE(powerUp, nullptr);
        // The offer opens about 2.15 s after placing, so 2.2 s ends just past that moment with
        // nearly the whole 3 s countdown still to run.
        RunSeconds(2.2f);
        EXPECT_TRUE(PowerUps().IsPowerUpTabShown());
        return *powerUp;
    }
};

TEST_F(PowerUpsTest, TheFreePowerUpScheduleByLevelAndGroup) {
    struct Case {
        const char* name;
        int level;
        const char* cohort;
        float chance;
        // The first entry is the start check made by the build, the others are the checks that
        // follow it.
        std::vector<int> kinds;  // what each check in a row places
    };
    // Placing a power-up starts the count of empty checks again. At level 13 the spin comes first,
    // then four empty checks, then the spin at the sixth. At level 6 the count starts at 0, so the
    // big bat comes fifth and tenth, and a chance of 1 does not bring it earlier.
    const Case cases[] = {
        {"level 1", 1, "", 1.0f, {N, N, N, N, N, N, N, N, N, N}},
        {"level 5", 5, "", 1.0f, {N, N, N, N, N, N, N, N, N, N}},
        {"level 6: the big bat at every fifth check", 6, "", 1.0f, {N, N, N, N, B, N, N, N, N, B}},
        {"level 12", 12, "", 0.0f, {N, N, N, N, B, N, N, N, N, B}},
        {"level 13: the spin at the first check", 13, "", 0.0f, {S, N, N, N, N, S, N}},
        {"level 14 with chance 1: the spin every check", 14, "", 1.0f, {S, S, S, S}},
        {"level 14 with chance 0: the spin after four empty checks", 14, "", 0.0f, {N, N, N, N, S}},
        {"level 18: clones at the first check", 18, "", 0.0f, {C, N, N, N, N, C}},
        {"level 20 with chance 1: clones every check", 20, "", 1.0f, {C, C, C}},
        {"level 24 with chance 0: random after four empty checks", 24, "", 0.0f, {N, N, N, N, -2}},
        {"MixPowerUp at level 3 with chance 0", 3, "MixPowerUp", 0.0f, {N, N, N, N, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already called SetUp for the first case, so each round ends the running scene
        // before it starts the next. The last case is ended by gtest itself.
        TearDown();
        SetUp();
        BuildAt(c.level, c.cohort, c.chance);
        // StartCheck returns the first kind in placedKinds, so it must be read before Checks runs:
        // after an empty start it would otherwise return what a later check placed.
        std::vector<int> kinds = {StartCheck()};
        // One check less than the row is long, since the build made the first. The seven entries
        // of level 13 are the start check and six more.
        for (const int k : Checks(static_cast<int>(c.kinds.size()) - 1)) kinds.push_back(k);
        for (size_t i = 0; i < kinds.size(); ++i) {
            if (c.kinds[i] == -2) {
                EXPECT_NE(kinds[i], N) << "check " << i;  // some kind
            } else {
                EXPECT_EQ(kinds[i], c.kinds[i]) << "check " << i;
            }
        }
    }
}

TEST_F(PowerUpsTest, TheRandomRuleGivesEveryKindAndOthersTakeTheirOwnLevelsFirst) {
    for (const char* cohort : {"", "MixPowerUp"}) {
        SCOPED_TRACE(*cohort ? cohort : "level 30");
        TearDown();
        SetUp();
        // The plain round needs a level where the kinds are mixed anyway, the cohort round a lower
        // one where the cohort brings the mix.
        BuildAt(*cohort ? 8 : 30, cohort);
        std::set<int> seen;
        // With the default chance of 1 each check should place something. If the three kinds are
        // equally likely, 60 checks miss one of them less than once in a billion runs. An empty
        // check would add N to the set and fail the comparison too.
        for (const int k : Checks(60)) seen.insert(k);
        EXPECT_EQ(seen, (std::set<int>{B, S, C}));
    }
}

TEST_F(PowerUpsTest, APlacedPowerUpLiesBesideTheBatterInTheZoneAndIsCounted) {
    BuildAt(13);  // the start check places the spin
    engine::Object* placed = PowerUps().currentBridgePowerUp.Get();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(Data().PowerUpSpawned, 1);
    const engine::Vector3 p = placed->transform.Position();
    const float x = TheBoy().GetTransform().Position().x;
    // The power-up may lie on either side of him, so the distance is compared without its sign.
    // The small tolerance allows for float rounding at both ends of the range.
    EXPECT_GE(std::abs(p.x - x), PowerUps().spawnDistanceMin - 1e-4f);
    EXPECT_LE(std::abs(p.x - x), PowerUps().spawnDistanceMax + 1e-4f);
    EXPECT_LT(std::abs(p.x), 10.0f) << "between the side borders";
    EXPECT_NEAR(p.y, PowerUps().spawnYPos, 1e-4f);
    EXPECT_NEAR(p.z, CurrentLevel().CurrentPlayPos().z - 2.0f, 1e-4f);
    EXPECT_EQ(placed->transform.Parent(), &CurrentLevel().CurrentPlayZone()->GetObject());
    PowerUpBehavior* behavior = placed->GetComponentInChildren<PowerUpBehavior>();
    ASSERT_NE(behavior, nullptr);
    EXPECT_EQ(behavior->buffCode, S);
    // A free power-up is taken by touch, so its trigger is on; one offered on a bridge has it off.
    EXPECT_TRUE(behavior->IsTriggerEnabled());
}

TEST_F(PowerUpsTest, ASidewaysStepIntoAFreePowerUpTakesIt) {
    // The pick-up works through a trigger, so this test adds the physics system, and does so
    // before the scene is built.
    engine->AddSystem<engine::PhysicsWorld>();
    BuildAt(13);
    Data().BoyCanMove = true;  // no play yet: no ball flies that could take it first
    engine::Object* placed = PowerUps().currentBridgePowerUp.Get();
    ASSERT_NE(placed, nullptr);
    // The reference turns false once the object is destroyed, which is how the walk below knows
    // the power-up was taken. Its x is copied beforehand because the object is gone by the time
    // the distances are checked.
    engine::Ref<engine::Object> ref(placed);
    const float pickUpX = placed->transform.Position().x;
    const float startX = TheBoy().GetTransform().Position().x;
    // The power-up must lie well away from him, or the test could pass without a real walk.
    ASSERT_GT(std::abs(pickUpX - startX), 2.5f);
    const bool right = pickUpX > startX;
    // The limit of 60 * 4 = 240 makes a power-up that is never reached fail the test instead of
    // running on.
    ASSERT_TRUE(engine->RunUntil(
        [&] {
            if (right) TheBoy().MoveRight();
            else TheBoy().MoveLeft();
            return !ref;
        },
        60 * 4));
    // Taken by walking there: not where he stood, but when he (or the bat in his hands, which
    // swings out to the side as he turns with the step) reached it.
    const float takenAt = TheBoy().GetTransform().Position().x;
    // Both bounds are needed. From a start 3 units away the second one would hold before he moved
    // at all, so the first proves that he walked and the second that he came near.
    EXPECT_GT(std::abs(takenAt - startX), 0.5f);
    EXPECT_LT(std::abs(takenAt - pickUpX), 4.2f);
    EXPECT_EQ(Data().PowerUpPicked, 1);
    EXPECT_EQ(Data().powerUpName, GameData::PowerUpNameSuperSpin);
    EXPECT_TRUE(TheBoy().SuperSpinIsOn());
}

TEST_F(PowerUpsTest, ADeathGivesAPowerUpAtTheNextStart) {
    BuildAt(6);
    Core().PlayButton();
    Core().BombBoyHit();
    RunSeconds(2.1f);
    Core().ShowGameOverTabAfterContinue();
    Core().RestartButton();  // the next scene build after the death
    ASSERT_EQ(PowerUps().placedKinds.size(), 1u);
    // At level 6 a first check normally places nothing, as the schedule shows, so the big bat here
    // comes from the death. Placing it also sets the count of empty checks back to 0.
    EXPECT_EQ(PowerUps().placedKinds.front(), B);
    EXPECT_EQ(Data().PowerUpSpawned, 1);
    EXPECT_EQ(PowerUps().powerUpNotSpawnedCount, 0);
}

TEST_F(PowerUpsTest, TheBridgeQueueCyclesAcrossAttemptsAndAnOfferResetsTheFreeCount) {
    const std::vector<std::string> queue = {"clones", "super_spin", "big", "clon_again"};
    // The save starts with 3 bridges without a power-up, so that the reset to 0 by the first offer
    // can be seen.
    WriteSave("\"level\": 8, \"onBoardingPassed\": true, \"bridgesWithoutPowerUp\": 3");
    Build([&](GameManager& g) { g.gameData->powerUpQueue = queue; });
    EXPECT_EQ(Data().NextPowerUpIndex(), 0);
    std::vector<int> offered;
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        for (int bridge = 0; bridge < 2; ++bridge) {
            // Set before each offer, since the count would otherwise already be 0 and its reset
            // would prove nothing.
            PowerUps().powerUpNotSpawnedCount = 3;
            ASSERT_TRUE(PowerUps().SpawnRandPowerUpOnBridge(TheBoy().GetTransform().Position()));
            offered.push_back(PowerUps().offeredKind);
            EXPECT_EQ(PowerUps().powerUpNotSpawnedCount, 0);
            EXPECT_EQ(Data().BridgesWithoutPowerUp(), 0);
            EXPECT_FALSE(PowerUps().currentBridgePowerUp->GetComponentInChildren<PowerUpBehavior>()->IsTriggerEnabled())
                << "an offered power-up is taken by watching only";
            EXPECT_TRUE(PowerUps().currentBridgePowerUpPedestal);
            PowerUps().RemovePowerUp();
        }
        // The index runs on past the end of the queue: 2, 4, then 6 with only four words. The
        // third attempt starts at index 4, which reads the first word again.
        EXPECT_EQ(Data().NextPowerUpIndex(), attempt * 2 + 2);
        Core().RestartButton();
    }
    // "clon", "spin", any other word, then the first again.
    EXPECT_EQ(offered, (std::vector<int>{C, S, B, C, C, S}));
}

TEST_F(PowerUpsTest, NoOfferWhenTheOfferIsSwitchedOff) {
    BuildAt(8);
    // Switched off after the build, so the switch must be read when an offer is asked for. The
    // refusal is a false result with nothing placed.
    Data().powerUpRVenabled = false;
    EXPECT_FALSE(PowerUps().SpawnRandPowerUpOnBridge(engine::Vector3(0.0f, 0.0f, 10.0f)));
    EXPECT_FALSE(PowerUps().currentBridgePowerUp);
}

TEST_F(PowerUpsTest, TheOfferOpensAfterTheCameraTurnsAndHoldsTheBatter) {
    BuildAt(8);
    Core().PlayButton();
    gm->audioManager->StartPlayFootstep();  // the walk over the bridge the offer stops
    const engine::Vector3 at = TheBoy().GetTransform().Position() + engine::Vector3(0.0f, 0.0f, 6.0f);
    ASSERT_TRUE(PowerUps().SpawnRandPowerUpOnBridge(at));
    engine::Object& powerUp = *PowerUps().currentBridgePowerUp;
    // The power-up floats half a unit above its usual height over the bridge point, and its stand
    // sits half a unit below that point.
    EXPECT_NEAR(powerUp.transform.Position().y, at.y + PowerUps().spawnYPos + 0.5f, 1e-4f);
    EXPECT_NEAR(PowerUps().currentBridgePowerUpPedestal->transform.Position().y, at.y - 0.5f, 1e-4f);
    // The looks at 1.6, 1.7 and 2.2 s lie on either side of the two moments, 1.65 s for the camera
    // and 2.15 s for the offer, each 0.05 s away to leave room for frame steps.
    RunSeconds(1.6f);
    EXPECT_FALSE(Camera().bridgePowerUpFlag);
    RunSeconds(0.1f);  // 1.65 s: the camera turns to it
    EXPECT_FALSE(PowerUps().IsPowerUpTabShown());
    RunSeconds(0.5f);  // 2.15 s: the offer
    ASSERT_TRUE(PowerUps().IsPowerUpTabShown());
    EXPECT_TRUE(Camera().bridgePowerUpFlag);
    EXPECT_TRUE(PowerUps().powerUpForRVTab->ActiveSelf());
    EXPECT_FALSE(gm->GetGameInput()->IsConnected());
    EXPECT_EQ(Sounds("StopPlayFootstep"), 1);
    EXPECT_FALSE(gm->audioManager->IsFootstepPlaying());
    // The timer image shows the share of the 3 s that is left. About 0.05 s after opening that is
    // 2.95 / 3, or roughly 0.98.
    EXPECT_NEAR(PowerUps().powerUpForRVTimer->fillAmount, PowerUps().powerUpRVTimeLeft / 3.0f, 1e-4f);
    EXPECT_LT(PowerUps().powerUpRVTimeLeft, 3.0f);
}

TEST_F(PowerUpsTest, EveryWayOutOfTheOfferGivesTheBatterNormalTimeAndControl) {
    enum class Way { Timeout, ForcedWatchSkipped, ForcedWatchGranted, Grant, Skip, Decline, NoAdThenDecline };
    struct Case {
        const char* name;
        Way way;
        bool granted;
    };
    const Case cases[] = {
        {"the countdown runs out", Way::Timeout, false},
        {"watching forced, the ad is skipped", Way::ForcedWatchSkipped, false},
        {"watching forced, the ad is watched", Way::ForcedWatchGranted, true},
        {"watch pressed, the ad is watched", Way::Grant, true},
        {"watch pressed, the ad is skipped", Way::Skip, false},
        {"no, thanks", Way::Decline, false},
        {"no ad to show, then no, thanks", Way::NoAdThenDecline, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        BuildAt(8);
        Core().PlayButton();
        // With this on, the end of the countdown starts the advertisement instead of closing the
        // offer.
        Data().powerUpRVForceWatch = c.way == Way::ForcedWatchSkipped || c.way == Way::ForcedWatchGranted;
        // The advertisement's answer: at once for a skipped forced watch, else when the case says.
        std::function<void(bool)> answer;
        // A skipped forced watch is answered inside the request itself. The other requests keep
        // the callback, so that the test can look at the frozen game before it answers.
        Ads().showRewarded = [&answer, c](const std::string&, std::function<void(bool)> onEnd) {
            if (c.way == Way::ForcedWatchSkipped)
                onEnd(false);
            else
                answer = std::move(onEnd);
        };
        // These references show afterwards whether the two objects still exist; the kind is noted
        // while the offer still stands.
        engine::Ref<engine::Object> powerUp(&OfferShown());
        engine::Ref<engine::Object> pedestal = PowerUps().currentBridgePowerUpPedestal;
        const int kind = PowerUps().offeredKind;
        switch (c.way) {
            case Way::Timeout:
            case Way::ForcedWatchSkipped:
                // The offer opened at about 2.15 s and OfferShown stopped at 2.2 s, so 3 s more
                // reaches 5.2 s, just past the end of the countdown at 5.15 s.
                RunSeconds(3.0f);
                break;
            case Way::ForcedWatchGranted:
                RunSeconds(3.0f);
                EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f) << "time stands still while the ad plays";
                EXPECT_FLOAT_EQ(engine::Time::PhysicsStep(), 0.0f);
                EXPECT_FALSE(Data().BoyCanMove);
                ASSERT_TRUE(answer);
                answer(true);
                break;
            case Way::Grant:
            case Way::Skip:
                PowerUps().watchButton->onClick.Invoke();
                EXPECT_FALSE(PowerUps().IsPowerUpTabShown());
                EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
                EXPECT_FALSE(Data().BoyCanMove);
                EXPECT_EQ(Ads().shownPlacements.back(), "rew_powerup_reward_ad");
                ASSERT_TRUE(answer);
                answer(c.way == Way::Grant);
                break;
            case Way::Decline:
                PowerUps().declineButton->onClick.Invoke();
                break;
            case Way::NoAdThenDecline:
                PowerUps().watchButton->onClick.Invoke();
                Ads().NoAdsToPlayHandler();  // the ad layer's notice: there is nothing to show
                EXPECT_TRUE(PowerUps().IsPowerUpTabShown());
                EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
                // Longer than the 3 s countdown, so a timer still running would have closed the
                // offer by now.
                RunSeconds(4.0f);  // no countdown: the offer waits for the player
                EXPECT_TRUE(PowerUps().IsPowerUpTabShown());
                PowerUps().declineButton->onClick.Invoke();
                break;
        }
        engine->RunFrames(1);
        ExpectControlBack();
        EXPECT_EQ(Data().PowerUpPicked, c.granted ? 1 : 0);
        EXPECT_FALSE(powerUp) << "taken or removed";
        EXPECT_EQ(static_cast<bool>(pedestal), c.granted) << "the stand stays only under a taken power-up";
        if (c.granted) {
            EXPECT_EQ(Data().powerUpName, PowerUpBehavior::NameOf(kind));
        }
        // The footsteps start exactly once, even in the case where the offer closes, comes back
        // and closes again.
        EXPECT_EQ(Sounds("StartPlayFootstep"), 1);
    }
}

// Without the reset the count would stand at 3 after the offer, and the big bat would come at the
// second of the last five checks instead of the fifth.
TEST_F(PowerUpsTest, ABridgeOfferStartsTheBigBatsCountAgain) {
    BuildAt(6);  // the start check: 1 of 5
    EXPECT_EQ(StartCheck(), N);
    EXPECT_EQ(Checks(2), (std::vector<int>{N, N}));  // 3 of 5
    ASSERT_TRUE(PowerUps().SpawnRandPowerUpOnBridge(TheBoy().GetTransform().Position()));
    PowerUps().RemovePowerUp();
    // Counted from 0 again: four empty checks, then the big bat.
    EXPECT_EQ(Checks(5), (std::vector<int>{N, N, N, N, B}));
}
