#pragma once

#include <memory>
#include <typeinfo>
#include <vector>

#include "core/namespaces.h"

namespace Mirrorling {

class ObjectStore;
class Scheduler;

/// Everything that lasts for one run of the app: objects, tasks, drivers and "static" state. One exists at a time, and
/// nothing of it is left when it ends, so a process can run the app again.
class AppRun {
public:
    AppRun();
    AppRun(const AppRun&) = delete;
    ~AppRun();

    /// Throws when no app is running.
    static AppRun& Current();
    static bool Exists();

    ObjectStore& Objects() { return *_objects; }
    Scheduler& Tasks() { return *_scheduler; }

    void* Find(const void* key) const;
    void* Require(const void* key, const std::type_info& type) const;
    /// Entries go in the reverse of the order in which they came, after all objects.
    void Keep(const void* key, std::shared_ptr<void> entry);

private:
    struct Entry {
        const void* key;
        std::shared_ptr<void> value;
    };

    void EndObjectsAndTasks();

    std::unique_ptr<ObjectStore> _objects;
    std::unique_ptr<Scheduler> _scheduler;
    std::vector<Entry> _entries;
};

namespace Detail {
template <class T>
inline char entryKey;
}

/// Installs the driver of an interface for this run. A later one takes the place of an earlier one.
template <class Interface>
Interface& Provide(std::unique_ptr<Interface> driver) {
    Interface& installed = *driver;
    AppRun::Current().Keep(&Detail::entryKey<Interface>, std::shared_ptr<Interface>(std::move(driver)));
    return installed;
}

template <class Interface>
Interface* FindService() {
    return static_cast<Interface*>(AppRun::Current().Find(&Detail::entryKey<Interface>));
}

/// Throws when no driver was provided.
template <class Interface>
Interface& Service() {
    return *static_cast<Interface*>(AppRun::Current().Require(&Detail::entryKey<Interface>, typeid(Interface)));
}

/// This run's one `T`, made on first use. It takes the place of a static variable.
template <class T>
T& AppState() {
    T* state = FindService<T>();
    return state ? *state : Provide(std::make_unique<T>());
}

}  // namespace Mirrorling
