#pragma once

#include <array>
#include <optional>

#include "core/app_run.h"
#include "core/callback_list.h"

namespace Mirrorling {

class SceneComponent;

/// The places in a frame where the engine's systems do their work.
enum class Phase { Input, Animation, Layout, Render };

/// The running app's frame loop. A frame is: input, fixed steps, start of new components, update, task resumption,
/// animation, late update, layout, rendering, end-of-frame waits, destruction.
class Runtime {
public:
    static constexpr double kFixedStep = 0.02;  // seconds

    Runtime();
    /// Tells the components that the app quits, destroys the scenes and ends the run.
    ~Runtime();

    static Runtime& Current();

    /// Runs one frame that stands for the given time.
    void Frame(double seconds);

    /// A system adds itself here, usually from the constructor of its `AppState`. What it throws is logged.
    CallbackList<>& On(Phase phase) { return _phases[static_cast<int>(phase)]; }

    /// Tell the started components of a change.
    void SetPaused(bool paused);
    void SetFocused(bool focused);

    void RequestQuit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }

    /// The frames a second that the app asks its host for.
    int targetFrameRate = 60;

private:
    friend class SceneComponent;

    void Schedule(SceneComponent& component);
    void StartNewComponents();
    void DropIdleComponents();
    void RunPhase(Phase phase);
    template <class... Args>
    void Step(void (SceneComponent::*step)(Args...), Args... args);

    std::optional<AppRun> _run{std::in_place};
    std::array<CallbackList<>, 4> _phases;
    std::vector<Ref<SceneComponent>> _components;
    double _fixedBacklog = 0;
    bool _paused = false, _focused = true, _quitRequested = false;
};

}  // namespace Mirrorling
