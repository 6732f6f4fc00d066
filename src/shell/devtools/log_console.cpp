/*
 * Gathers log lines on the logging thread and hands them to a label during the update. The mutex
 * guards the queue and the changed flag, which the two sides share.
 */
#include "shell/devtools/log_console.h"

#include "core/text.h"
#include "engine/ui/label.h"

namespace Mirrorling {

MIRRORLING_REGISTER(LogConsole);

void LogConsole::Describe(Type<LogConsole>& type) {
    type.Field("label", &LogConsole::label).Field("lineCount", &LogConsole::lineCount);
}

void LogConsole::OnCreate() {
    _listener.emplace([this](Log::Level level, std::string_view line) { Hear(level, line); });
}

void LogConsole::Hear(Log::Level level, std::string_view line) {
    const std::lock_guard lock(_mutex);
    _lines.push_back((level == Log::Level::Message ? "" : "! ") + std::string(line));
    // One removal per added line keeps the limit: at 12, the thirteenth line pushes out the first.
    if (std::ssize(_lines) > lineCount) _lines.pop_front();
    _changed = true;
}

void LogConsole::OnUpdate() {
    std::unique_lock lock(_mutex);
    if (!std::exchange(_changed, false)) return;
    const std::string text = Join({_lines.begin(), _lines.end()}, "\n");
    // The text is a copy by now, so loggers need not wait for the label, and a line logged while
    // it is set can take the mutex.
    lock.unlock();
    label->SetText(text);
}

}  // namespace Mirrorling
