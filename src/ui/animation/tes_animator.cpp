/*
 * Finds animation groups by id and plays them on the object of this component. The first play may
 * swap the groups for private copies; each play then stops running groups that share a property
 * with the chosen one before it starts. Waiting and stopping work on a snapshot of the list,
 * because a finish callback may change it meanwhile.
 */
#include "ui/animation/tes_animator.h"

#include "core/log.h"
#include "engine/scene/scene_object.h"

namespace Tessaro::Animations {

MIRRORLING_REGISTER(TesAnimator);

void TesAnimator::Describe(Type<TesAnimator>& type) {
    type.Field("playOnStart", &TesAnimator::playOnStart);
    type.Field("instantiateAnimations", &TesAnimator::instantiateAnimations);
    type.Field("animationGroups", &TesAnimator::animationGroups);
    type.Field("defaultCallback", &TesAnimator::defaultCallback);
    type.Method("Play", +[](TesAnimator& self, std::string_view id) { self.Play(id); });
    type.Method("Stop", +[](TesAnimator& self, bool invokeFinishCallback) { self.Stop(invokeFinishCallback); });
}

Ref<TesAnimationGroup> TesAnimator::Copy(const TesAnimationGroup& group) {
    std::vector<Ref<NestedDataAsset>> animations;
    for (const Ref<NestedDataAsset>& animation : group.Nested()) {
        if (animation) animations.push_back(Clone(*animation));
    }
    // The new group starts idle and without a callback, whatever the source is doing. Null entries
    // were left out above, so its count covers real animations only.
    const Ref<TesAnimationGroup> copy = Create<TesAnimationGroup>(group.Id());
    copy->SetName(group.Name());
    copy->SetNested(std::move(animations));
    return copy;
}

AnimationGroups TesAnimator::Copy(const AnimationGroups& groups) {
    AnimationGroups copies;
    for (const Ref<TesAnimationGroup>& group : groups) {
        if (group) copies.push_back(Copy(*group));
    }
    return copies;
}

void TesAnimator::OnStart() {
    if (!playOnStart.empty()) Play(playOnStart);
}

// Goes through the other overload, so the default callback follows the same rules as one that is
// passed in.
void TesAnimator::Play(std::string_view id) {
    Play(id, [animator = Ref<TesAnimator>(this)] {
        if (animator) animator->defaultCallback.Invoke();
    });
}

void TesAnimator::Play(std::string_view id, FinishCallback finishCallback) {
    if (!animationGroups) return InvokeOnce(finishCallback);
    // A group keeps its count and callback in the asset itself, so animators that shared one would
    // disturb each other. The exchange makes this happen once; groups added later are copied in
    // Add.
    if (!std::exchange(_initialized, true) && instantiateAnimations) animationGroups = Copy(*animationGroups);

    const Ref<TesAnimationGroup> chosen = FindGroup(id);
    // For an unknown id the callback is dropped without being called, unlike the case of absent
    // groups above.
    if (!chosen) return;
    for (const Ref<TesAnimationGroup>& other : Groups()) {
        // If a running group fades the same targets as the chosen one, its callback fires here,
        // before the chosen group starts. A group with the same id is passed over, so a replay
        // doesn't stop itself first.
        if (other && other->Id() != id && other->Running() && chosen->HaveEqualAnimationWith(*other)) other->Stop(true);
    }
    chosen->Play(&GetObject(), std::move(finishCallback));
}

Task<> TesAnimator::Wait() {
    if (!animationGroups) co_return;
    co_await NextFrame();
    for (const Ref<TesAnimationGroup>& group : Groups()) {
        // Running is tested when a group's turn comes, so one that ended during an earlier wait is
        // skipped.
        if (group && group->Running()) co_await group->Wait(false, nullptr);
    }
}

void TesAnimator::Stop(bool invokeFinishCallback) {
    for (const Ref<TesAnimationGroup>& group : Groups()) {
        if (group && group->Running()) group->Stop(invokeFinishCallback);
    }
}

void TesAnimator::Stop(std::string_view id, bool invokeFinishCallback) {
    if (!animationGroups) return;
    // Unlike the overload for all groups, this doesn't test Running, so an idle group loses its
    // stored callback too.
    if (const Ref<TesAnimationGroup> group = FindGroup(id)) group->Stop(invokeFinishCallback);
}

void TesAnimator::Add(Ref<TesAnimationGroup> group) {
    if (!group) return;
    if (!animationGroups) animationGroups.emplace();
    // Before the first play the group goes in as it is, since that play copies the whole list;
    // copying here as well would be wasted.
    animationGroups->push_back(instantiateAnimations && _initialized ? Copy(*group) : group);
}

void TesAnimator::Add(const AnimationGroups& groups) {
    for (const Ref<TesAnimationGroup>& group : groups) Add(group);
}

// The list must exist, which both callers check first. Among groups with the same id the first one
// wins.
Ref<TesAnimationGroup> TesAnimator::FindGroup(std::string_view id) const {
    for (const Ref<TesAnimationGroup>& group : *animationGroups) {
        if (group && group->Id() == id) return group;
    }
    Log::Warning("Can't find animation. Please check animation id");
    return nullptr;
}

}  // namespace Tessaro::Animations
