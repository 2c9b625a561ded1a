#pragma once
// The one place where the game's math conventions live.
// Axes: x right, y up, z forward. A positive yaw turns +z towards +x.
// Euler angles are degrees (pitch x, yaw y, roll z), composed roll, then pitch, then yaw
// (q = qy * qx * qz) and read back in [0, 360). Quaternions are never canonicalized.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // constructor order is (w, x, y, z)
using Matrix4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Vectors shorter than this normalize to zero instead of to noise.
inline constexpr float kNormalizeEpsilon = 0.00001f;

namespace axis {
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
}  // namespace axis

inline const Quaternion kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// --- scalars -------------------------------------------------------------------------------
float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
// Interpolates with t clamped to [0, 1].
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
// Wraps t into [0, length).
float Repeat(float t, float length);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// Rounds to the nearest integer; exact halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
float RoundHalfToEven(float value);
int RoundToInt(float value);
bool Approximately(float a, float b);

// --- vectors -------------------------------------------------------------------------------
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
// Spherical interpolation of direction and linear interpolation of length, t clamped.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
// Unit vector, or zero when the vector is shorter than kNormalizeEpsilon.
Vector3 Normalized(const Vector3& v);
float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
float Distance(const Vector3& a, const Vector3& b);
float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
// Unsigned angle between two vectors in degrees.
float Angle(const Vector3& from, const Vector3& to);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);

// --- rotations -----------------------------------------------------------------------------
// Rotation from Euler degrees, composed roll (z), then pitch (x), then yaw (y).
Quaternion Euler(float pitchDeg, float yawDeg, float rollDeg);
Quaternion Euler(const Vector3& eulerDeg);
// Euler degrees of a rotation, each component in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float angleDeg, const Vector3& axis);
// Rotation that maps +z to forward (and +y as near to up as possible); identity for a zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = axis::up);
// Normalized linear interpolation with t clamped to [0, 1].
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
// Spherical interpolation along the shorter arc with t clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion Inverse(const Quaternion& q);
Quaternion Normalized(const Quaternion& q);
Vector3 Rotate(const Quaternion& q, const Vector3& v);

// Translation * rotation * scale.
Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

}  // namespace engine
