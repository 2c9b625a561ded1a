/*
 * Samples keyframed tracks and writes the results into the local transforms of an object and its
 * descendants. Apply fits the time to the clip's length, then finds each track's target by path
 * and evaluates the track there. Playback time is kept by the caller, so a clip can pose several
 * objects.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"

namespace engine {

Vector3 AnimationTrack::Evaluate(float time, AnimationInterpolation interpolation) const {
    if (keys.empty()) return Vector3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            float f = span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f;
            // Smoothstep: a quarter of the way, 0.25, becomes 0.15625, while 0, 0.5 and 1 stay
            // put.
            if (interpolation == AnimationInterpolation::Smooth) f = f * f * (3.0f - 2.0f * f);
            // Rotations are mixed as plain numbers too: keys of 350 and 10 degrees pass through
            // 180 halfway.
            return glm::mix(keys[i - 1].value, keys[i].value, f);
        }
    }
    return keys.back().value;
}

float AnimationClip::Length() const {
    if (length > 0.0f) return length;
    float last = 0.0f;
    // Keys are sorted, so the last key of a track is its latest; the longest track sets the
    // length.
    for (const AnimationTrack& t : tracks)
        if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
    return last;
}

void AnimationClip::Apply(Object& root, float time) const {
    const float len = Length();
    // A clip of zero length leaves the time as it came, since there is no span to wrap or clamp
    // to.
    if (len > 0.0f) time = loop ? Repeat(time, len) : std::clamp(time, 0.0f, len);
    for (const AnimationTrack& track : tracks) {
        Object* target = track.path.empty() ? &root : root.transform.Find(track.path);
        if (!target || track.keys.empty()) continue;
        const Vector3 v = track.Evaluate(time, interpolation);
        switch (track.property) {
        case AnimationProperty::Position:
            target->transform.SetLocalPosition(v);
            break;
        case AnimationProperty::Rotation:
            target->transform.SetLocalEulerAngles(v);
            break;
        case AnimationProperty::Scale:
            target->transform.SetLocalScale(v);
            break;
        }
    }
}

}  // namespace engine
