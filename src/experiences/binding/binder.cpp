/*
 * Loads the animator channel at the start, then has every listed provider relink its component
 * whenever the channel announces an avatar.
 */
#include "experiences/binding/binder.h"

namespace Vorn::Experiences {

MIRRORLING_REGISTER(Binder);

void Binder::Bind::Describe(Type<Bind>& type) {
    type.Field("provider", &Bind::provider).Field("componentInScene", &Bind::componentInScene);
}

void Binder::Describe(Type<Binder>& type) {
    type.Field("callOnlyOutside", &Binder::callOnlyOutside).Field("providers", &Binder::providers);
    type.Field("animatorEventReference", &Binder::animatorEventReference);
}

void Binder::ReplaceTargets(Ref<Animator> avatar) {
    // A null announcement leaves the links to the previous avatar in place.
    if (!avatar) return;
    for (const Bind& bind : providers) bind.provider->ReplaceTarget(avatar->GetTransform(), *bind.componentInScene);
}

void Binder::OnStart() {
    if (!callOnlyOutside) FollowAvatar();
}

Routine<> Binder::FollowAvatar() {
    const Ref<AnimatorChannel> channel = co_await animatorEventReference.Load<AnimatorChannel>();
    if (!channel) co_return;
    channel->OnEvent.Add(this, &Binder::ReplaceTargets);
    // Catches up with an avatar announced before the load ended, for which no event will come.
    ReplaceTargets(channel->Last());
}

}  // namespace Vorn::Experiences
