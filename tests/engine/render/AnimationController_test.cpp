/*
 * Runs an animation state machine on an object and checks the states it enters and the poses it
 * writes to that object and its children. A controller is filled either from a JSON description or
 * by adding states and transitions in code, and parameters then steer it while the engine runs
 * frames of 0.1 s. The frame in which a transition fires shows the new state at time 0, and each
 * later frame adds 0.1 s times the state's speed; the expected numbers depend on that order.
 */
#include "engine/render/AnimationController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// A chest: a lid child that swings open on a trigger and closes when a bool goes false.
const char* kChest = R"({
  "parameters": [{"name": "Open", "type": "trigger"}, {"name": "Shown", "type": "bool", "default": true}],
  "defaultState": "Closed",
  "states": [
    {"name": "Closed", "clip": {"tracks": [{"path": "Lid", "property": "rotation", "keys": [{"t": 0, "v": [0, 0, 0]}]}]}},
    {"name": "Opening", "clip": {"length": 1, "interpolation": "linear", "tracks": [
        {"path": "Lid", "property": "rotation", "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [-90, 0, 0]}]},
        {"path": "Lid/Gem", "property": "position", "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [0, 2, 0]}]}]}},
    {"name": "Hidden", "clip": {"tracks": [{"property": "scale", "keys": [{"t": 0, "v": [0, 0, 0]}]}]}},
    {"name": "Bob", "speed": 2, "clip": {"length": 1, "loop": true, "interpolation": "smooth", "tracks": [
        {"property": "position", "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 0.5, "v": [0, 1, 0]}, {"t": 1, "v": [0, 0, 0]}]}]}}
  ],
  "transitions": [
    {"from": "Closed", "to": "Opening", "conditions": [{"trigger": "Open"}]},
    {"from": "*", "to": "Hidden", "conditions": [{"bool": "Shown", "value": false}]},
    {"from": "Hidden", "to": "Bob", "conditions": [{"bool": "Shown"}]}
  ]
})";

// Builds Chest, Lid and Gem as a chain whose names match the track paths "Lid" and "Lid/Gem".
// Paths are relative to the object that holds the controller, and a track without a path moves
// that object itself. Renaming a child here would leave its tracks without a target.
class AnimationControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Some tests provoke warnings on purpose. The switch is shared by the process, so TearDown
        // turns it back on.
        Log::SetStderrEnabled(false);
        chest = &engine.ActiveScene().CreateObject("Chest");
        lid = &engine.ActiveScene().CreateObject("Lid", chest);
        gem = &engine.ActiveScene().CreateObject("Gem", lid);
        controller = &chest->AddComponent<AnimationController>();
        std::string error;
        ASSERT_TRUE(controller->Load(nlohmann::json::parse(kChest), error)) << error;
    }
    void TearDown() override { Log::SetStderrEnabled(true); }

    // The 0.1 is the frame length in seconds on which the timing sums rely. The pointers below
    // only borrow objects that live in this engine's scene.
    Engine engine{EngineOptions{true, 0.1f, 8}};
    Object* chest = nullptr;
    Object* lid = nullptr;
    Object* gem = nullptr;
    AnimationController* controller = nullptr;
};

TEST_F(AnimationControllerTest, TriggerStartsTheOpeningAndMovesTheChildren) {
    engine.RunFrames(3);
    EXPECT_EQ(controller->CurrentState(), "Closed");
    controller->SetTrigger("Open");
    EXPECT_TRUE(controller->IsTriggerSet("Open"));
    engine.RunFrames(1);  // the transition fires, the new state starts at time 0
    EXPECT_EQ(controller->CurrentState(), "Opening");
    EXPECT_FALSE(controller->IsTriggerSet("Open")) << "a trigger is used up by its transition";
    // Five frames reach 0.5 s, half of the linear one-second clip. The gem is halfway from 0 to 2,
    // and the lid is at -45 degrees, which reads back as 315.
    engine.RunFrames(5);
    EXPECT_NEAR(controller->StateTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(gem->transform.LocalPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(lid->transform.LocalEulerAngles().x, 315.0f, 1e-2f) << "half of -90, read back in [0, 360)";
    // Time is now 1.5 s, past the clip's length, so the last keys apply: y 2 and -90 degrees, read
    // back as 270.
    engine.RunFrames(10);  // a non-looping clip holds its last pose
    EXPECT_NEAR(gem->transform.LocalPosition().y, 2.0f, 1e-4f);
    EXPECT_NEAR(lid->transform.LocalEulerAngles().x, 270.0f, 1e-2f);
}

TEST_F(AnimationControllerTest, BoolsDriveTransitionsFromAnyState) {
    EXPECT_TRUE(controller->GetBool("Shown")) << "declared default";
    controller->SetBool("Shown", false);
    engine.RunFrames(1);
    EXPECT_EQ(controller->CurrentState(), "Hidden");
    // The new state's pose is written in the same frame as the transition, so the chest does not
    // stay visible for one frame more.
    EXPECT_EQ(chest->transform.LocalScale(), Vector3(0.0f));
    // "Shown" is still false, so the any-state condition holds on every frame. If it fired again,
    // the time would keep returning to 0 instead of reaching about 0.3 s.
    engine.RunFrames(3);
    EXPECT_EQ(controller->CurrentState(), "Hidden") << "an any-state transition does not restart its own target";
    EXPECT_GT(controller->StateTime(), 0.25f);
    controller->SetBool("Shown", true);
    // The condition from Hidden to Bob gives no value, which means the bool has to be true.
    engine.RunFrames(1);
    EXPECT_EQ(controller->CurrentState(), "Bob");
    // Speed 2 on a smooth 1 s loop: two frames of 0.1 s play 0.4 s of the clip.
    engine.RunFrames(2);
    EXPECT_NEAR(controller->StateTime(), 0.4f, 1e-4f);
    // Repeats the easing expected between two keys of a "smooth" clip: it maps 0 to 0 and 1 to 1
    // and is flat at both ends.
    auto smooth = [](float t) { return t * t * (3.0f - 2.0f * t); };
    engine.RunFrames(1);  // 0.6 s: on the way down from the top key (0.5 s, y 1) to the last (1 s, y 0)
    // The time is 0.1 s into a 0.5 s segment, a fraction of 0.2. smooth(0.2) is 0.104, so y is
    // about 0.896.
    EXPECT_NEAR(chest->transform.LocalPosition().y, 1.0f - smooth(0.1f / 0.5f), 1e-3f);
    engine.RunFrames(3);  // 1.2 s into the loop wraps to 0.2 s
    // The normalized time keeps counting past 1; only the time used to sample the clip wraps.
    EXPECT_NEAR(controller->NormalizedTime(), 1.2f, 1e-3f);
    // The wrapped 0.2 s is 0.4 of the first segment, and smooth(0.4) gives a y of 0.352.
    EXPECT_NEAR(chest->transform.LocalPosition().y, smooth(0.2f / 0.5f), 1e-3f);
}

TEST_F(AnimationControllerTest, ResetTriggerAndUnknownNamesAreHarmless) {
    controller->SetTrigger("Open");
    // A trigger stays set until a transition uses it or it is reset. Here no frame runs in
    // between, so the transition never sees it.
    controller->ResetTrigger("Open");
    engine.RunFrames(2);
    EXPECT_EQ(controller->CurrentState(), "Closed");
    controller->SetTrigger("Fly Die");  // not declared: a warning, nothing else
    controller->SetBool("Open", true);  // wrong type
    EXPECT_FALSE(controller->HasParameter("Fly Die"));
    // "Open" is declared as a trigger, so SetBool must not raise it. If it did, the next frame
    // would move to Opening.
    EXPECT_FALSE(controller->GetBool("Open"));
    engine.RunFrames(1);
    EXPECT_EQ(controller->CurrentState(), "Closed");
    // Play changes the state at once, without a frame and without any condition being met. An
    // unknown name returns false.
    EXPECT_TRUE(controller->Play("Opening"));
    EXPECT_EQ(controller->CurrentState(), "Opening");
    EXPECT_FALSE(controller->Play("Nope"));
}

TEST(AnimationControllerCodeTest, BuiltFromCodeWithExitTime) {
    Engine engine{EngineOptions{true, 0.1f, 8}};
    Object& o = engine.ActiveScene().CreateObject("Bird");
    auto& c = o.AddComponent<AnimationController>();
    AnimatorState rise{"Rise", {}, 1.0f};
    rise.clip.length = 0.3f;
    rise.clip.tracks.push_back({"", AnimationProperty::Position, {{0.0f, Vector3(0.0f)}, {0.3f, Vector3(0, 3, 0)}}});
    // No default state is named in this test, and the first state added becomes the starting one.
    c.AddState(rise);
    c.AddState(AnimatorState{"Idle", {}, 1.0f});
    AnimatorTransition done;
    done.from = "Rise";
    done.to = "Idle";
    // This transition has no conditions, so it waits for the 0.3 s clip to play out: still in Rise
    // after two frames, in Idle after four.
    done.hasExitTime = true;
    c.AddTransition(done);
    AnimatorTransition fast{"Idle", "Rise", {{AnimatorCondition::Kind::Greater, "Speed", 2.0f}}, false, 1.0f};
    c.AddTransition(fast);
    EXPECT_TRUE(c.HasParameter("Speed")) << "conditions declare their parameters";
    engine.RunFrames(2);
    EXPECT_EQ(c.CurrentState(), "Rise");
    engine.RunFrames(2);
    EXPECT_EQ(c.CurrentState(), "Idle");
    // Idle has no tracks, so nothing overwrites the position. A y of 3 shows that Rise applied its
    // last key before it was left.
    EXPECT_NEAR(o.transform.LocalPosition().y, 3.0f, 1e-4f);
    // The condition asks for more than 2, so 1 keeps the bird in Idle and 2.5 sends it back to
    // Rise.
    c.SetFloat("Speed", 1.0f);
    engine.RunFrames(1);
    EXPECT_EQ(c.CurrentState(), "Idle");
    c.SetFloat("Speed", 2.5f);
    engine.RunFrames(1);
    EXPECT_EQ(c.CurrentState(), "Rise");
}

TEST(AnimationControllerLoadTest, BadDescriptionsNameTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // Each field is the path of the faulty entry, with indexes counted from 0. A repeated state
    // name is blamed on the second one, states[1].name. In the last case "Go" is declared as a
    // bool but used as a trigger, so the condition is named and not the parameter.
    const Case cases[] = {
        {R"({"states": []})", "states"},
        {R"({"states": [{"name": "A"}], "colour": 1})", "colour"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1].name"},
        {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "size", "keys": [{"t": 0, "v": [1, 1, 1]}]}]}}]})",
         "states[0].clip.tracks[0].property"},
        {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "scale", "keys": [{"t": 0, "v": [1, 1]}]}]}}]})",
         "states[0].clip.tracks[0].keys[0].v"},
        {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "scale", "keys": [{"t": 1, "v": [1, 1, 1]}, {"t": 0.5, "v": [1, 1, 1]}]}]}}]})",
         "states[0].clip.tracks[0].keys[1].t"},
        {R"({"states": [{"name": "A", "clip": {"interpolation": "cubic"}}]})", "states[0].clip.interpolation"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "conditions": [{"trigger": "T"}]}]})",
         "transitions[0].to"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})", "transitions[0]"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"speed": 1}]}]})",
         "transitions[0].conditions[0].speed"},
        {R"({"states": [{"name": "A"}], "parameters": [{"name": "P", "type": "int"}]})", "parameters[0].type"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState"},
        {R"({"states": [{"name": "A"}, {"name": "B"}], "parameters": [{"name": "Go", "type": "bool"}],
             "transitions": [{"from": "A", "to": "B", "conditions": [{"trigger": "Go"}]}]})",
         "transitions[0].conditions[0]"},
    };
    Engine engine;
    // One controller serves every case, so a load that left something behind could also disturb
    // the cases after it.
    auto& c = engine.ActiveScene().CreateObject("O").AddComponent<AnimationController>();
    for (const Case& k : cases) {
        std::string error;
        EXPECT_FALSE(c.Load(nlohmann::json::parse(k.json), error)) << k.json;
        // Only the start of the message is fixed; the wording after the field path is free to
        // change.
        EXPECT_EQ(error.rfind(k.field, 0), 0u) << "error \"" << error << "\" should start with " << k.field;
        EXPECT_EQ(c.CurrentState(), "") << "a failed load leaves the controller empty";
    }
}

}  // namespace
}  // namespace engine
