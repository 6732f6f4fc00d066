/*
 * Owns what one run of the app creates, and takes it down in a fixed order: objects and tasks,
 * then entries from newest to oldest. `Provide`, `Service` and `AppState` all reach it through
 * `currentRun`.
 */
#include "core/app_run.h"

#include <fmt/core.h>

#include <stdexcept>

#include "core/object_store.h"
#include "core/scheduler.h"

namespace Mirrorling {
namespace {

AppRun* currentRun = nullptr;

}  // namespace

AppRun::AppRun() : _objects(std::make_unique<ObjectStore>()), _scheduler(std::make_unique<Scheduler>()) {
    // A constructor that throws has no destructor call, so the first run stays current.
    if (currentRun) throw std::logic_error("The app is running already");
    currentRun = this;
}

AppRun::~AppRun() {
    _scheduler->Stop();
    EndObjectsAndTasks();
    while (!_entries.empty()) {
        // Taken off the list before it is destroyed, so that its destructor never finds itself
        // through `Find`.
        const Entry last = std::move(_entries.back());
        _entries.pop_back();
    }
    // Destructors of entries may have made new objects or tasks.
    EndObjectsAndTasks();
    // Cleared last, as the destructors above may still call `Current`.
    currentRun = nullptr;
}

void AppRun::EndObjectsAndTasks() {
    // Ending tasks can create objects, hence the repeat until none is left.
    do {
        _objects->DestroyAll();
        _scheduler->EndAllTasks();
    } while (_objects->Count() > 0);
}

AppRun& AppRun::Current() {
    if (!currentRun) throw std::logic_error("The app is not running");
    return *currentRun;
}

bool AppRun::Exists() {
    return currentRun != nullptr;
}

void* AppRun::Find(const void* key) const {
    // Searched from the newest, which lets a later driver hide an earlier one under the same key.
    for (auto entry = _entries.rbegin(); entry != _entries.rend(); ++entry) {
        if (entry->key == key) return entry->value.get();
    }
    return nullptr;
}

void* AppRun::Require(const void* key, const std::type_info& type) const {
    void* entry = Find(key);
    if (!entry) throw std::logic_error(fmt::format("No driver provides {}", ReadableTypeName(type.name())));
    return entry;
}

void AppRun::Keep(const void* key, std::shared_ptr<void> entry) {
    _entries.push_back({key, std::move(entry)});
}

}  // namespace Mirrorling
