/*
 * Builds keyframe tracks and reads values from them. The track functions fill in an AnimationTrack
 * for one property, ClipTime() turns elapsed time into a time within the clip, and Sample() gives
 * a track's value at such a time. Nothing here sorts the keys, and Sample() relies on their being
 * in time order.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace bopple {

glm::vec3 AnimationTrack::Sample(float time) const {
    if (keys.empty())
        return glm::vec3(0.0f);
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // The first key after `time`; there is one before it too.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    // When two inner keys share a time, the search passes both, so the later one wins from that
    // moment on and the value jumps.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const bool step =
        interpolation == KeyInterpolation::Step || property == AnimatedProperty::Visibility;
    // With ordered keys b.time is greater here; the second test keeps unordered ones from dividing
    // by zero or less.
    if (step || b.time <= a.time)
        return a.value;
    float u = (time - a.time) / (b.time - a.time);
    // The speed is zero at both keys: a u of 0.25 becomes 0.15625, while 0.5 stays 0.5.
    if (interpolation == KeyInterpolation::Smooth)
        u = u * u * (3.0f - 2.0f * u);
    return glm::mix(a.value, b.value, u);
}

namespace {

AnimationTrack MakeTrack(std::string path, AnimatedProperty property, std::vector<Keyframe> keys,
                         KeyInterpolation interpolation) {
    AnimationTrack track;
    track.path = std::move(path);
    track.property = property;
    track.interpolation = interpolation;
    track.keys = std::move(keys);
    return track;
}

} // namespace

AnimationTrack PositionTrack(std::string path, std::vector<Keyframe> keys,
                             KeyInterpolation interpolation) {
    return MakeTrack(std::move(path), AnimatedProperty::LocalPosition, std::move(keys),
                     interpolation);
}

AnimationTrack EulerTrack(std::string path, std::vector<Keyframe> keys,
                          KeyInterpolation interpolation) {
    return MakeTrack(std::move(path), AnimatedProperty::LocalEuler, std::move(keys), interpolation);
}

AnimationTrack ScaleTrack(std::string path, std::vector<Keyframe> keys,
                          KeyInterpolation interpolation) {
    return MakeTrack(std::move(path), AnimatedProperty::LocalScale, std::move(keys), interpolation);
}

AnimationTrack VisibilityTrack(std::string path, const std::vector<VisibilityKey>& keys) {
    std::vector<Keyframe> frames;
    frames.reserve(keys.size());
    for (const VisibilityKey& key : keys)
        frames.push_back({key.time, glm::vec3(key.visible ? 1.0f : 0.0f)});
    return MakeTrack(std::move(path), AnimatedProperty::Visibility, std::move(frames),
                     KeyInterpolation::Step);
}

float AnimationClip::ClipTime(float elapsed) const {
    // Also keeps a zero length away from fmod, which would give NaN.
    if (length <= 0.0f)
        return 0.0f;
    if (!loop)
        return std::clamp(elapsed, 0.0f, length);
    const float t = std::fmod(elapsed, length);
    // fmod keeps the sign of elapsed: with a length of 2, -0.5 stays -0.5 and is moved to 1.5. An
    // elapsed time of exactly 2 wraps to 0.
    return t < 0.0f ? t + length : t;
}

} // namespace bopple
