#pragma once

#include <vector>

#include "core/object.h"
#include "core/task.h"

namespace Mirrorling {

class SceneObject;

/// Where a timeline stands.
struct Playhead {
    float beat = 0;
    float secondsPerBeat = 1;
};

/// One output of a timeline. The asset's name is its stream name, by which a director binds it to an object.
class TimelineTrack : public DataAsset {
public:
    const std::string& StreamName() const { return Name(); }

    /// What the track acts on when it is given this object: the object or one of its components. May be null.
    virtual Object* TargetOn(SceneObject& object) const = 0;
    /// Fetches what the track plays. Until that has come, the track plays without it.
    virtual void Prepare() {}
    /// Does nothing to a target of the wrong kind.
    virtual void Evaluate(Object& target, Playhead playhead) const = 0;
    /// The director no longer drives the target.
    virtual void Release(Object& /*target*/) const {}
};

/// Tracks that play side by side and loop together. All times are in beats.
class Timeline final : public DataAsset {
public:
    static void Describe(Type<Timeline>& type);

    const std::vector<Ref<TimelineTrack>>& Outputs() const { return nested; }
    Playhead PlayheadAt(double seconds) const;

private:
    float tempo = 60;  // beats a minute
    float length = 1;
    std::vector<Ref<TimelineTrack>> nested;
};

}  // namespace Mirrorling
