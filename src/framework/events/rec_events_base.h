#pragma once

#include <optional>
#include <set>
#include <string>

#include "core/callback_list.h"
#include "core/object.h"
#include "core/task.h"

namespace Vorn::Recorder {

/// A callback list that has a result. All its handlers run, in order; the result is that of the one that answers.
template <class Result>
class FunctionList {
public:
    template <class T, class Method>
    void Answer(T* owner, Method method) {
        _handlers.Add(owner, [owner, method](std::optional<Result>* result) { *result = (owner->*method)(); });
    }
    /// A handler whose result is ignored.
    template <class T, class Method>
    void Observe(T* owner, Method method) {
        _handlers.Add(owner, [owner, method] { (owner->*method)(); });
    }
    void RemoveAll(const Owner* owner) { _handlers.RemoveAll(owner); }
    void Clear() { _handlers.Clear(); }

    std::optional<Result> operator()() const {
        std::optional<Result> result;
        _handlers(&result);
        return result;
    }

private:
    CallbackList<std::optional<Result>*> _handlers;
};

/// The hub through which a recorder is driven. Every text on it is a file's path.
///
/// Content may raise a replay or a preview with any text, and a downloaded scene is content too; so the hub passes on
/// only the files that its recorders made, and its subscribers may show, share or delete those and nothing else.
class RecEventsBase : public DataAsset {
public:
    static void Describe(Type<RecEventsBase>& type);

    void StartRecord() { OnStartRecord(); }
    /// Gives the saved recording. Fails when no recorder answers the hub.
    Task<std::string> StopRecord();
    std::optional<std::string> Screenshot() { return OnScreenshot(); }
    /// Each is refused, and logged, for a file that no recorder of this hub made.
    void Replay(std::string path);
    void ReplayEnd() { OnReplayEnd(); }
    void PrevScreenshot(std::string path);
    void PrevScreenshotEnd() { OnPrevScreenshotEnd(); }
    /// Drops the subscribers of `OnStartRecord` and `OnStopRecord`.
    void Clear();

    /// For a recorder of this hub, not for content: the file that it has just written.
    void AddMadeFile(const std::string& path) { _madeFiles.insert(path); }
    bool IsMadeFile(const std::string& path) const { return _madeFiles.contains(path); }

    CallbackList<> OnStartRecord;
    FunctionList<Task<std::string>> OnStopRecord;
    FunctionList<std::string> OnScreenshot;
    CallbackList<std::string> OnReplay;
    CallbackList<> OnReplayEnd;
    CallbackList<std::string> OnPrevScreenshot;
    CallbackList<> OnPrevScreenshotEnd;

private:
    std::set<std::string> _madeFiles;
};

}  // namespace Vorn::Recorder
