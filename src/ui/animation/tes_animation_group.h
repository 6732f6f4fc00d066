#pragma once

#include "framework/events/root_data_asset.h"
#include "ui/animation/animation_interface.h"

namespace Tessaro::Animations {

class TesAnimation;

/// Animations that start together. The group calls back when the last of them has finished; an empty one never does.
class TesAnimationGroup final : public RootDataAsset, public IAnimation {
public:
    static void Describe(Type<TesAnimationGroup>& type);

    explicit TesAnimationGroup(std::string id = {}) : id(std::move(id)) {}

    const std::string& Id() const { return id; }

    void Play(SceneObject* animator, FinishCallback finishCallback) override;
    bool Running() const override { return _playingCount > 0; }
    void ChangeCallback(FinishCallback finishCallback) override { _finishCallback = std::move(finishCallback); }
    /// Takes at least one frame. The callback is changed only on a group that is idle by then.
    Task<> Wait(bool changeCallback, FinishCallback finishCallback) override;
    void Stop(bool invokeFinishCallback) override;

    bool HaveEqualAnimationWith(const TesAnimationGroup& other) const;

private:
    void CountFinished();

    std::string id;
    int _playingCount = -1;
    FinishCallback _finishCallback;
};

}  // namespace Tessaro::Animations
