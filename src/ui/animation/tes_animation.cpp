#include "ui/animation/tes_animation.h"

#include <algorithm>
#include <cmath>

#include "core/clock.h"
#include "core/log.h"
#include "engine/scene/scene_object.h"

namespace Tessaro::Animations {
namespace {

bool IsOfType(const SceneComponent& component, const TypeInfo& wanted) {
    for (const TypeInfo* type = &component.GetType(); type; type = type->base) {
        if (type == &wanted) return true;
    }
    return false;
}

float PingPong(float t) {
    return 1 - std::abs(std::fmod(t, 2.0f) - 1);
}

}  // namespace

void TesAnimation::Describe(Type<TesAnimation>& type) {
    type.Field("playOver", &TesAnimation::playOver);
    type.Field("loop", &TesAnimation::loop).Field("swing", &TesAnimation::swing);
    type.Field("constant", &TesAnimation::constant);
    type.Field("delay", &TesAnimation::delay).Field("duration", &TesAnimation::duration);
    type.Field("easing", &TesAnimation::easing).Field("curve", &TesAnimation::curve);
    type.Field("multiComponents", &TesAnimation::multiComponents).Field("excludeSelf", &TesAnimation::excludeSelf);
    type.Field("targetObjectName", &TesAnimation::targetObjectName);
    type.Field("operation", &TesAnimation::operation);
}

void TesAnimation::Play(SceneObject* animator, FinishCallback finishCallback) {
    _awaitsTargets = animator && !HasSearched(*animator);
    if (_awaitsTargets) {
        // A run that ends while the search waits still calls back whoever played it.
        _pendingCallback = std::move(finishCallback);
        FindTargetsAndPlay(animator);
    } else {
        _pendingCallback = nullptr;
        ChangeCallback(std::move(finishCallback));
        Log::Guard([this] { Begin(); });
    }
}

Task<> TesAnimation::Wait(bool changeCallback, FinishCallback finishCallback) {
    if (changeCallback) ChangeCallback(std::move(finishCallback));
    if (_running) co_await _animationRun;
}

void TesAnimation::Stop(bool invokeFinishCallback) {
    _stopped = true;
    // A play that still waits for its targets is stopped as well, and ends as a stopped run does.
    FinishCallback pending = std::exchange(_pendingCallback, nullptr);
    _awaitsTargets = false;
    if (!invokeFinishCallback) _onFinished = pending = nullptr;
    InvokeOnce(_onFinished);
    InvokeOnce(pending);
}

bool TesAnimation::Equals(const TesAnimation& other) const {
    return &GetType() == &other.GetType() && excludeSelf == other.excludeSelf &&
           multiComponents == other.multiComponents && targetObjectName == other.targetObjectName;
}

Routine<> TesAnimation::FindTargetsAndPlay(Ref<SceneObject> animator) {
    co_await NextFrame();
    if (animator && !HasSearched(*animator)) Init(*animator);
    if (!std::exchange(_awaitsTargets, false)) co_return;
    ChangeCallback(std::exchange(_pendingCallback, nullptr));
    Begin();
}

bool TesAnimation::HasSearched(const SceneObject& animator) const {
    return std::ranges::any_of(_searchedAnimators, [&](const SceneObject* searched) { return searched == &animator; });
}

void TesAnimation::Init(SceneObject& animator) {
    const TypeInfo* type = GetComponentType();
    if (!type) return Log::Error("Can't get Component Type of animation \"{}\"", Name());

    std::vector<Ref<SceneComponent>> found = animator.GetComponentsInChildren<SceneComponent>(Search::All);
    std::erase_if(found, [&](const Ref<SceneComponent>& component) {
        return !IsOfType(*component, *type) || (excludeSelf && &component->GetObject() == &animator) ||
               (!targetObjectName.empty() && component->Name() != targetObjectName);
    });
    if (found.empty()) return Log::Warning("Can't get {} of animation \"{}\"", type->fullName, Name());

    Components.insert(Components.end(), found.begin(), multiComponents ? found.end() : found.begin() + 1);
    _searchedAnimators.emplace_back(&animator);
}

void TesAnimation::Begin() {
    if (_running && !_stopped && !playOver) return;
    ++_runNumber;
    _running = _stopped = false;
    if (!PrepareTargets()) return InvokeOnce(_onFinished);
    PrepareParameters();

    const unsigned number = _runNumber;
    Task<> run = RunAnimation();
    // A run without duration has called back already, and that may have begun the next one.
    if (number == _runNumber) _animationRun = std::move(run);
}

void TesAnimation::PrepareParameters() {
    _timer = -delay;
    _calculatedDuration = duration;
    switch (constant) {
        case AnimationProperty::Duration: break;
        case AnimationProperty::Speed:
            UpdateCurrentProgressFromStart();
            if (const float share = TesMath::Ease(easing, 1 - Progress, &curve); std::isfinite(share)) {
                _calculatedDuration *= share;
            }
            break;
        case AnimationProperty::Start: SetConstantStart(); break;
        default: throw std::out_of_range("constant");
    }
    switch (operation) {
        case TargetOperation::Overwrite: return OverwriteTarget();
        case TargetOperation::Add: return AddTarget();
        case TargetOperation::Multiply: return MultiplyTarget();
        default: throw std::out_of_range("operation");
    }
}

Task<> TesAnimation::RunAnimation() {
    const unsigned number = _runNumber;
    _running = true;
    try {
        while (!_stopped && HasTimeLeft()) {
            Step();
            co_await NextFrame();
            if (number != _runNumber || IsDestroyed()) co_return;
        }
        _running = false;
        if (_stopped) co_return;
        Finish();
        InvokeOnce(_onFinished);
    } catch (const std::exception&) {
        if (number == _runNumber) _running = false;
        Log::Exception();
    }
}

bool TesAnimation::HasTimeLeft() const {
    return loop || _timer < _calculatedDuration || (swing && _timer < 2 * _calculatedDuration);
}

void TesAnimation::Step() {
    _timer += Clock::Delta();
    // A pass that takes no time is over as soon as the delay is.
    const float instant = _timer < 0 || swing ? 0 : 1;
    const float passes = _calculatedDuration > 0 ? std::max(_timer, 0.0f) / _calculatedDuration : instant;
    const float linear = swing ? PingPong(passes) : (loop ? passes - std::floor(passes) : Clamp01(passes));
    Progress = TesMath::Ease(easing, linear, &curve);
    Interpolate();
}

}  // namespace Tessaro::Animations
