#pragma once

#include <functional>

#include "core/task.h"
#include "framework/namespaces.h"

namespace Mirrorling {
class SceneObject;
}

namespace Tessaro::Animations {

/// May be empty.
using FinishCallback = std::function<void()>;

/// What animations and groups of them share. A finish callback is invoked at most once.
class IAnimation {
public:
    virtual ~IAnimation() = default;

    /// Targets are looked for at and below `animator`.
    virtual void Play(SceneObject* animator, FinishCallback finishCallback) = 0;
    virtual bool Running() const = 0;
    virtual void ChangeCallback(FinishCallback finishCallback) = 0;
    /// Ends with the current play.
    virtual Task<> Wait(bool changeCallback, FinishCallback finishCallback) = 0;
    virtual void Stop(bool invokeFinishCallback) = 0;
};

/// Clears the callback before invoking it, so that it may set the next one.
inline void InvokeOnce(FinishCallback& callback) {
    if (const FinishCallback taken = std::exchange(callback, nullptr)) taken();
}

}  // namespace Tessaro::Animations
