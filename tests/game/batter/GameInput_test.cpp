// The drag as a finger makes it: pointer events frame by frame through the engine, the steps read
// from where the batter stands after each frame.
#include <string>
#include <vector>

#include "game/ui/GameUI.h"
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

using GameInputButtonsTest = BatterTest;

TEST_F(GameInputButtonsTest, ThePlayControlDoesNothingWhileTheSettingsPanelIsOpen) {
    GameInput& input = *gm->gameInput;
    ASSERT_FALSE(Data().boyIsPlaying);
    UI().ToggleSettings();
    ASSERT_TRUE(UI().IsSettingsOpened());
    input.PlayButtonPressed();
    EXPECT_FALSE(Data().boyIsPlaying);
    UI().ToggleSettings();
    input.PlayButtonPressed();
    EXPECT_TRUE(Data().boyIsPlaying);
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

TEST_F(GameInputTest, TheDragonChoiceHandlersSetTheRejectionFlag) {
    Input().SkipDragonLevelPressed();
    EXPECT_TRUE(Data().dragonLevelRejected);
    Input().PlayDragonLevelPressed();
    EXPECT_FALSE(Data().dragonLevelRejected);
}

}  // namespace
}  // namespace batter_test
