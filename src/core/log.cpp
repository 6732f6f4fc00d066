#include "core/log.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include "core/task.h"

namespace Mirrorling::Log {
namespace {

std::mutex listenersMutex;
std::vector<Listener*> listeners;

}  // namespace

void Write(Level level, std::string_view text) {
    const std::lock_guard lock(listenersMutex);
    if (listeners.empty()) Print(level, text);
    for (Listener* listener : listeners) listener->_handler(level, text);
}

void Exception(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const Cancelled&) {
    } catch (const std::exception& error) {
        Write(Level::Exception, error.what());
    } catch (...) {
        Write(Level::Exception, "Unknown failure");
    }
}

Listener::Listener(Handler handler) : _handler(std::move(handler)) {
    const std::lock_guard lock(listenersMutex);
    listeners.push_back(this);
}

Listener::~Listener() {
    const std::lock_guard lock(listenersMutex);
    std::erase(listeners, this);
}

void Print(Level level, std::string_view text) {
    constexpr const char* kPrefixes[] = {"", "warning: ", "error: ", "exception: "};
    fmt::print(stderr, "{}{}\n", kPrefixes[static_cast<int>(level)], text);
}

}  // namespace Mirrorling::Log
