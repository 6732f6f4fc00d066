/*
 * Each provider stores a name while a scene is authored and uses it at run time to find the
 * matching target, since a reference to one avatar is of no use for the next. `Bind` writes that
 * name and `ReplaceTarget` reads it, so the field has to be filled before an avatar arrives.
 */
#include "experiences/binding/bind_providers.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/timeline/timeline_director.h"
#include "engine/timeline/virtual_camera.h"

namespace Vorn::Experiences {

MIRRORLING_REGISTER(TrackBindProvider);
MIRRORLING_REGISTER(VirtualCameraBindProvider);

void TrackBindProvider::Describe(Type<TrackBindProvider>& type) {
    type.Field("trackName", &TrackBindProvider::trackName);
}

void TrackBindProvider::Bind(Transform& avatar, SceneComponent& sceneComponent) {
    const auto& director = dynamic_cast<TimelineDirector&>(sceneComponent);
    for (const Ref<TimelineTrack>& track : director.GetTimeline().Outputs()) {
        const Object* bound = director.Binding(*track);
        // Unbound tracks are passed over first, so a null binding can't match an avatar that has
        // no target for the track.
        if (!bound || bound != track->TargetOn(avatar.GetObject())) continue;
        // The first match wins; without one the earlier name stays.
        trackName = track->StreamName();
        return;
    }
}

void TrackBindProvider::ReplaceTarget(Transform& avatar, SceneComponent& sceneComponent) {
    auto& director = dynamic_cast<TimelineDirector&>(sceneComponent);
    const Ref<Animator> animator = avatar.GetObject().GetComponentInChildren<Animator>();
    for (const Ref<TimelineTrack>& track : director.GetTimeline().Outputs()) {
        // No early exit here: if two tracks share the stream name, both get the animator.
        if (track->StreamName() == trackName) director.SetBinding(*track, animator);
    }
}

void VirtualCameraBindProvider::Describe(Type<VirtualCameraBindProvider>& type) {
    type.Field("targetObjectName", &VirtualCameraBindProvider::targetObjectName);
}

void VirtualCameraBindProvider::Bind(Transform& avatar, SceneComponent&) {
    targetObjectName = avatar.Name();
}

void VirtualCameraBindProvider::ReplaceTarget(Transform& avatar, SceneComponent& sceneComponent) {
    auto& camera = dynamic_cast<VirtualCamera&>(sceneComponent);
    for (const SceneObject* object : avatar.GetObject().Subtree(Search::Active)) {
        // The first active object of that name is taken. If there is none, the camera keeps its
        // present target.
        if (object->Name() == targetObjectName) return camera.SetLookAt(&object->GetTransform());
    }
}

}  // namespace Vorn::Experiences
