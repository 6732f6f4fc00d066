#include "ui/animation/sequence_animator.h"

#include "engine/scene/scene_object.h"

namespace Tessaro::Animations {

MIRRORLING_REGISTER(SequenceAnimator);

void SequenceAnimator::Describe(Type<SequenceAnimator>& type) {
    type.Field("playOnStart", &SequenceAnimator::playOnStart);
    type.Field("instantiateAnimations", &SequenceAnimator::instantiateAnimations);
    type.Field("loop", &SequenceAnimator::loop).Field("animationGroups", &SequenceAnimator::animationGroups);
    type.Method("Play", &SequenceAnimator::Play).Method("Stop", &SequenceAnimator::Stop);
}

void SequenceAnimator::OnStart() {
    if (playOnStart) Play();
}

Routine<> SequenceAnimator::Play() {
    if (!std::exchange(_initialized, true) && instantiateAnimations)
        animationGroups = TesAnimator::Copy(animationGroups);
    _playing = true;
    do {
        for (const Ref<TesAnimationGroup>& group : AnimationGroups(animationGroups)) {
            _current = group;
            group->Play(&GetObject(), nullptr);
            co_await group->Wait(false, nullptr);
            if (!_playing) co_return;
        }
    } while (loop && !animationGroups.empty());  // an empty loop would never give the frame back
    _playing = false;
}

void SequenceAnimator::Stop() {
    loop = false;
    if (_current) _current->Stop(false);
    _playing = false;
    _current = nullptr;
}

}  // namespace Tessaro::Animations
