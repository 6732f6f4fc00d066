/*
 * Applies a list of providers to each announced animator, and restores them when the second
 * channel raises its secondary event or the detector is destroyed. Everything hangs on the
 * animator channel; without the other one, only the restoring on that event is lost.
 */
#include "experiences/binding/changes_detector.h"

namespace Vorn::Experiences {

MIRRORLING_REGISTER(ChangesDetector);

void ChangesDetector::Describe(Type<ChangesDetector>& type) {
    using Self = ChangesDetector;
    type.Field("callOnlyOutside", &Self::callOnlyOutside).Field("providers", &Self::providers);
    type.Field("animatorEventReference", &Self::animatorEventReference);
    type.Field("avatarChangedEventReference", &Self::avatarChangedEventReference);
}

void ChangesDetector::ApplyChanges(Ref<Animator> avatar) {
    // Null is passed on as it comes, so providers have to accept it.
    for (const Ref<ChangesProvider>& provider : providers) provider->Apply(avatar);
}

void ChangesDetector::Restore(Ref<Transform> avatar) {
    for (const Ref<ChangesProvider>& provider : providers) provider->Restore(avatar);
}

void ChangesDetector::OnStart() {
    if (!callOnlyOutside) FollowAvatar();
}

Routine<> ChangesDetector::FollowAvatar() {
    // The wait and both loads are set up before the first `co_await`, so that they overlap rather
    // than add up.
    const Task<> settled = WaitFrames(2);
    const auto animatorLoad = animatorEventReference.Load<AnimatorChannel>();
    const auto changedLoad = avatarChangedEventReference.Load<TransformChannel>();
    _animatorEvent = co_await animatorLoad;
    const Ref<TransformChannel> avatarChanged = co_await changedLoad;
    if (!_animatorEvent) co_return;

    _animatorEvent->OnEvent.Add(this, &ChangesDetector::ApplyChanges);
    if (avatarChanged) avatarChanged->OnSecondaryEvent.Add(this, &ChangesDetector::Restore);
    co_await settled;
    // Looked up after the wait, as the avatar may have changed or been hidden. One announced
    // during the wait gets its changes twice, so `Apply` must bear repeating.
    if (Animator* avatar = ShownAnimator(*_animatorEvent)) ApplyChanges(avatar);
}

void ChangesDetector::OnDestroy() {
    // The channel is null if its load never finished. A hidden avatar is restored too, as `Last`
    // doesn't ask whether it is shown.
    if (_animatorEvent && _animatorEvent->Last()) Restore(&_animatorEvent->Last()->GetTransform());
}

}  // namespace Vorn::Experiences
