#include <gtest/gtest.h>

#include "engine/math/Math.h"

using namespace engine;

namespace {
constexpr float kEps = 1e-3f;

void ExpectVec(const Vector3& a, const Vector3& b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(RotationConventions, YawTurnsForwardTowardsRight) {
    ExpectVec(Euler(0, 90, 0) * axis::forward, axis::right);
    ExpectVec(Euler(0, -90, 0) * axis::forward, -axis::right);
    ExpectVec(AngleAxis(90, axis::up) * axis::forward, axis::right);
}

TEST(RotationConventions, PureYawQuaternionHasSinHalfAngleInY) {
    struct Case {
        float yaw;
        float y;
        float w;
    } cases[] = {
        {90.0f, 0.7071f, 0.7071f},
        {-45.0f, -0.3827f, 0.9239f},
        {315.0f, 0.3827f, -0.9239f},  // same turn as -45, other sign: never canonicalized
        {180.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Quaternion q = Euler(0, c.yaw, 0);
        EXPECT_NEAR(q.y, c.y, kEps) << "yaw " << c.yaw;
        EXPECT_NEAR(q.w, c.w, kEps) << "yaw " << c.yaw;
        EXPECT_NEAR(q.x, 0.0f, kEps);
        EXPECT_NEAR(q.z, 0.0f, kEps);
    }
}

TEST(RotationConventions, TurningByStepsKeepsTheSignContinuous) {
    // A batter facing forward turns left in small steps to -45 degrees.
    Quaternion q = kIdentity;
    for (int i = 0; i < 45; ++i) q = q * Euler(0, -1, 0);
    EXPECT_NEAR(q.y, -0.383f, kEps);
    EXPECT_GT(q.w, 0.0f);
    // Slerp from forward towards a -45 target also stays on the continuous side.
    Quaternion s = Slerp(kIdentity, Euler(0, -45, 0), 1.0f);
    EXPECT_NEAR(s.y, -0.383f, kEps);
}

// Known rotations applied to vectors, worked by hand (x right, y up, z forward; turns are
// right-handed: positive yaw turns forward towards right, positive pitch tips forward down,
// positive roll lifts right up). The mixed rows tell the order apart: roll first, then pitch,
// then yaw; any other order moves the vector elsewhere.
TEST(RotationConventions, EulerComposesRollThenPitchThenYaw) {
    const float h = 0.8660254f;  // cos 30
    struct Case {
        Vector3 euler;  // pitch, yaw, roll
        Vector3 in;
        Vector3 out;
    } cases[] = {
        {{0, 90, 0}, axis::forward, axis::right},
        {{0, -90, 0}, axis::forward, -axis::right},
        {{0, 180, 0}, axis::forward, -axis::forward},
        {{0, 90, 0}, axis::right, -axis::forward},
        {{90, 0, 0}, axis::forward, -axis::up},
        {{90, 0, 0}, axis::up, axis::forward},
        {{0, 0, 90}, axis::right, axis::up},
        {{0, 0, 90}, axis::up, -axis::right},
        {{30, 90, 0}, axis::forward, {h, -0.5f, 0}},  // yaw before pitch would give +x
        {{90, 90, 0}, axis::right, -axis::forward},   // yaw before pitch would give +y
        {{90, 0, 90}, axis::right, axis::forward},    // pitch before roll would give +y
        {{90, 90, 90}, axis::right, axis::right},
        {{0, 90, 90}, axis::right, axis::up},          // roll lifts it, yaw turns it about itself
        {{45, 0, 0}, axis::forward, {0, -0.7071068f, 0.7071068f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler (" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z
                                          << ") on (" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")");
        ExpectVec(Euler(c.euler) * c.in, c.out);
        ExpectVec(Euler(c.euler.x, c.euler.y, c.euler.z) * c.in, c.out);
    }
}

TEST(RotationConventions, EulerReadBackIsInZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    } cases[] = {
        {{0, -45, 0}, {0, 315, 0}},
        {{0, 315, 0}, {0, 315, 0}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{20, 200, -30}, {20, 200, 330}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 360, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Vector3 e = EulerAngles(Euler(c.in));
        ExpectVec(e, c.out, 0.01f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
    }
}

TEST(RotationConventions, LookRotationMapsForwardToTheDirection) {
    for (Vector3 dir : {Vector3(1, 0, 0), Vector3(0, 0, -1), Vector3(1, 1, 1), Vector3(0, 1, 0), Vector3(0, -1, 0)}) {
        ExpectVec(LookRotation(dir) * axis::forward, Normalized(dir));
    }
    // Up stays up when possible.
    ExpectVec(LookRotation(Vector3(1, 0, 0)) * axis::up, axis::up);
    // A zero direction gives no turn.
    ExpectVec(LookRotation(Vector3(0)) * axis::forward, axis::forward);
}

TEST(Interpolation, ClampedAndUnclampedLerp) {
    EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
    ExpectVec(Lerp(Vector3(0), Vector3(2, 4, 6), 2.0f), Vector3(2, 4, 6));
    ExpectVec(LerpUnclamped(Vector3(0), Vector3(2, 4, 6), 2.0f), Vector3(4, 8, 12));
}

TEST(Interpolation, VectorSlerpInterpolatesAngleAndLength) {
    Vector3 mid = Slerp(Vector3(1, 0, 0), Vector3(0, 0, 3), 0.5f);
    EXPECT_NEAR(Magnitude(mid), 2.0f, kEps);
    EXPECT_NEAR(Angle(mid, Vector3(1, 0, 0)), 45.0f, 0.01f);
    ExpectVec(Slerp(Vector3(1, 0, 0), Vector3(0, 0, 3), 2.0f), Vector3(0, 0, 3));
}

TEST(Interpolation, QuaternionLerpIsNormalizedAndClamped) {
    Quaternion a = Euler(0, 0, 0), b = Euler(0, 90, 0);
    Quaternion half = Lerp(a, b, 0.5f);
    EXPECT_NEAR(glm::length(half), 1.0f, 1e-5f);
    EXPECT_NEAR(EulerAngles(half).y, 45.0f, 0.01f);
    EXPECT_NEAR(EulerAngles(Lerp(a, b, 3.0f)).y, 90.0f, 0.01f);
    EXPECT_NEAR(EulerAngles(Slerp(a, b, 0.25f)).y, 22.5f, 0.01f);
}

TEST(Normalize, ShortVectorsBecomeZero) {
    ExpectVec(Normalized(Vector3(0.000009f, 0, 0)), Vector3(0));
    ExpectVec(Normalized(Vector3(0.00002f, 0, 0)), Vector3(1, 0, 0));
    ExpectVec(Normalized(Vector3(3, 0, 4)), Vector3(0.6f, 0, 0.8f));
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float in;
        int out;
    } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {12.5f, 12}, {2.4f, 2}, {2.6f, 3}};
    for (const Case& c : cases) EXPECT_EQ(RoundToInt(c.in), c.out) << c.in;
}

TEST(Angles, DeltaAngleAndRepeat) {
    EXPECT_FLOAT_EQ(DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Repeat(370.0f, 360.0f), 10.0f);
    EXPECT_FLOAT_EQ(Repeat(-10.0f, 360.0f), 350.0f);
}
