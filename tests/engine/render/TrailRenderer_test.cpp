#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace engine {
namespace {

class TrailRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        trail = &engine.ActiveScene().CreateObject("Ball").AddComponent<TrailRenderer>();
        trail->time = 0.35f;
        trail->minVertexDistance = 0.5f;
    }
    // Moves the ball by step along x each frame.
    void Move(int frames, float step) {
        for (int i = 0; i < frames; ++i) {
            trail->GetTransform().Translate(Vector3(step, 0.0f, 0.0f), Space::World);
            engine.RunFrames(1);
        }
    }
    Engine engine{EngineOptions{true, 0.1f, 8}};
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, PointsAreLaidByDistanceAndAgeOut) {
    Move(1, 0.0f);
    EXPECT_EQ(trail->PointCount(), 1);
    Move(1, 0.2f);  // closer than minVertexDistance to the last point
    EXPECT_EQ(trail->PointCount(), 1);
    Move(1, 0.4f);
    EXPECT_EQ(trail->PointCount(), 2);
    // Steps of 1 lay a point each frame; points older than 0.35 s (4 frames) go.
    Move(6, 1.0f);
    EXPECT_EQ(trail->PointCount(), 4);
    // Standing still: no new points, the old ones expire down to the one laid last.
    Move(3, 0.0f);
    EXPECT_EQ(trail->PointCount(), 1);
    // Once that one expires too, only a not-emitting trail stays empty.
    trail->emitting = false;
    Move(1, 0.0f);
    EXPECT_EQ(trail->PointCount(), 0);
}

TEST_F(TrailRendererTest, ClearAndEmittingSwitch) {
    Move(3, 1.0f);
    ASSERT_EQ(trail->PointCount(), 3);
    trail->Clear();
    EXPECT_EQ(trail->PointCount(), 0);
    trail->emitting = false;
    Move(3, 1.0f);
    EXPECT_EQ(trail->PointCount(), 0);
    trail->emitting = true;
    Move(2, 1.0f);
    EXPECT_EQ(trail->PointCount(), 2);
    // Switching the object off and on starts the trail afresh (a pooled ball re-used elsewhere).
    trail->GetObject().SetActive(false);
    trail->GetObject().SetActive(true);
    EXPECT_EQ(trail->PointCount(), 0);
}

TEST_F(TrailRendererTest, LineRunsToTheHeadWithWidthAndColour) {
    trail->width = 0.4f;
    trail->widthMultiplier = 0.5f;
    trail->widthCurve = Curve::Linear(1.0f, 0.0f);
    trail->colorGradient = ColorGradient::FromTo(Vector4(1.0f), Vector4(1.0f, 1.0f, 1.0f, 0.0f));
    Move(3, 1.0f);
    trail->GetTransform().Translate(Vector3(0.3f, 0.0f, 0.0f), Space::World);  // moved, not yet laid
    const auto line = trail->Line();
    ASSERT_EQ(line.size(), 4u);
    EXPECT_EQ(line.back().position, trail->GetTransform().Position());
    EXPECT_FLOAT_EQ(line.back().width, 0.2f);
    EXPECT_FLOAT_EQ(line.back().color.a, 1.0f);
    EXPECT_LT(line.front().width, line.back().width) << "the tail is older and thinner";
    EXPECT_LT(line.front().color.a, 1.0f);
    trail->widthMultiplier = 0.0f;
    for (const auto& v : trail->Line()) EXPECT_EQ(v.width, 0.0f);
}

}  // namespace
}  // namespace engine
