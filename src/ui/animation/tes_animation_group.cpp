/*
 * Runs the nested animations of a group as one and reports a single end. Play sets a counter to
 * the number of entries and hands each animation a callback that lowers it; the group's own
 * callback fires when the counter reaches zero. Wait and Stop pass the request on to the
 * animations, whose callbacks keep the counter right.
 */
#include "ui/animation/tes_animation_group.h"

#include <algorithm>

#include "core/log.h"
#include "ui/animation/tes_animation.h"

namespace Tessaro::Animations {

MIRRORLING_REGISTER(TesAnimationGroup);

void TesAnimationGroup::Describe(Type<TesAnimationGroup>& type) {
    type.Extends<RootDataAsset>().Field("id", &TesAnimationGroup::id);
}

void TesAnimationGroup::Play(SceneObject* animator, FinishCallback finishCallback) {
    ChangeCallback(std::move(finishCallback));
    if (Nested().empty()) return;
    if (std::ranges::any_of(Nested(), [](const auto& entry) { return entry && !entry.template As<TesAnimation>(); })) {
        return Log::Error("The group \"{}\" holds an asset that is not an animation", Name());
    }

    // Set before the loop, because an entry may count down at once. With three entries of which
    // one is null, the count goes from 3 to 2 in the loop and reaches 0 after two callbacks.
    _playingCount = static_cast<int>(Nested().size());
    const FinishCallback countFinished = [group = WeakRef<TesAnimationGroup>(this)] {
        if (group) group->CountFinished();
    };
    for (const Ref<NestedDataAsset>& entry : Nested()) {
        if (entry) {
            entry.As<TesAnimation>()->Play(animator, countFinished);
        } else {
            CountFinished();
        }
    }
}

Task<> TesAnimationGroup::Wait(bool changeCallback, FinishCallback finishCallback) {
    co_await NextFrame();
    if (changeCallback && !Running()) ChangeCallback(std::move(finishCallback));
    for (const Ref<TesAnimation>& animation : NestedOf<TesAnimation>()) {
        // The waits follow one another but last only as long as the longest animation, as all run
        // at once. Passing false keeps the counting callbacks in place.
        if (animation) co_await animation->Wait(false, nullptr);
    }
}

void TesAnimationGroup::Stop(bool invokeFinishCallback) {
    if (invokeFinishCallback) InvokeOnce(_finishCallback);
    // Dropped before the animations stop, so that the countdown they cause can't report a second
    // end. They are asked to call back whatever the argument says, since nothing else lowers the
    // count.
    _finishCallback = nullptr;
    for (const Ref<TesAnimation>& animation : NestedOf<TesAnimation>()) animation->Stop(true);
}

bool TesAnimationGroup::HaveEqualAnimationWith(const TesAnimationGroup& other) const {
    const std::vector<Ref<TesAnimation>> theirs = other.NestedOf<TesAnimation>();
    return std::ranges::any_of(NestedOf<TesAnimation>(), [&](const Ref<TesAnimation>& own) {
        return std::ranges::any_of(theirs, [&](const Ref<TesAnimation>& their) { return own->Equals(*their); });
    });
}

void TesAnimationGroup::CountFinished() {
    if (--_playingCount == 0) InvokeOnce(_finishCallback);
}

}  // namespace Tessaro::Animations
