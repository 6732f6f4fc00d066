/*
 * Copies the garments worn by the avatar below its own object and fits them to the rig of the skin
 * found there. A new garment or a new avatar starts the whole copying again, through Duplicate,
 * which allows one run at a time. The copies are held in a list, so that the next run can destroy
 * them first.
 */
#include "experiences/duplication/clothes_duplicator.h"

#include "core/log.h"
#include "experiences/duplication/copies.h"

namespace Vorn::Experiences {

MIRRORLING_REGISTER(ClothesDuplicator);

void ClothesDuplicator::Describe(Type<ClothesDuplicator>& type) {
    type.Field("animatorEventReference", &ClothesDuplicator::animatorEventReference);
    type.Field("garmentSelectEventReference", &ClothesDuplicator::garmentSelectEventReference);
}

Routine<> ClothesDuplicator::FollowGarments() {
    // Counted from here, alongside the loads, not after them.
    const Task<> settled = WaitFrames(3);
    const auto animatorLoad = animatorEventReference.Load<AnimatorChannel>();
    const auto garmentLoad = garmentSelectEventReference.Load<TransformChannel>();
    const Ref<AnimatorChannel> animatorEvent = co_await animatorLoad;
    _garmentTransformEvent = co_await garmentLoad;
    co_await NextFrame();

    animatorEvent->OnEvent.Add(this, &ClothesDuplicator::DressNewAvatar);
    _garmentTransformEvent->OnPrimaryEvent.Add(this, &ClothesDuplicator::Duplicate);
    co_await settled;
    const Ref<Transform> garment = _garmentTransformEvent->LastPrimary();
    // A garment announced earlier is copied at once only if an avatar is shown or the garment
    // itself is active.
    if (garment && (ShownAnimator(*animatorEvent) || garment->GetObject().IsActiveSelf())) Duplicate(garment);
}

void ClothesDuplicator::DressNewAvatar() {
    if (const Ref<Transform> garment = _garmentTransformEvent->LastPrimary()) Duplicate(garment);
}

void ClothesDuplicator::Duplicate(Ref<Transform> garment) {
    // A run still waiting would otherwise add its copies beside those of the new one.
    _duplication.Cancel();
    _duplication = DuplicateAsync(std::move(garment));
}

Routine<> ClothesDuplicator::DuplicateAsync(Ref<Transform> garment) {
    // The list is emptied before its objects are destroyed, so it doesn't keep references to them.
    for (const Ref<SceneObject>& copy : std::exchange(_garments, {})) Destroy(copy);
    co_await WaitFrames(2);
    // During the wait the garment may have gone or lost its parent.
    if (!garment || !garment->Parent()) co_return;

    // Looked up before the loop adds copies, so that none of the new garments can be taken for the
    // avatar's skin.
    const auto source = GetObject().GetComponentInChildren<SkinnedMeshRenderer>();
    Log::Message("avatar skin {}", source ? source->Name() : "");
    // Goes through everything below the garment's parent, so one announced garment brings the
    // others worn beside it too.
    for (const auto& worn : garment->Parent()->GetObject().GetComponentsInChildren<SkinnedMeshRenderer>()) {
        const Transform* model = worn->GetTransform().Parent();
        if (!model) continue;
        const Ref<SceneObject> copy = _garments.emplace_back(CopyToAnchor(model->GetObject(), GetObject()));
        const auto target = copy->GetComponentInChildren<SkinnedMeshRenderer>();
        Log::Message("garment skin {}", target->Name());
        SkinExtension::CopyRigFrom(*target, source);
    }
}

}  // namespace Vorn::Experiences
