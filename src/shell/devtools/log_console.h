#pragma once

#include <deque>
#include <mutex>
#include <optional>

#include "core/log.h"
#include "engine/scene/scene_component.h"

namespace Mirrorling {

class Label;

/// Shows the log's latest lines in a label.
class LogConsole final : public SceneComponent {
public:
    static void Describe(Type<LogConsole>& type);

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override { _listener.reset(); }
    /// On the logging thread.
    void Hear(Log::Level level, std::string_view line);

    Ref<Label> label;
    int lineCount = 12;

    std::mutex _mutex;
    std::deque<std::string> _lines;
    bool _changed = false;
    std::optional<Log::Listener> _listener;
};

}  // namespace Mirrorling
