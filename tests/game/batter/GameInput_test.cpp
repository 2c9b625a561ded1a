// The drag as a finger makes it: pointer events frame by frame through the engine, the steps read
// from where the batter stands after each frame.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/UiSystem.h"
#include "game/ads/AdManager.h"
#include "game/flow/GameManager.h"
#include "game/kit/QuilloKitConfig.h"
#include "game/ui/GameUI.h"
#include "game/ui/MainUI.h"
#include "tests/support/PlayerTap.h"
#include "tests/game/batter/BatterFixture.h"

namespace batter_test {
namespace {

// One frame of the finger: press at x, move to x, hold still, or lift.
struct Finger {
    enum Kind { Press, Move, Hold, Lift } kind;
    float x = 0.0f;
};
Finger Press(float x) { return {Finger::Press, x}; }
Finger Move(float x) { return {Finger::Move, x}; }
Finger Hold() { return {Finger::Hold, 0.0f}; }

class GameInputTest : public BatterTest {
protected:
    void SetUp() override {
        BatterTest::SetUp();
        Data().inputMinFingerDistanceToMove = kDeadZone;
        Core().PlayButton();  // the attempt runs: control connected, the batter may move
        engine->RunFrames(1);
        ASSERT_TRUE(Input().IsConnected());
        ASSERT_TRUE(Data().BoyCanMove);
    }

    GameInput& Input() { return *gm->gameInput; }

    // Runs one frame per finger event and writes what the batter did in it: R, L or '.'.
    std::string Drag(const std::vector<Finger>& path) {
        std::string steps;
        for (const Finger& f : path) {
            engine::InputControl::BeginFrame();
            const engine::Vector2 at(f.x, 480.0f);
            if (f.kind == Finger::Press) engine::InputControl::PointerDown(at);
            if (f.kind == Finger::Move) engine::InputControl::PointerMove(at);
            if (f.kind == Finger::Lift) engine::InputControl::PointerUp(at);
            const float before = TheBoy().GetTransform().Position().x;
            engine->RunFrames(1);
            const float moved = TheBoy().GetTransform().Position().x - before;
            steps += moved > 1e-5f ? 'R' : moved < -1e-5f ? 'L' : '.';
        }
        return steps;
    }

    static constexpr float kDeadZone = 20.0f;  // pixels, the worked examples' D
};

struct DragCase {
    const char* name;
    bool onBridge;
    std::vector<Finger> path;
    const char* steps;
};

TEST_F(GameInputTest, FingerPathsStepTheBatterByTheTrailingDeadZone) {
    const float D = kDeadZone;
    const std::vector<DragCase> cases = {
        // 19 px never leave the dead zone.
        {"shorter than the dead zone", false, {Press(100), Move(100 + D - 1), Hold(), Hold()}, "...."},
        // Exactly D steps right; the anchor goes to 120 - 30 = 90, so a still finger keeps stepping.
        {"exactly the dead zone, then holding still", false, {Press(100), Move(100 + D), Hold(), Hold()}, ".RRR"},
        // Back by 0.6 D = 12 to 108: gap to the anchor 90 is 18 < 20, he stops.
        {"back by 0.6 dead zones", false, {Press(100), Move(120), Move(120 - 0.6f * D), Hold()}, ".R.."},
        // Back by 2.6 D = 52 to 68: 22 left of the anchor 90, a step left; anchor 98, he keeps going.
        {"back by 2.6 dead zones", false, {Press(100), Move(120), Move(120 - 2.6f * D), Hold()}, ".RLL"},
        // A step right at x = 20 puts the anchor at -10; the gap is measured as |20| - |-10| = 10, not 30.
        {"absolute x near the left edge", false, {Press(0), Move(D), Hold(), Hold()}, ".R.."},
        // On the bridge the anchor becomes slerp(120, 100, 0.75), about 105: 15 px, no further step.
        {"bridge control (last: the walk goes on)", true, {Press(100), Move(120), Hold(), Hold()}, ".R.."},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        TheBoy().GetTransform().SetPosition(Vector3(0.0f, 0.0f, TheBoy().GetTransform().Position().z));
        if (c.onBridge) TheBoy().MoveToNextZone(TheBoy().GetTransform().Position() + Vector3(0.0f, 0.0f, 30.0f));
        ASSERT_EQ(TheBoy().IsMovingToNextZone(), c.onBridge);
        EXPECT_EQ(Drag(c.path), c.steps);
        Drag({{Finger::Lift, 0.0f}});
        EXPECT_FALSE(Input().IsControlling());
    }
}

TEST_F(GameInputTest, ANormalStepPutsTheAnchorOneAndAHalfDeadZonesBehindTheFinger) {
    Drag({Press(200), Move(200 + kDeadZone)});
    EXPECT_FLOAT_EQ(Input().fingerStartPosition.x, 200 + kDeadZone - 1.5f * kDeadZone);
    Drag({Move(100)});  // far left of the anchor: a step left, the anchor goes right of the finger
    EXPECT_FLOAT_EQ(Input().fingerStartPosition.x, 100 + 1.5f * kDeadZone);
    EXPECT_FLOAT_EQ(Input().fingerOldPosition.x, 200 + kDeadZone);
}

TEST_F(GameInputTest, APressWhileDisconnectedIsIgnoredAndADisconnectEndsADrag) {
    Input().DisconnectController();
    EXPECT_EQ(Drag({Press(100), Move(160), Hold()}), "...");
    EXPECT_FALSE(Input().IsControlling());
    // Connecting while that finger stays down does not adopt it: a drag needs a new press.
    Input().ConnectController();
    EXPECT_EQ(Drag({Move(220), Hold()}), "..");
    Drag({{Finger::Lift, 220.0f}});

    EXPECT_EQ(Drag({Press(100), Move(120)}), ".R");
    ASSERT_TRUE(Input().IsControlling());
    Input().DisconnectController();
    EXPECT_FALSE(Input().IsControlling());
    EXPECT_EQ(Drag({Hold(), Move(200)}), "..");
}

TEST_F(GameInputTest, TheDisconnectRepeatsEveryFifthOfASecondUntilConnected) {
    Input().DisconnectController();
    Input().canControl = true;  // as the power-up offer does while its tab is up
    RunSeconds(0.25f);
    EXPECT_FALSE(Input().IsConnected());
    Input().canControl = true;
    RunSeconds(0.25f);
    EXPECT_FALSE(Input().IsConnected());
    Input().ConnectController();
    RunSeconds(0.5f);
    EXPECT_TRUE(Input().IsConnected());
}

TEST_F(GameInputTest, WhileTheBatterMayNotMoveAHeldFingerDoesNothingAndTheAnchorStays) {
    Data().BoyCanMove = false;
    EXPECT_EQ(Drag({Press(100), Move(140), Hold()}), "...");
    EXPECT_FLOAT_EQ(Input().fingerStartPosition.x, 100.0f);
    Data().BoyCanMove = true;
    // The anchor never moved, so the finger 40 px right of it steps him at once.
    EXPECT_EQ(Drag({Hold()}), "R");
}

// The whole road through the interface: the real play control, then a drag over the scene.
class PlayerDragTest : public BatterTest {
protected:
    void SetUp() override {
        engine::InputControl::Reset();
        BatterTest::SetUp();
        engine->AddSystem<engine::UiSystem>();
        Data().inputMinFingerDistanceToMove = 8.0f;  // the shipped dead zone
        engine->RunFrames(1);
    }
    void Frame(Finger::Kind kind, float x) {
        engine::InputControl::BeginFrame();
        if (kind == Finger::Press) engine::InputControl::PointerDown({x, 300.0f});
        if (kind == Finger::Move) engine::InputControl::PointerMove({x, 300.0f});
        if (kind == Finger::Lift) engine::InputControl::PointerUp({x, 300.0f});
        engine->RunFrames(1);
    }
};

TEST_F(PlayerDragTest, APlayerTapsPlayThenDragsTheBatterAcrossAndOverTheBridge) {
    ASSERT_TRUE(test_support::TapAt(*engine, test_support::CentreOf(*gm->mainUI->playButton)));
    ASSERT_TRUE(Data().boyIsPlaying);
    const float x0 = TheBoy().GetTransform().Position().x;
    Frame(Finger::Press, 270.0f);
    for (int i = 1; i <= 10; ++i) Frame(Finger::Move, 270.0f + 4.0f * static_cast<float>(i));
    Frame(Finger::Lift, 310.0f);
    // 8 px of dead zone: the batter stepped on the frames past it and turned right.
    EXPECT_GT(TheBoy().GetTransform().Position().x, x0 + 0.5f);
    EXPECT_GT(TheBoy().GetTransform().Rotation().y, 0.2f);

    // The zone is cleared; on the bridge a still finger soon stops him, as the anchor catches up
    // (20 px from the anchor: gaps 20, 15, 11.25, 8.4, then 6.3 below the 8 px dead zone).
    ClearCurrentZone();
    ASSERT_TRUE(engine->RunUntil([&] { return TheBoy().IsMovingToNextZone(); }, 60 * 5));
    const float onBridge = TheBoy().GetTransform().Position().x;
    Frame(Finger::Press, 270.0f);
    Frame(Finger::Move, 290.0f);
    for (int i = 0; i < 5; ++i) Frame(Finger::Hold, 0.0f);
    const float stopped = TheBoy().GetTransform().Position().x;
    for (int i = 0; i < 5; ++i) Frame(Finger::Hold, 0.0f);
    Frame(Finger::Lift, 290.0f);
    EXPECT_NEAR(stopped - onBridge, 4 * 6.0f * 0.02f * Data().bridgeSideSpeedModifier, 1e-4f);
    EXPECT_FLOAT_EQ(TheBoy().GetTransform().Position().x, stopped);
    ASSERT_TRUE(CrossBridge());
    EXPECT_FALSE(TheBoy().IsMovingToNextZone());
}

TEST_F(GameInputTest, TheSettingsHandlersReachTheFlow) {
    const bool sound = Data().Sound();
    const bool vibration = Data().Vibration();
    Input().SoundButtonPressed();
    Input().VibrationButtonPressed();
    EXPECT_NE(Data().Sound(), sound);
    EXPECT_NE(Data().Vibration(), vibration);
    const bool open = UI().IsSettingsOpened();
    Input().SettingsButtonPressed();
    EXPECT_NE(UI().IsSettingsOpened(), open);
}

TEST_F(GameInputTest, TheDragonChoiceHandlersSetTheRejectionFlagAndTheWatchAsksForTheBossRewardAd) {
    Input().SkipDragonLevelPressed();
    EXPECT_TRUE(Data().dragonLevelRejected);
    AdManager& ads = *GameManager::instance()->adManager;
    std::vector<std::string> asked;
    ads.showRewarded = [&asked](const std::string& placement, std::function<void(bool)> onEnd) {
        asked.push_back(placement);
        onEnd(false);
    };
    Input().PlayDragonLevelPressed();
    EXPECT_FALSE(Data().dragonLevelRejected);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], QuilloKitSpace::QuilloKitConfig::Rew_bossFightPlacement);
}

}  // namespace
}  // namespace batter_test
