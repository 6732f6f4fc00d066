#pragma once

#include <fmt/core.h>

#include <exception>
#include <functional>
#include <string_view>

#include "core/namespaces.h"

/// The log may be written from any thread. A lone argument is taken as it is; more are formatted with fmt.
namespace Mirrorling::Log {

enum class Level { Message, Warning, Error, Exception };

void Write(Level level, std::string_view text);

/// Logs a caught failure. A cancellation is not a failure and is passed over.
void Exception(std::exception_ptr failure = std::current_exception());

inline void Message(std::string_view text) {
    Write(Level::Message, text);
}
inline void Warning(std::string_view text) {
    Write(Level::Warning, text);
}
inline void Error(std::string_view text) {
    Write(Level::Error, text);
}

template <class First, class... Rest>
void Message(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    Message(fmt::vformat(format, fmt::make_format_args(first, rest...)));
}
template <class First, class... Rest>
void Warning(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    Warning(fmt::vformat(format, fmt::make_format_args(first, rest...)));
}
template <class First, class... Rest>
void Error(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    Error(fmt::vformat(format, fmt::make_format_args(first, rest...)));
}

/// Runs `step` and logs what it throws, so that one failing step doesn't end the frame.
template <class Step>
void Guard(Step&& step) {
    try {
        step();
    } catch (...) {
        Exception();
    }
}

/// Hears every line while it lives. The handler runs on the writing thread, one line at a time, and must not log.
class Listener {
public:
    using Handler = std::function<void(Level, std::string_view)>;

    explicit Listener(Handler handler);
    Listener(const Listener&) = delete;
    ~Listener();

private:
    friend void Write(Level level, std::string_view text);

    Handler _handler;
};

/// A listener's handler that prints to the standard error stream.
void Print(Level level, std::string_view text);

}  // namespace Mirrorling::Log
