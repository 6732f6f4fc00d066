#pragma once

#include "engine/scene/scene_component.h"

namespace Vorn::Experiences {

/// One way in which a component of a scene is linked to an avatar that arrives at run time.
class BindProvider : public DataAsset {
public:
    /// For authoring: records how the component is linked to this avatar now.
    virtual void Bind(Transform& avatar, SceneComponent& sceneComponent) = 0;
    /// Both throw `std::bad_cast` for a component of the wrong kind.
    virtual void ReplaceTarget(Transform& avatar, SceneComponent& sceneComponent) = 0;
};

/// Binds the tracks of a `TimelineDirector` that have one stream name to the avatar's animator.
class TrackBindProvider final : public BindProvider {
public:
    static void Describe(Type<TrackBindProvider>& type);

    void Bind(Transform& avatar, SceneComponent& sceneComponent) override;
    void ReplaceTarget(Transform& avatar, SceneComponent& sceneComponent) override;

private:
    std::string trackName;
};

/// Has a `VirtualCamera` look at a named object of the avatar.
class VirtualCameraBindProvider final : public BindProvider {
public:
    static void Describe(Type<VirtualCameraBindProvider>& type);

    void Bind(Transform& avatar, SceneComponent& sceneComponent) override;
    void ReplaceTarget(Transform& avatar, SceneComponent& sceneComponent) override;

private:
    std::string targetObjectName;
};

}  // namespace Vorn::Experiences
