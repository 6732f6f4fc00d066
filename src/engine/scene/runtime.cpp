/*
 * Drives the app frame by frame and calls the steps of its components in a fixed order. A
 * component joins the list when it begins to run, is started once before its updates, and is
 * dropped at the end of a frame if it no longer runs. Each step and phase is guarded, so a throw
 * is logged and the rest of the frame still happens.
 */
#include "engine/scene/runtime.h"

#include "core/clock.h"
#include "core/log.h"
#include "core/object_store.h"
#include "core/scheduler.h"
#include "engine/scene/scene_manager.h"

namespace Mirrorling {
namespace {

Runtime* currentRuntime = nullptr;

}  // namespace

Runtime::Runtime() {
    currentRuntime = this;
}

Runtime::~Runtime() {
    // The quit steps run while the scenes still stand. The run goes after the scenes, because the
    // scene manager is part of its state.
    Step(&SceneComponent::OnAppQuit);
    _run->Objects().Sweep();
    SceneManager::Current().CloseAll();
    _run.reset();
    // Cleared last, as steps that run while the scenes close may still ask for Current.
    currentRuntime = nullptr;
}

Runtime& Runtime::Current() {
    if (!currentRuntime) throw std::logic_error("The app is not running");
    return *currentRuntime;
}

void Runtime::Frame(double seconds) {
    Scheduler& tasks = _run->Tasks();
    tasks.BeginFrame(seconds);
    RunPhase(Phase::Input);
    // Pays out the elapsed time in whole steps and keeps the rest for later: a backlog of 0.01 and
    // a delta of 0.035 make 0.045, which gives two steps and leaves 0.005.
    for (_fixedBacklog += Clock::Delta(); _fixedBacklog >= kFixedStep; _fixedBacklog -= kFixedStep) {
        Step(&SceneComponent::OnFixedUpdate);
    }
    StartNewComponents();
    Step(&SceneComponent::OnUpdate);
    tasks.ResumeTasks();
    // Again, so that nothing that woke during this frame is drawn before it has started.
    StartNewComponents();
    RunPhase(Phase::Animation);
    Step(&SceneComponent::OnLateUpdate);
    RunPhase(Phase::Layout);
    RunPhase(Phase::Render);
    tasks.ResumeEndOfFrame();
    // Destruction comes before the list is trimmed, so that components it stops leave in the same
    // frame.
    _run->Objects().Sweep();
    DropIdleComponents();
}

void Runtime::SetPaused(bool paused) {
    if (std::exchange(_paused, paused) != paused) Step(&SceneComponent::OnAppPause, paused);
}

void Runtime::SetFocused(bool focused) {
    if (std::exchange(_focused, focused) != focused) Step(&SceneComponent::OnAppFocus, focused);
}

void Runtime::RunPhase(Phase phase) {
    Log::Guard(On(phase));
}

void Runtime::Schedule(SceneComponent& component) {
    // Transforms never enter the list, so they get no start, update or app steps.
    if (&component != &component.GetTransform()) _components.emplace_back(&component);
}

// These walk by index, because a step may schedule further components.
void Runtime::StartNewComponents() {
    for (std::size_t i = 0; i < _components.size(); ++i) {
        SceneComponent* component = _components[i];
        // The flag is set before the call, so an OnStart that throws isn't tried again.
        if (component && component->_running && !std::exchange(component->_started, true)) {
            Log::Guard([component] { component->OnStart(); });
        }
    }
}

template <class... Args>
void Runtime::Step(void (SceneComponent::*step)(Args...), Args... args) {
    for (std::size_t i = 0; i < _components.size(); ++i) {
        SceneComponent* component = _components[i];
        if (component && component->_running && component->_started) Log::Guard([&] { (component->*step)(args...); });
    }
}

void Runtime::DropIdleComponents() {
    std::erase_if(_components, [](const Ref<SceneComponent>& component) {
        // A dropped component must be able to schedule itself again, and a kept one must not be
        // listed twice, so the flag follows the running state.
        if (component) component->_scheduled = component->_running;
        return !component || !component->_running;
    });
}

}  // namespace Mirrorling
