#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "core/log.h"
#include "engine/content/asset_library.h"
#include "engine/scene/scene_manager.h"
#include "support/temp_folder.h"

namespace Mirrorling {

/// The real app, with no display, on a virtual clock and a data folder of its own. No scene is open until a test opens
/// one. An error in the log that the test hasn't taken with `TakeErrors` fails the test.
class TestApp {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;

    struct Options {
        /// Content files for this test, by name.
        OrderedMap<std::string, std::string> content;
        /// Usually the sandbox's.
        std::string settingsFile;
        OrderedMap<std::string, std::string> settings;
        std::vector<std::string> links;
    };

    TestApp();
    explicit TestApp(Options options);
    ~TestApp();

    /// Loads the first scene, as the program does.
    void Open() { _app->Open(); }
    /// Ends the run, and with it all its threads. Only `Restart` may follow.
    void Quit() { _app.reset(); }
    /// Ends the run and begins a new one, with only the data folder carried over.
    void Restart(std::vector<std::string> links = {});
    /// Loads a scene beside the others, and runs a frame so that its components have started.
    void AddScene(const std::string& name);

    /// From now on a worker's job takes exactly one frame, however slow the machine is. For what must keep pace with
    /// something else on the virtual clock, as an inference must with the person in front of the camera.
    void KeepWorkersInStep() { _workersInStep = true; }

    /// Moves the app's wall clock on, in this run and the runs after it, as if it had been left open that long.
    void MoveClockOn(double seconds);

    /// Longer frames make a test cheaper where something slow runs in every one.
    void SetFrameSeconds(double seconds) { _frameSeconds = seconds; }

    void Step(int frames = 1);
    void StepSeconds(double seconds);
    /// Steps until the condition holds, and answers whether it did within that much virtual time. Frames in which
    /// a transfer or a worker is busy are given real time, and don't count against the limit.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, double seconds = 30);
    /// Steps until the task is done and gives its result.
    template <class T>
    T Await(const Task<T>& task, double seconds = 30) {
        if (task && !StepUntil([&] { return task.IsDone(); }, seconds))
            throw std::runtime_error("The task never ended");
        return task.Result();
    }

    template <class T>
    Ref<T> Asset(std::string_view address) const {
        return AssetLibrary::OfApp().Load<T>(address);
    }
    /// The first object of that name, active or not.
    Ref<SceneObject> Find(std::string_view name) const { return SceneManager::Current().FindObject(name, Search::All); }
    /// The first component of that type, on an object of that name when one is given.
    template <class T>
    Ref<T> Component(std::string_view objectName = {}) const {
        for (const Ref<T>& component : SceneManager::Current().FindComponents<T>(Search::All)) {
            if (objectName.empty() || component->Name() == objectName) return component;
        }
        return nullptr;
    }

    const std::string& DataFolder() const { return _options.dataFolder; }
    /// Where the test's content files lie. A file added there is seen from the next `Restart`.
    std::string ContentFolder() const { return _options.extraContent.at(0); }

    /// Every line logged so far, joined.
    std::string LogText() const;
    bool Logged(std::string_view part) const { return LogText().find(part) != std::string::npos; }
    /// The errors and exceptions logged since the last call.
    std::vector<std::string> TakeErrors();

private:
    struct Transcript;

    bool NeedsRealTime() const;

    double _frameSeconds = kFrameSeconds;
    double _clockMovedOn = 0;
    bool _workersInStep = false;
    TempFolder _folder;
    std::unique_ptr<Transcript> _transcript;
    AppOptions _options;
    std::unique_ptr<App> _app;
};

}  // namespace Mirrorling
