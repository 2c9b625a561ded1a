/*
 * Stateless float, vector, quaternion and matrix arithmetic, in which degenerate input mostly gets
 * a defined fallback instead of a division by zero. Angles go in and out in degrees and become
 * radians only around the trigonometry and the glm calls. The pieces build on each other: angle
 * wrapping rests on Repeat, and the rotation builders rest on the two Normalized overloads, whose
 * results for near-zero input (the zero vector, the identity) callers depend on. Interpolation
 * clamps t to 0..1 except in the Unclamped variants.
 */
#include "engine/math/Math.h"

#include <algorithm>

namespace engine {

float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// Works with a above b too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

// Returns the target itself once within reach, so repeated calls land on it exactly and never
// overshoot. A negative maxDelta moves away from the target.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Repeat(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    // Rounding down, not towards zero, keeps negative input in range: -30 with length 360 gives
    // -30 + 360 = 330.
    float r = t - std::floor(t / length) * length;
    // For a tiny negative t the sum can round up to length itself, which would break the half-open
    // range [0, length).
    return r >= length ? 0.0f : r;
}

// Signed shortest turn in (-180, 180]: from 10 to 350 the wrapped difference is 340, which becomes
// -20.
float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float RoundHalfToEven(float value) { return std::nearbyint(value); }  // default rounding mode is to-even
// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The rounded value must fit in an
// int, since the cast is undefined otherwise.
int RoundToInt(float value) { return static_cast<int>(RoundHalfToEven(value)); }

bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, about 0.001 near 1000, and has a floor of
    // about 9.5e-7 so that values around zero can still match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8.0f);
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

// Direction and length are interpolated separately: the direction turns at an even rate while the
// length goes linearly, so lengths 2 and 4 give 3 halfway.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Clamp01(t);
    float la = Magnitude(a), lb = Magnitude(b);
    if (la < kNormalizeEpsilon || lb < kNormalizeEpsilon) return Lerp(a, b, t);
    Vector3 na = a / la, nb = b / lb;
    float dot = Clamp(Dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(dot);
    Vector3 dir;
    if (theta < 1e-5f) {
        dir = Normalized(LerpUnclamped(na, nb, t));
    } else if (kPi - theta < 1e-5f) {
        // Opposite vectors: any perpendicular axis is as good as another.
        Vector3 ortho = Cross(na, std::fabs(na.y) < 0.99f ? axis::up : axis::right);
        dir = Rotate(glm::angleAxis(theta * t, Normalized(ortho)), na);
    } else {
        // The part of nb at right angles to na; with na it spans the plane of the turn. It
        // vanishes for parallel or opposite vectors, hence the branches above.
        Vector3 perp = Normalized(nb - na * dot);
        dir = na * std::cos(theta * t) + perp * std::sin(theta * t);
    }
    return dir * LerpUnclamped(la, lb, t);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    Vector3 d = target - current;
    float len = Magnitude(d);
    if (len <= maxDistance || len == 0.0f) return target;
    return current + d / len * maxDistance;
}

Vector3 Normalized(const Vector3& v) {
    float len = Magnitude(v);
    // Callers compare the result with the exact zero vector to detect a missing direction, so this
    // fallback must stay exactly zero.
    return len > kNormalizeEpsilon ? v / len : Vector3(0.0f);
}

float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }
float SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }

float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos returns NaN.
    return std::acos(Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float sq = SqrMagnitude(v);
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    float sq = SqrMagnitude(planeNormal);
    if (sq < 1e-15f) return v;
    // Dividing by the squared length lets the normal have any length.
    return v - planeNormal * (Dot(v, planeNormal) / sq);
}

Quaternion AngleAxis(float angleDeg, const Vector3& axisDir) {
    Vector3 n = Normalized(axisDir);
    if (n == Vector3(0.0f)) return kIdentity;
    return glm::angleAxis(angleDeg * kDeg2Rad, n);
}

// Applied to a vector, the roll acts first, then the pitch, then the yaw. EulerAngles inverts
// exactly this order, so the two must change together.
Quaternion Euler(float pitchDeg, float yawDeg, float rollDeg) {
    // glm::quat(vec3) composes in another order; build ours explicitly.
    return glm::angleAxis(yawDeg * kDeg2Rad, axis::up) * glm::angleAxis(pitchDeg * kDeg2Rad, axis::right) *
           glm::angleAxis(rollDeg * kDeg2Rad, axis::forward);
}
Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }

static float Wrap360(float deg) {
    float r = Repeat(deg, 360.0f);
    // Values a hair below 360 come back from float noise; read them as 0.
    return r > 359.9999f ? 0.0f : r;
}

Vector3 EulerAngles(const Quaternion& qIn) {
    Quaternion q = Normalized(qIn);
    float x = q.x, y = q.y, z = q.z, w = q.w;
    float sinPitch = Clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    float pitch, yaw, roll;
    // Within about 0.26 degrees of straight up or down, yaw and roll turn about nearly the same
    // axis and the general formulas lose precision.
    if (std::fabs(sinPitch) > 0.99999f) {
        // Gimbal lock: fold the roll into the yaw.
        pitch = std::copysign(kPi / 2.0f, sinPitch);
        yaw = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        roll = 0.0f;
    } else {
        pitch = std::asin(sinPitch);
        yaw = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        roll = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    // Negative angles come out wrapped: a pitch of -90 reads as 270.
    return {Wrap360(pitch * kRad2Deg), Wrap360(yaw * kRad2Deg), Wrap360(roll * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalized(forward);
    if (f == Vector3(0.0f)) return kIdentity;
    // Zero when up is parallel to forward, and also when up is itself zero; both take the fallback
    // below.
    Vector3 r = Normalized(Cross(up, f));
    if (r == Vector3(0.0f)) {
        // Looking straight along up: any right vector perpendicular to forward will do.
        r = Normalized(ProjectOnPlane(std::fabs(f.x) < 0.9f ? axis::right : axis::forward, f));
    }
    // Recomputed from the other two, so the axes are perpendicular even when up was only a rough
    // hint.
    Vector3 u = Cross(f, r);
    glm::mat3 m(r, u, f);  // columns: images of +x, +y, +z
    return Normalized(glm::quat_cast(m));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation; flipping the sign takes the shorter way round.
    Quaternion bb = glm::dot(a, b) < 0.0f ? -b : b;
    Quaternion r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t);
    return Normalized(r);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Clamp01(t);
    Quaternion bb = b;
    float cosTheta = glm::dot(a, b);
    if (cosTheta < 0.0f) {
        bb = -b;
        cosTheta = -cosTheta;
    }
    // Nearly equal rotations would divide by a sine close to zero below. The test also keeps the
    // acos argument under 1.
    if (cosTheta > 0.9995f) return Lerp(a, bb, t);
    float theta = std::acos(cosTheta);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Normalized(Quaternion(a.w * wa + bb.w * wb, a.x * wa + bb.x * wb, a.y * wa + bb.y * wb,
                                 a.z * wa + bb.z * wb));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::fabs(glm::dot(Normalized(a), Normalized(b))), 1.0f);
    // Differences under about 0.16 degrees read as 0, so RotateTowards then snaps to its goal
    // whatever the step.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a step of 30, t is 1/3. A negative step is clamped by Slerp and
    // leaves the rotation at its start.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

Quaternion Normalized(const Quaternion& q) {
    float len = std::sqrt(glm::dot(q, q));
    if (len < kNormalizeEpsilon) return kIdentity;
    return Quaternion(q.w / len, q.x / len, q.y / len, q.z / len);
}

Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }

Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4 m = glm::mat4_cast(rotation);
    // Scaling the columns, not the rows, applies the scale along the local axes before the
    // rotation; the translation comes last.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

}  // namespace engine
