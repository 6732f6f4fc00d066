#pragma once

#include "core/maths.h"
#include "engine/timeline/timeline.h"

namespace Mirrorling {

/// Makes a `VirtualCamera` live for the length of each shot, and carries it around its parent.
class ShotTrack final : public TimelineTrack {
public:
    struct Shot {
        static void Describe(Type<Shot>& type);

        float start = 0, end = 0;
        /// Degrees around the parent from its z axis towards its x axis, height, and distance over the ground.
        Vec3 from, to;
        float fieldOfView = 40;
    };

    static void Describe(Type<ShotTrack>& type);

    Object* TargetOn(SceneObject& object) const override;
    void Evaluate(Object& target, Playhead playhead) const override;
    void Release(Object& target) const override;

private:
    std::vector<Shot> shots;
};

/// Takes a `Light` through its colours, again and again.
class LightTrack final : public TimelineTrack {
public:
    static void Describe(Type<LightTrack>& type);

    Object* TargetOn(SceneObject& object) const override;
    void Evaluate(Object& target, Playhead playhead) const override;

private:
    std::vector<Color> colors;
    float every = 1;  // beats from one colour to the next
};

/// Tells the materials at and below an object the playhead, as "_Beat", so that shaders keep time with the music.
class BeatTrack final : public TimelineTrack {
public:
    Object* TargetOn(SceneObject& object) const override;
    void Evaluate(Object& target, Playhead playhead) const override;
};

}  // namespace Mirrorling
