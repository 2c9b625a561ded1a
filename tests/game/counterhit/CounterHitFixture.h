#pragma once
// The real game scene with a test batter and balls placed by hand beside him, for the counter-hit
// watch, the two swings, the flick and the tutorial.
#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/balls/Ball.h"
#include "game/ui/CounterHitExplainControlUI.h"
#include "game/ui/FeverUI.h"
#include "game/ui/GameUI.h"
#include "tests/game/batter/BatterFixture.h"

namespace counterhit_test {

using engine::Vector3;

class CounterHitTest : public batter_test::BatterTest {
protected:
    void SetUp() override {
        BatterTest::SetUp();
        Data().BoyCanMove = true;
        Data().boyIsPlaying = true;
        Data().CounterHitIsEnabled = true;
        Data().isOnBoardingLevel = false;
        UseRecordWatch();
    }

    // The record's watch (the rules under test); content tunes it to where balls pass.
    void UseRecordWatch() {
        Data().distanceForCounterHit = 1.0f;
        Data().distanceXMinForCounterHit = 0.5f;
        Data().distanceXMaxForCounterHit = 0.5f;
        Data().distanceSuperBitMultForCounterHit = 3.0f;
        Data().distanceYMaxForCounterHit = 2.0f;
        Data().boyCounterHitRotationSpeed = 800.0f;
    }

    // A ball of the game's template placed at the batter's position plus `offset`, not launched
    // (no frame runs it): the watch is driven by CounterHitCheck.
    Ball& BallAt(const Vector3& offset) {
        engine::Object& o = engine::Instantiate(Data().ballTemplate, TheBoy().GetTransform().Position() + offset);
        Ball* ball = o.GetComponent<Ball>();
        EXPECT_NE(ball, nullptr);
        return *ball;
    }

    // Turns the batter to a yaw in small steps from `fromYaw`, as turning does (quaternion signs
    // continuous), asking the turned-right test on the way like the watch does every frame.
    void TurnTo(Boy& boy, float fromYaw, float toYaw) {
        boy.GetTransform().SetRotation(engine::AngleAxis(fromYaw, engine::axis::up));
        boy.IsTurnedRight();
        const int steps = 30;
        for (int i = 1; i <= steps; ++i) {
            const float yaw = fromYaw + (toYaw - fromYaw) * static_cast<float>(i) / steps;
            boy.GetTransform().SetRotation(engine::AngleAxis(yaw, engine::axis::up));
            boy.IsTurnedRight();
        }
    }

    // The flow's side of the explanation, as recorded: the one place tests read it.
    bool FlowHid() const {
        const auto& calls = gm->GetGameCore()->laterCalls;
        return std::find(calls.begin(), calls.end(), "HideCounterHitOnboarding") != calls.end() ||
               !gm->GetGameData()->CounterHitOnboardingShown;
    }
    int Wooshes() const { return AudioCount("PlayWoosh"); }
    // The fever bar's fill as shown: the one place tests read the overlay.
    float FeverBarFill() { return UI().FeverUI() ? UI().FeverUI()->Progress() : -1.0f; }
};

}  // namespace counterhit_test
