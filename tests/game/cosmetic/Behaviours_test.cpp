// The cosmetic behaviours on small objects built in code: colours, waves, the campfire, the
// follower, rotators and arrows, the chest's lid, the disabler and the fader of loose pieces.
#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimationController.h"
#include "engine/render/Camera.h"
#include "engine/render/PointLight.h"
#include "game/effects/ArrowsAnim.h"
#include "game/effects/CampfireLightBounce.h"
#include "game/effects/ChangeMaterialsColor_Instant.h"
#include "game/effects/ChangeMaterialsColor_Pulse.h"
#include "game/effects/ChestInteractivityScript.h"
#include "game/effects/FarBackground.h"
#include "game/effects/ObjectDisabler.h"
#include "game/effects/ObjectFader.h"
#include "game/effects/PerlinNoise.h"
#include "game/effects/Rotator.h"
#include "game/effects/Water_waves.h"
#include "tests/game/cosmetic/CosmeticFixture.h"

namespace cosmetic_test {
namespace {

// Also the default end colour of the colour components: the tests that set no EndColor expect this
// green.
const Vector4 kGreen(0.0f, 1.0f, 0.0f, 1.0f);
const Vector4 kGold(1.0f, 0.8f, 0.1f, 1.0f);

// Straight-line blend of all four channels, alpha included: f = 0 gives a, f = 1 gives b.
Vector4 Mix(const Vector4& a, const Vector4& b, float f) { return a + (b - a) * f; }

TEST_F(EngineTest, APulseIsAtItsStartColoursAtZeroAndFourSecondsAndAtItsEndColoursAtTwo) {
    engine::Object& o = Painted(5);
    std::vector<Vector4> own;
    // The colours are noted before the component exists, since the pulse will paint over them and
    // they are needed as the expected start colours.
    for (int k = 0; k < 5; ++k) own.push_back(ColorOf(o, k));
    auto& pulse = o.AddComponent<ChangeMaterialsColor_Pulse>();
    // The switches count from 0 and the end colours from 1, so ChangeElement3 goes with EndColor4.
    pulse.ChangeElement0 = true;
    pulse.ChangeElement3 = true;
    pulse.EndColor1 = kGold;  // material 0's end colour
    pulse.EndColor4 = kGreen;
    struct Row {
        float t;
        float f;  // pingpong(t, 2) / 2
    };
    // At t = 3 pingpong(3, 2) is 1, so f is 0.5 on the way back down; t = 5 is one second into the
    // second cycle and gives 0.5 again.
    for (const Row& r : {Row{0.0f, 0.0f}, Row{1.0f, 0.5f}, Row{2.0f, 1.0f}, Row{3.0f, 0.5f}, Row{4.0f, 0.0f},
                         Row{5.0f, 0.5f}, Row{6.0f, 1.0f}}) {
        SCOPED_TRACE(r.t);
        // The time is passed in, so no frame has to run. Start colours must be kept from the first
        // call: by t = 2 material 0 is gold, and reading it again would spoil the return to its
        // own colour at t = 4.
        pulse.ApplyAt(r.t);
        ExpectColor(ColorOf(o, 0), Mix(own[0], kGold, r.f), "material 0");
        ExpectColor(ColorOf(o, 3), Mix(own[3], kGreen, r.f), "material 3");
        // Elements switched off keep their own colour.
        ExpectColor(ColorOf(o, 1), own[1], "material 1");
        ExpectColor(ColorOf(o, 4), own[4], "material 4");
    }
    // The start colours were taken from the materials, replacing the red default.
    ExpectColor(pulse.colorStart1, own[0], "colorStart1");
}

TEST_F(EngineTest, TheInstantChangePaintsOnlyTheSwitchedOnMaterialsEveryFrame) {
    engine::Object& o = Painted(5);
    const Vector4 own2 = ColorOf(o, 2);
    auto& instant = o.AddComponent<ChangeMaterialsColor_Instant>();
    // EndColor2, which belongs to this switch, is left alone on purpose to check the default.
    instant.ChangeElement1 = true;
    instant.ChangeElement4 = true;
    instant.EndColor5 = kGold;
    engine->RunFrames(1);
    ExpectColor(ColorOf(o, 1), kGreen, "material 1 (EndColor2's default green)");
    ExpectColor(ColorOf(o, 4), kGold, "material 4");
    ExpectColor(ColorOf(o, 2), own2, "material 2");
    // Painted over by someone else, it is painted back the next frame.
    o.GetComponentsInChildren<engine::MeshRenderer>(true)[1]->GetMaterial().SetColor(Vector4(0.0f));
    // One more frame is enough to undo the overpainting, which shows that the colour is applied
    // each frame and not just at the start.
    engine->RunFrames(1);
    ExpectColor(ColorOf(o, 1), kGreen, "material 1 again");
}

TEST_F(EngineTest, AMissingMaterialSlotIsSkippedWithOneLogLine) {
    LogLines log;
    engine::Object& o = Painted(3);
    auto& pulse = o.AddComponent<ChangeMaterialsColor_Pulse>();
    pulse.ChangeElement0 = true;
    pulse.ChangeElement4 = true;  // the object has materials 0 to 2 only
    // The times are 2, 6, 10, 14 and 18 s, all at the peak of the four-second cycle, so material 0
    // ends at its full end colour while the missing slot is met five times.
    for (int frame = 0; frame < 5; ++frame) pulse.ApplyAt(2.0f + static_cast<float>(frame) * 4.0f);
    ExpectColor(ColorOf(o, 0), kGreen, "material 0 still pulses");
    // Slot 4 is missing both when the start colours are read and on each of the five paints, yet
    // it may be logged only once.
    EXPECT_EQ(log.CountContaining("no material 4"), 1);
    EXPECT_EQ(log.CountContaining("no material 3"), 1);  // the start colours read all five once
}

TEST_F(EngineTest, WaterBandsPulseAThirdOfAPeriodApart) {
    engine::Object& o = Painted(3);
    auto& water = o.AddComponent<Water_waves>();
    water.colorStart = Vector4(0.0f, 0.0f, 1.0f, 1.0f);
    water.colorEnd = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    water.ApplyAt(0.0f);
    // The delay is a third of the duration: 2 s / 3 = 0.667 s. It is checked after a first
    // ApplyAt.
    EXPECT_NEAR(water.delay, 2.0f / 3.0f, 1e-6f);  // 0.667 s at duration 2
    // f(x) = pingpong(x, 2) / 2: band 1 at f(t), band 0 at f(t + 0.667), band 2 at f(t + 1.333).
    struct Row {
        float t, band1, band0, band2;
    };
    // Shifting the time by 0.667 s on a rise of 2 s moves f by one third, so the expected values
    // are written in thirds.
    const float third = 1.0f / 3.0f;
    // At t = 1 band 0 reads f(1.667) = 5/6, still rising. Band 2 reads f(2.333), which has turned
    // at 2 and come back to 1.667, so it is 5/6 as well, written as 1 - 1/6.
    for (const Row& r : {Row{0.0f, 0.0f, third, 2 * third}, Row{1.0f, 0.5f, 5 * third / 2, 1.0f - third / 2},
                         Row{2.0f, 1.0f, 1.0f - third, 1.0f - 2 * third}, Row{4.0f, 0.0f, third, 2 * third}}) {
        SCOPED_TRACE(r.t);
        water.ApplyAt(r.t);
        ExpectColor(ColorOf(o, 1), Mix(water.colorStart, water.colorEnd, r.band1), "band 1");
        ExpectColor(ColorOf(o, 0), Mix(water.colorStart, water.colorEnd, r.band0), "band 0");
        ExpectColor(ColorOf(o, 2), Mix(water.colorStart, water.colorEnd, r.band2), "band 2");
    }
}

TEST_F(EngineTest, OurPerlinNoiseIsAHalfAtWholePointsSmoothAndRepeatable) {
    // Gradient noise is zero at whole coordinates, which becomes 0.5 once mapped to the range 0 to
    // 1.
    for (const float x : {0.0f, 3.0f, 1234.0f, 65534.0f})
        for (const float y : {0.0f, 7.0f, 21.0f}) EXPECT_FLOAT_EQ(PerlinNoise::At(x, y), 0.5f);
    // low starts at the top and high at the bottom of the range, so the first samples replace
    // them.
    float low = 1.0f, high = 0.0f, largestStep = 0.0f;
    float previous = PerlinNoise::At(417.0f, 0.0f);
    for (int i = 1; i < 4000; ++i) {
        // Only y moves, from 0.01 to 39.99, while x stays on a whole number. The sweep therefore
        // crosses about forty noise cells along one line.
        const float v = PerlinNoise::At(417.0f, static_cast<float>(i) * 0.01f);
        low = std::min(low, v);
        high = std::max(high, v);
        largestStep = std::max(largestStep, std::abs(v - previous));
        previous = v;
    }
    EXPECT_LT(low, 0.3f);   // it really moves...
    EXPECT_GT(high, 0.7f);
    EXPECT_LT(largestStep, 0.05f);  // ...smoothly: no jumps between 0.01 apart
    // Exact equality on purpose: the result may depend on nothing but the two coordinates.
    EXPECT_EQ(PerlinNoise::At(12.34f, 56.78f), PerlinNoise::At(12.34f, 56.78f));
}

TEST_F(EngineTest, TheCampfireFlickersWithinItsRangeAndEachFireOnItsOwn) {
    engine::Object& fire = engine::CreateObject("Campfire");
    auto& light = fire.AddComponent<engine::PointLight>();
    auto& bounce = fire.AddComponent<CampfireLightBounce>();
    // The fire's random value is read only after a frame has given the component its start.
    engine->RunFrames(1);
    EXPECT_GE(bounce.random, 0);
    EXPECT_LT(bounce.random, 65535);
    float low = 100.0f, high = 0.0f;
    // 3000 steps of 0.02 s cover a minute of flicker without running frames.
    for (int i = 0; i < 3000; ++i) {
        bounce.ApplyAt(static_cast<float>(i) * 0.02f);
        low = std::min(low, light.intensity);
        high = std::max(high, light.intensity);
    }
    EXPECT_GE(low, 3.0f);
    EXPECT_LE(high, 8.0f);
    // A light that never changed could satisfy the 3 to 8 limits, so this and the next check
    // demand real swings towards both ends.
    EXPECT_LT(low, 4.5f);
    EXPECT_GT(high, 6.5f);
    // Another fire at another place in the noise flickers differently.
    auto& other = engine::CreateObject("Campfire2").AddComponent<CampfireLightBounce>();
    engine->RunFrames(1);
    // Set after the frame, so that the start cannot replace it, and derived from the first fire's
    // value, so the two can never happen to be equal.
    other.random = bounce.random + 101;
    int differ = 0;
    for (int i = 0; i < 50; ++i) {
        // The 0.13 offset keeps t off whole seconds, where noise at whole coordinates could be 0.5
        // for both fires and make them agree.
        const float t = 0.13f + static_cast<float>(i) * 0.1f;
        differ += std::abs(other.IntensityAt(t) - bounce.IntensityAt(t)) > 0.01f ? 1 : 0;
    }
    // Two independent curves cross now and then, so up to nine of the fifty samples may match.
    EXPECT_GT(differ, 40);
}

TEST_F(EngineTest, AFarBackgroundTakesTheCameraXAfterEveryFrame) {
    engine::Object& cameraObject = engine::CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    engine::Object& hills = engine::CreateObject("Hills");
    hills.transform.SetPosition(Vector3(4.0f, 12.0f, 150.0f));
    auto& far = hills.AddComponent<FarBackground>();
    far.gameCamera = &camera;
    cameraObject.transform.SetPosition(Vector3(-3.5f, 6.5f, -6.5f));
    engine->RunFrames(1);
    // Compared exactly: x must equal the camera's after a single frame, with no easing, while the
    // hills keep their own y of 12 and z of 150.
    EXPECT_EQ(hills.transform.Position(), Vector3(-3.5f, 12.0f, 150.0f));
    cameraObject.transform.SetPosition(Vector3(2.25f, 7.0f, 30.0f));
    engine->RunFrames(1);
    EXPECT_EQ(hills.transform.Position(), Vector3(2.25f, 12.0f, 150.0f));
}

TEST_F(EngineTest, ARotatorTurnsWhileEnabledStopsOnRequestAndStartsAgainWhenEnabled) {
    engine::Object& mill = engine::CreateObject("Windmill");
    auto& rotator = mill.AddComponent<Rotator>();
    rotator.rotationDirection = Vector3(0.0f, 0.0f, 1.0f);
    rotator.rotationSpeed = 90.0f;
    engine->RunFrames(60);
    // 59 or 60 frames of 1.5 degrees each (the first frame may be the routine's start).
    const float roll = engine::EulerAngles(mill.transform.LocalRotation()).z;
    // The tolerance is just over one 1.5 degree frame, which allows for the routine's first frame.
    EXPECT_NEAR(roll, 90.0f, 1.6f);
    rotator.StopRotation();
    engine->RunFrames(30);
    EXPECT_NEAR(engine::EulerAngles(mill.transform.LocalRotation()).z, roll, 1e-3f);
    // Switching the object off and on is what restarts the routine after StopRotation.
    mill.SetActive(false);
    mill.SetActive(true);
    EXPECT_TRUE(rotator.IsRotating());
    engine->RunFrames(30);
    // 30 frames at 1.5 degrees add 45, for about 135 in total. That stays under 180, so the angle
    // read back does not wrap.
    EXPECT_NEAR(engine::EulerAngles(mill.transform.LocalRotation()).z, roll + 45.0f, 1.6f);
}

TEST_F(EngineTest, AnArrowHintRisesGrowsAndComesBackAndKeepsGoingAfterAHide) {
    engine::Object& arrow = engine::CreateObject("Arrow");
    arrow.transform.SetLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
    auto& anim = arrow.AddComponent<ArrowsAnim>();
    // The start position is taken as the component is added, so the arrow has to be placed before
    // that.
    EXPECT_EQ(anim.startPos, Vector3(1.0f, 2.0f, 3.0f));
    // One frame to start the routine and 30 of movement make 0.5 s, half of a one-second climb of
    // one unit. The 0.03 tolerance is a little under two frames of movement.
    engine->RunFrames(31);  // half way up
    EXPECT_NEAR(arrow.transform.LocalPosition().y, 2.5f, 0.03f);
    EXPECT_NEAR(arrow.transform.LocalScale().x, 1.5f, 0.03f);
    engine->RunFrames(30);  // at the top
    EXPECT_NEAR(arrow.transform.LocalPosition().y, 3.0f, 0.03f);
    EXPECT_NEAR(arrow.transform.LocalScale().x, 2.0f, 0.03f);
    // Hidden, its routine ends with the hide; shown again, it moves on.
    arrow.SetActive(false);
    engine->RunFrames(10);
    arrow.SetActive(true);
    EXPECT_TRUE(anim.IsAnimating());
    const float before = arrow.transform.LocalPosition().y;
    engine->RunFrames(20);
    EXPECT_NE(arrow.transform.LocalPosition().y, before);
    // Another second of movement checks that the restart has not shifted the path: y must stay
    // between the start height 2 and the top 3.
    engine->RunFrames(60);
    EXPECT_GE(arrow.transform.LocalPosition().y, 2.0f - 1e-3f);
    EXPECT_LE(arrow.transform.LocalPosition().y, 3.0f + 1e-3f);
}

TEST_F(EngineTest, TheDisablerHidesItsObject) {
    engine::Object& flash = engine::CreateObject("Flash");
    // The call takes effect at once; no frame is run before the check.
    flash.AddComponent<ObjectDisabler>().DisableMe();
    EXPECT_FALSE(flash.ActiveSelf());
}

TEST_F(EngineTest, AFadedPieceKeepsItsSizeThenShrinksToHalfAndIsGone) {
    engine::Object& piece = engine::CreateObject("Piece");
    piece.transform.SetLocalScale(Vector3(2.0f));
    // The reference turns false once the object is destroyed, so it can still be asked about the
    // piece after it has gone.
    engine::Ref<engine::Object> ref(&piece);
    // The first 1.5 s is the wait at full size and the second the shrinking, so the piece ends at
    // 3 s.
    piece.AddComponent<ObjectFader>().Fade(1.5f, 1.5f);
    // Runs frames up to a time on the engine's clock. The 1e-4 margin keeps rounding in the summed
    // frame times from costing an extra frame.
    auto runTo = [&](float seconds) {
        while (engine::Time::TimeSinceStart() < seconds - 1e-4) engine->RunFrames(1);
    };
    runTo(1.5f);
    ASSERT_TRUE(ref);
    EXPECT_NEAR(ref->transform.LocalScale().x, 2.0f, 1e-4f);  // 1.5 s: its size still
    // 2.25 s is 0.75 s into the shrinking, half of it, so the scale of 2 is down to 1.
    runTo(2.25f);
    ASSERT_TRUE(ref);
    EXPECT_NEAR(ref->transform.LocalScale().x, 1.0f, 0.05f);  // 2.25 s: half
    runTo(3.05f);
    EXPECT_FALSE(ref);  // after 3 s: gone
}

// A chest lid with a sound and the two animation states its name selects.
class ChestTest : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it provides the engine that the objects and frames
        // below rely on.
        EngineTest::SetUp();
        lid = &engine::CreateObject("Lid");
        animator = &lid->AddComponent<engine::AnimationController>();
        // The states carry only names and no clips, which is enough because the tests compare just
        // the current state's name.
        for (const char* state : {"Closed", "OpenAnimation_Lid", "CloseAnimation_Lid"})
            {
            engine::AnimatorState s;
            s.name = state;
            animator->AddState(s);
        }
        animator->SetDefaultState("Closed");
        script = &lid->AddComponent<ChestInteractivityScript>();
        script->UseAnimations = true;
        script->UseSoundEffects = true;
        // One frame lets the components start before a test calls the script.
        engine->RunFrames(1);
    }
    // Plain pointers to things the scene owns; the fixture must not delete them.
    engine::Object* lid = nullptr;
    engine::AnimationController* animator = nullptr;
    ChestInteractivityScript* script = nullptr;
};

TEST_F(ChestTest, OpenAndClosePlayTheStatesNamedAfterTheObjectOnlyFromTheOtherState) {
    EXPECT_TRUE(script->isClosed);
    script->Close();  // already closed: nothing
    EXPECT_EQ(animator->CurrentState(), "Closed");
    script->Open();
    EXPECT_FALSE(script->isClosed);
    EXPECT_EQ(animator->CurrentState(), "OpenAnimation_Lid");
    script->Open();  // already open: nothing
    script->Close();
    EXPECT_TRUE(script->isClosed);
    EXPECT_EQ(animator->CurrentState(), "CloseAnimation_Lid");
    // Without UseSoundEffects no state is played (the flags read as the game's own); the lid
    // still opens.
    script->UseSoundEffects = false;
    script->Open();
    EXPECT_FALSE(script->isClosed);
    // Still the state left by the earlier Close, which shows that this Open played nothing.
    EXPECT_EQ(animator->CurrentState(), "CloseAnimation_Lid");
}

TEST_F(ChestTest, ASecondPressWithinOneAndAQuarterSecondsDoesNothing) {
    struct Press {
        float at;     // seconds after the first press
        bool toggles;
    };
    EXPECT_TRUE(script->Press(true));  // opens
    EXPECT_FALSE(script->isClosed);
    EXPECT_FALSE(script->Press(false));  // a press beside the chest never toggles
    float elapsed = 0.0f;
    // Mirrors the expected lid state. It starts false because the first press has just opened the
    // chest.
    bool closed = false;
    // The wait counts from the last press that toggled: 1.3 works although a refused press came at
    // 1.2, 2.0 is only 0.7 s after 1.3 and is refused, and 2.6 is 1.3 s after it and works.
    for (const Press& p : {Press{0.5f, false}, Press{1.2f, false}, Press{1.3f, true}, Press{2.0f, false},
                           Press{2.6f, true}}) {
        SCOPED_TRACE(p.at);
        // Advances by whole frames to the press time. The times nearest the 1.25 s limit leave
        // three frames on either side, so a frame of rounding cannot change the outcome.
        while (elapsed < p.at - 1e-4f) {
            engine->RunFrames(1);
            elapsed += 1.0f / 60.0f;
        }
        EXPECT_EQ(script->Press(true), p.toggles);
        if (p.toggles) closed = !closed;
        EXPECT_EQ(script->isClosed, closed);
    }
}

}  // namespace
}  // namespace cosmetic_test
