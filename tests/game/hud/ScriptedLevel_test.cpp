// A scripted level in the real game scene with recording sound and haptics: the sound and pulse
// of each event, the sound switch, and what ClearScene leaves behind (no fever bar after a bomb
// death, no footsteps or whooshes after a rebuilt scene).
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "game/batter/Boy.h"
#include "tests/game/hud/HudTestScene.h"

namespace {

using engine::HapticKind;
using engine::Vector3;

class ScriptedLevelTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        BuildWithZones(3, 2);  // a ship level of two zones
        Start();
        Data().maxEnergyCounter = 3;
        Forget();
    }
    const Vector3 at{0.0f, 1.0f, 12.0f};
};

TEST_F(ScriptedLevelTest, EachEventHasItsSoundAndPulse) {
    struct Event {
        const char* what;
        std::function<void()> act;
        std::vector<std::pair<std::string, int>> clips;
        std::vector<std::pair<HapticKind, size_t>> pulses;
    };
    const std::vector<Event> events{
        {"a plain hit", [&] { Core().NotPerfectHit(at); }, {{"bit_hit_", 1}}, {{HapticKind::LightImpact, 1}}},
        {"a perfect hit", [&] { Core().PerfectHit(at); }, {{"bit_hit_", 1}, {"perfect_", 1}},
         {{HapticKind::MediumImpact, 1}, {HapticKind::LightImpact, 1}}},
        {"the hit that starts fever", [&] { Core().NotPerfectHit(at); }, {{"bit_hit_", 1}}, {}},
        {"a hit in fever", [&] { Core().NotPerfectHit(at); }, {{"bit_hit_", 1}, {"perfect_", 0}},
         {{HapticKind::MediumImpact, 1}, {HapticKind::LightImpact, 0}}},
        {"a ball on the batter in fever", [&] { Core().BoyHit(); }, {{"male_hurt_", 1}, {"bit_hit_", 1}},
         {{HapticKind::Warning, 1}}},
        {"a target goes down", [&] { gm->vibrationManager->VibrateShipBroke(); }, {}, {{HapticKind::HeavyImpact, 1}}},
    };
    for (const Event& e : events) {
        SCOPED_TRACE(e.what);
        Forget();
        e.act();
        for (const auto& [prefix, n] : e.clips) EXPECT_EQ(Played(prefix), n) << prefix;
        for (const auto& [kind, n] : e.pulses) EXPECT_EQ(Pulses(kind), n) << engine::HapticKindName(kind);
    }
    EXPECT_TRUE(Data().FeverMode);
}

TEST_F(ScriptedLevelTest, ZonesTheBridgeAndTheLevelPassedSoundAndPulse) {
    ClearCurrentZone();
    // The next ship zone rises with its sound; the bridge drops into place; the walk has steps.
    EXPECT_GE(Played("stage_raise"), 1);
    ASSERT_TRUE(CrossBridge());
    EXPECT_GE(Played("bridge_fall"), 1);
    EXPECT_GE(Played("footstep_1"), 1);
    EXPECT_FALSE(gm->audioManager->IsFootstepPlaying());  // the walk is over
    Forget();
    ClearCurrentZone();
    ASSERT_TRUE(engine->RunUntil([&] { return UI().UIState == GameUI::LevelPassedUIState; }, 60 * 3));
    // The flow's success pulse at once, the level-passed sound 0.4 s later with the second.
    EXPECT_EQ(Pulses(HapticKind::Success), 1u);
    EXPECT_EQ(Played("level_passed_"), 0);
    RunSeconds(0.5f);
    EXPECT_EQ(Pulses(HapticKind::Success), 2u);
    EXPECT_EQ(Played("level_passed_2"), 1);
    EXPECT_EQ(Played("level_passed_1"), 1);
}

TEST_F(ScriptedLevelTest, WithSoundOffTheLevelIsSilentAndPassesWithOneSuccessPulse) {
    Data().SetSound(false);
    Core().NotPerfectHit(at);
    Core().PerfectHit(at);
    PassLevel();
    RunSeconds(0.6f);
    EXPECT_TRUE(gm->audioManager->played.empty());
    EXPECT_FALSE(gm->audioManager->IsFootstepPlaying());
    EXPECT_EQ(Pulses(HapticKind::Success), 1u);  // the flow's; the silent sound carries none
    EXPECT_GE(Pulses(HapticKind::LightImpact), 1u);  // vibration is still on
}

TEST_F(ScriptedLevelTest, ABombEndsTheAttemptWithItsSoundsAndTheFailurePulse) {
    Core().BombBoyHit();
    EXPECT_EQ(Played("male_hurt_"), 1);
    EXPECT_EQ(Played("bomb_explosion"), 1);
    EXPECT_EQ(Pulses(HapticKind::Warning), 1u);
    EXPECT_EQ(Pulses(HapticKind::Failure), 1u);  // game over
    EXPECT_FALSE(Data().boyIsAlive);
}

TEST_F(ScriptedLevelTest, ABombDeathLeavesNoFeverBarOnTheMainScreen) {
    Core().NotPerfectHit(at);
    Core().NotPerfectHit(at);
    ASSERT_TRUE(Fever().TabIsActive());
    ASSERT_FALSE(Data().FeverMode);
    gm->adManager->lastChanceLoaded = false;  // no continue offer: the death leads to the end screen
    Core().BombBoyHit();  // the bomb ends the attempt without stopping the streak's bar
    RunSeconds(2.1f);
    ASSERT_EQ(UI().UIState, GameUI::GameOverUIState);
    Core().RestartButton();
    ASSERT_EQ(UI().UIState, GameUI::MainUIState);
    EXPECT_FALSE(Fever().TabIsActive());
    RunSeconds(0.5f);
    EXPECT_FALSE(Fever().IsVisible());
    // The next attempt starts with an empty bar.
    Start();
    EXPECT_FALSE(Fever().IsVisible());
}

TEST_F(ScriptedLevelTest, ARebuiltSceneStopsTheFootstepAndWhooshLoops) {
    gm->audioManager->StartPlayFootstep();
    gm->audioManager->StartPlayWoosh();
    RunSeconds(0.5f);
    ASSERT_TRUE(gm->audioManager->IsFootstepPlaying());
    Core().DEBUG_ResetLevel();  // what the debug console's close does
    EXPECT_FALSE(gm->audioManager->IsFootstepPlaying());
    EXPECT_FALSE(gm->audioManager->IsWooshPlaying());
    Forget();
    RunSeconds(2.0f);
    EXPECT_EQ(Played("footstep_"), 0);
    EXPECT_EQ(Played("woosh_"), 0);
}

TEST_F(ScriptedLevelTest, TwoFootstepStartsLeaveOneLoopStartingWithTheFirstStep) {
    gm->audioManager->StartPlayFootstep();
    gm->audioManager->StartPlayFootstep();
    ASSERT_EQ(gm->audioManager->played.size(), 2u);
    EXPECT_EQ(gm->audioManager->played[1].clip, "footstep_1");
    RunSeconds(0.45f);
    EXPECT_EQ(Played("footstep_2"), 1);  // one loop: one second step, not two
}

}  // namespace
