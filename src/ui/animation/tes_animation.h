#pragma once

#include "engine/animation/animation_curve.h"
#include "engine/scene/scene_component.h"
#include "framework/events/root_data_asset.h"
#include "framework/math/tes_math.h"
#include "ui/animation/animation_interface.h"

namespace Tessaro::Animations {

/// Where a run ends: at `finish`, or at the current value plus or times `finish`.
enum class TargetOperation { Overwrite, Add, Multiply };

/// Animates one property of the components that it finds below whoever plays it. The search takes one frame and is
/// made once for each animator.
class TesAnimation : public NestedDataAsset, public IAnimation {
public:
    /// What every run keeps constant. Only `Start` jumps to `start`; the others go on from the current value.
    enum class AnimationProperty { Duration, Speed, Start };

    static void Describe(Type<TesAnimation>& type);

    void Play(SceneObject* animator, FinishCallback finishCallback) override;
    /// A stopped run counts until the next frame.
    bool Running() const override { return _running; }
    void ChangeCallback(FinishCallback finishCallback) override { _onFinished = std::move(finishCallback); }
    Task<> Wait(bool changeCallback, FinishCallback finishCallback) override;
    void Stop(bool invokeFinishCallback) override;

    /// Whether the two would write the same property of the same targets.
    virtual bool Equals(const TesAnimation& other) const;

    float Duration() const { return duration + delay; }
    float CalculatedDuration() const { return _calculatedDuration; }

    std::vector<Ref<SceneComponent>> Components;
    float Progress = 0;

protected:
    virtual const TypeInfo* GetComponentType() const = 0;
    /// Reads the run's start value; false when there is nothing to animate.
    virtual bool PrepareTargets() { return !Components.empty(); }
    virtual void UpdateCurrentProgressFromStart() = 0;
    virtual void SetConstantStart() = 0;
    virtual void OverwriteTarget() = 0;
    virtual void AddTarget() = 0;
    virtual void MultiplyTarget() = 0;
    /// Only when a run ends by itself.
    virtual void Finish() {}
    virtual void Interpolate() = 0;

private:
    Routine<> FindTargetsAndPlay(Ref<SceneObject> animator);
    bool HasSearched(const SceneObject& animator) const;
    void Init(SceneObject& animator);
    void Begin();
    void PrepareParameters();
    Task<> RunAnimation();
    bool HasTimeLeft() const;
    void Step();

    bool playOver = false;
    bool loop = false;
    bool swing = false;
    AnimationProperty constant = AnimationProperty::Duration;
    float delay = 0;     // seconds
    float duration = 1;  // seconds
    EasingType easing = EasingType::Linear;
    AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    bool multiComponents = false;
    bool excludeSelf = false;
    std::string targetObjectName;
    TargetOperation operation = TargetOperation::Overwrite;

    std::vector<Ref<SceneObject>> _searchedAnimators;
    float _timer = 0;
    float _calculatedDuration = 0;
    bool _awaitsTargets = false;
    bool _running = false;
    bool _stopped = false;
    unsigned _runNumber = 0;
    Task<> _animationRun;
    FinishCallback _onFinished;
    FinishCallback _pendingCallback;  // of a play that waits for its targets
};

}  // namespace Tessaro::Animations
