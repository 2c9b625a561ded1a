// End to end in the real game scene with the shipped content, driven only through the engine's
// pointer: a tap on the play control, then a finger held on the screen that steps the batter so
// his bat meets the incoming balls. The finger is steered from where the balls are each frame (a
// fixed script cannot meet balls that are aimed at random); nothing moves the batter or calls the
// flow directly. Returned balls sink the targets, the zones clear, the batter walks on and the
// level ends; the saved progress shows it. A lost attempt is tapped past (continue offer, try
// again, play) as a player would, so an unlucky burst of balls does not end the check.
#include <fstream>
#include <algorithm>
#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/balls/Ball.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/MainUI.h"
#include "tests/game/flow/FlowTestScene.h"
#include "tests/support/PlayerTap.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class PlayByPointerTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine::InputControl::Reset();
        engine::InputControl::SetScreenSize({kWidth, kHeight});
        // The systems of the app that play needs: physics and the interface.
        engine->AddSystem<engine::PhysicsWorld>();
        engine->AddSystem<engine::UiSystem>();
    }
    void TearDown() override {
        engine::InputControl::Reset();
        FlowTest::TearDown();
    }

    // The saved record as the file holds it.
    nlohmann::json SavedRecord() const {
        std::ifstream in(dir.Path() / "data" / "USER_DATA.json");
        return nlohmann::json::parse(in, nullptr, false);
    }

    // The play control, tapped where a player's finger would land on it.
    void TapPlay() {
        MainUI* main = gm->mainUI.Get();
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(main->playButton);
        EXPECT_TRUE(test_support::TapAt(*engine, test_support::CentreOf(*main->playButton)));
    }

    // The incoming ball nearest to the bat: not hit yet, in play, still in front of the batter.
    const Ball* IncomingBall(float batZ) {
        const Ball* best = nullptr;
        float bestZ = 1e9f;
        for (const auto* pool : {&Spawner().balls, &Spawner().bombs, &Spawner().coinBalls})
            for (const auto& r : *pool) {
                if (!r || !r->ActiveInHierarchy()) continue;
                const Ball* ball = r->GetComponent<Ball>();
                const engine::Rigidbody* rb = ball ? ball->RigidBody() : nullptr;
                if (!rb || ball->wasHitted || rb->Velocity().z >= 0.0f) continue;
                const float z = rb->Position().z;
                if (z < batZ - 0.5f || z >= bestZ) continue;
                best = ball;
                bestZ = z;
            }
        return best;
    }

    // One frame of the finger. While the batter plays, the finger rests on a press point and is
    // pushed past the dead zone to the side the bat must go to meet the nearest ball where it
    // will cross the bat's depth; back on the press point he stands. Off play it is lifted.
    void FingerFrame() {
        engine::InputControl::BeginFrame();
        GameData& data = Data();
        const bool play = data.boyIsPlaying && data.BoyCanMove && gm->gameInput && gm->gameInput->IsConnected();
        if (!play) {
            if (fingerDown_) engine::InputControl::PointerUp(fingerAt_);
            fingerDown_ = false;
            engine->RunFrames(1);
            return;
        }
        const Vector2 press(kWidth * 0.5f, kHeight * 0.7f);
        if (!fingerDown_) {
            fingerAt_ = press;
            engine::InputControl::PointerDown(fingerAt_);
            fingerDown_ = true;
            engine->RunFrames(1);
            return;
        }
        float side = 0.0f;
        Boy& boy = TheBoy();
        const engine::Rigidbody* bat = boy.bit.Get();
        if (bat) {
            Vector3 batAt = bat->Position();
            // The bat hangs in front of him on its springs; until its body has moved with him
            // for the first time it still reports where it was built, so he is the reference.
            const Vector3 boyAt = boy.GetTransform().Position();
            if (std::abs(batAt.x - boyAt.x) > kBatReach) batAt.x = boyAt.x;
            if (const Ball* ball = IncomingBall(batAt.z)) {
                const Vector3 p = ball->RigidBody()->Position();
                const Vector3 v = ball->RigidBody()->Velocity();
                // Where it crosses the bat's depth, never chased further than the field is wide.
                const float crossX = std::clamp(p.x + v.x * (batAt.z - p.z) / std::min(v.z, -1.0f),
                                                boyAt.x - kChaseWidth, boyAt.x + kChaseWidth);
                const float gap = crossX - batAt.x;
                if (gap > kAimTolerance) side = 1.0f;
                if (gap < -kAimTolerance) side = -1.0f;
            }
        }
        const float push = 1.5f * data.InpurMinFingerDistanceToMove();
        fingerAt_ = press + Vector2(side * push, 0.0f);
        engine::InputControl::PointerMove(fingerAt_);
        engine->RunFrames(1);
    }

    // A control on the screen right now.
    static bool Shown(const engine::Ref<engine::Button>& button) {
        return button && button->GetObject().ActiveInHierarchy();
    }

    // After a lost attempt the player taps on as a person would: past the continue offer, try
    // again, and play from the main screen. True when a control was tapped.
    bool TapOnAfterALoss() {
        GameOverUI* over = gm->gameOverUI.Get();
        MainUI* main = gm->mainUI.Get();
        if (over && Shown(over->skipButton)) return test_support::TapAt(*engine, test_support::CentreOf(*over->skipButton));
        if (over && Shown(over->restartButton))
            return test_support::TapAt(*engine, test_support::CentreOf(*over->restartButton));
        if (main && main->IsActive() && Shown(main->playButton) && !Data().boyIsPlaying)
            return test_support::TapAt(*engine, test_support::CentreOf(*main->playButton));
        return false;
    }

    // Plays with the finger until `done` or the frame limit; false at the limit.
    bool PlayUntil(const std::function<bool()>& done, int frames) {
        for (int f = 0; f < frames; ++f) {
            if (done()) return true;
            if (!Data().boyIsAlive && f % 30 == 0 && TapOnAfterALoss()) {
                ++retries_;
                continue;
            }
            FingerFrame();
        }
        return done();
    }

    static constexpr float kWidth = 1080.0f;
    static constexpr float kHeight = 1920.0f;
    static constexpr float kAimTolerance = 0.35f;  // world units between the bat and the ball's path
    static constexpr float kBatReach = 2.5f;       // world units the bat can be beside him
    static constexpr float kChaseWidth = 6.0f;     // world units he steps towards a ball at most
    bool fingerDown_ = false;
    int retries_ = 0;  // controls tapped after lost attempts
    Vector2 fingerAt_{0.0f, 0.0f};
};

TEST_F(PlayByPointerTest, ReturnedBallsClearTheZonesAndPassTheLevel) {
    WriteReturningPlayer(3);
    Build();
    Data().DEBUG_showAds = false;
    engine->RunFrames(5);
    TapPlay();
    ASSERT_TRUE(Data().boyIsPlaying);
    ASSERT_GE(CurrentLevel().GetZonesCount(), 2);
    // A lost attempt rebuilds the level: it is looked up afresh every time.
    auto zoneReached = [&](int zone) {
        const Level* level = Data().CurrentLevel.Get();
        return level && level->realCurrentZone >= zone && Data().boyIsPlaying;
    };
    auto state = [&] {
        const Level* level = Data().CurrentLevel.Get();
        return "returns " + std::to_string(Data().HitCount) + ", zone " +
               std::to_string(level ? level->currentZone : -1) + ", attempts lost " +
               std::to_string(Data().DiedTimes());
    };

    // The first zone: its targets go down under returned balls, the batter walks to the next.
    ASSERT_TRUE(PlayUntil([&] { return zoneReached(1); }, 60 * 240)) << state();
    EXPECT_GE(Data().HitCount, 1);
    EXPECT_GE(CurrentLevel().zoneBallsHitted[0], CurrentLevel().zoneNeedBallsToHit[0]);

    // Every zone, then the level's end.
    ASSERT_TRUE(PlayUntil([&] { return Data().Level() > 3; }, 60 * 300)) << state();
    EXPECT_EQ(UI().UIState, GameUI::LevelPassedUIState);
    EXPECT_EQ(SavedRecord().value("level", 0), 4);
}

TEST_F(PlayByPointerTest, FromAFreshDataFolderTheOnboardingEndsAfterItsReturns) {
    Build();
    ASSERT_TRUE(Data().isOnBoardingLevel);
    ASSERT_FALSE(Data().OnBoardingPassed());
    Data().DEBUG_showAds = false;
    const float goal = Data().needBallsToPass;
    ASSERT_GT(goal, 0.0f);
    engine->RunFrames(5);
    // The onboarding level starts by itself at launch; a tap on the play control otherwise.
    if (!Data().boyIsPlaying) TapPlay();
    ASSERT_TRUE(Data().boyIsPlaying);

    ASSERT_TRUE(PlayUntil([&] { return Data().OnBoardingPassed(); }, 60 * 180))
        << "returns " << Data().hittedBallsInOnboarding << " of " << goal;
    EXPECT_GE(Data().HitCount, static_cast<int>(goal));
    EXPECT_EQ(SavedRecord().value("onBoardingPassed", false), true);
    EXPECT_EQ(UI().UIState, GameUI::LevelPassedUIState);
}

}  // namespace
