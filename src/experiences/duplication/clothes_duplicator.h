#pragma once

#include "engine/remote/content_reference.h"
#include "experiences/binding/avatar_channel.h"

namespace Vorn::Experiences {

/// Keeps copies of all worn garments below its object, bound to the avatar copy that stands there.
class ClothesDuplicator final : public SceneComponent {
public:
    static void Describe(Type<ClothesDuplicator>& type);

    /// Copies the garment and its worn siblings two frames from now, in place of any earlier copies.
    void Duplicate(Ref<Transform> garment);

private:
    void OnStart() override { FollowGarments(); }
    Routine<> FollowGarments();
    void DressNewAvatar();
    Routine<> DuplicateAsync(Ref<Transform> garment);

    ContentReference animatorEventReference;
    ContentReference garmentSelectEventReference;

    Ref<TransformChannel> _garmentTransformEvent;
    std::vector<Ref<SceneObject>> _garments;
    Task<> _duplication;
};

}  // namespace Vorn::Experiences
