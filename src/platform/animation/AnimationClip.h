#pragma once
// A clip of keyframes for an animated object and its children. Each track
// drives one property of one object, named by a path of child names from the
// animated object ("male head.obj/Sphere_left"; an empty path is the object
// itself). A clip holds plain values, so content can build it once and give it
// to many objects.
#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace bopple {

enum class AnimatedProperty {
    LocalPosition, // local units
    LocalEuler,    // degrees, interpolated as numbers: 0 to 720 spins twice
    LocalScale,
    Visibility, // the object's own active flag; x of the value: 1 shown, 0 hidden
};

enum class KeyInterpolation {
    Linear, // straight from key to key
    Smooth, // eases out of one key and into the next
    Step,   // holds each key's value until the next key
};

// A value at a time of the clip, in seconds.
struct Keyframe {
    float time = 0.0f;
    glm::vec3 value{0.0f};
};

struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    // Visibility tracks always step, whatever this says.
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    // In time order.
    std::vector<Keyframe> keys;

    // The value at `time`: the first key's value before it, the last key's
    // after it. A track without keys gives zero.
    glm::vec3 Sample(float time) const;
};

// A visibility key for VisibilityTrack.
struct VisibilityKey {
    float time = 0.0f;
    bool visible = true;
};

AnimationTrack PositionTrack(std::string path, std::vector<Keyframe> keys,
                             KeyInterpolation interpolation = KeyInterpolation::Linear);
AnimationTrack EulerTrack(std::string path, std::vector<Keyframe> keys,
                          KeyInterpolation interpolation = KeyInterpolation::Linear);
AnimationTrack ScaleTrack(std::string path, std::vector<Keyframe> keys,
                          KeyInterpolation interpolation = KeyInterpolation::Linear);
AnimationTrack VisibilityTrack(std::string path, const std::vector<VisibilityKey>& keys);

struct AnimationClip {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    // Where in the clip a state is after playing `elapsed` clip seconds: a
    // looping clip wraps, any other holds its last pose.
    float ClipTime(float elapsed) const;
};

} // namespace bopple
