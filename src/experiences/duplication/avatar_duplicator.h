#pragma once

#include "experiences/binding/binder.h"
#include "experiences/binding/changes_detector.h"

namespace Vorn::Experiences {

/// Keeps a copy of the shown avatar below its object, and hands each new copy to the `Binder` and the
/// `ChangesDetector` beside it. Its object is scaled by the product of two channels, either of which may be left out.
class AvatarDuplicator final : public SceneComponent {
public:
    static void Describe(Type<AvatarDuplicator>& type);

    void Duplicate(Ref<Animator> avatar);
    void ChangeScale(Vec3 scale);
    void ChangeLocalScale(float factor);

private:
    void OnStart() override { FollowAvatar(); }
    Routine<> FollowAvatar();
    Vec3 LastScale() const { return _scaleEvent ? _scaleEvent->Last() : Vec3(0); }
    float LastFactor() const { return _localScaleEvent ? _localScaleEvent->Last() : 0; }

    ContentReference animatorEventReference;
    ContentReference scaleEventReference;
    ContentReference localScaleEventReference;

    Ref<Vector3ObjectEvent> _scaleEvent;
    Ref<FloatObjectEvent> _localScaleEvent;
    Ref<SceneObject> _duplicate;
};

}  // namespace Vorn::Experiences
