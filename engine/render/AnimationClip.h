#pragma once
// A procedural animation: keyframed position, rotation (Euler degrees) and scale of the animated
// object or of its descendants, addressed by child path ("" is the object itself, "Lid/Hinge" a
// grandchild).
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Object;

enum class AnimationProperty { Position, Rotation, Scale };
// Linear: straight between keys; Smooth: eases in and out of every key.
enum class AnimationInterpolation { Linear, Smooth };

struct AnimationKey {
    float time = 0.0f;  // seconds into the clip
    Vector3 value{0.0f};  // local position, local Euler degrees or local scale
};

struct AnimationTrack {
    std::string path;
    AnimationProperty property = AnimationProperty::Position;
    std::vector<AnimationKey> keys;  // sorted by time

    // The value at a time in seconds, held flat outside the keys.
    Vector3 Evaluate(float time, AnimationInterpolation interpolation) const;
};

struct AnimationClip {
    std::string name;
    float length = 0.0f;  // seconds; 0 takes the last key's time
    bool loop = false;
    AnimationInterpolation interpolation = AnimationInterpolation::Linear;
    std::vector<AnimationTrack> tracks;

    // Seconds of one pass through the clip.
    float Length() const;
    // Poses the tracks' targets under root at a time in seconds (wrapped when looping, else held at
    // the end). Tracks whose path is missing are skipped.
    void Apply(Object& root, float time) const;
};

}  // namespace engine
