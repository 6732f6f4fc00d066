#pragma once

#include <string>
#include <vector>

#include "core/ordered_map.h"
#include "engine/scene/runtime.h"

namespace Mirrorling {

struct AppOptions {
    /// Read in order, each over the one before; `settings` goes over them all.
    std::vector<std::string> settingsFiles;
    OrderedMap<std::string, std::string> settings;
    std::string dataFolder;
    /// Content beyond the app's own.
    std::vector<std::string> extraContent;
    /// Deep links that the app was opened with.
    std::vector<std::string> links;
    /// No window on any display, no sound card and no real camera.
    bool headless = false;
};

/// One run of Mirrorling: its settings, drivers and content. Whoever makes it steps its frames.
class App {
public:
    static constexpr const char* kFirstScene = "boot";

    explicit App(const AppOptions& options);

    /// Loads the first scene.
    void Open();
    Runtime& GetRuntime() { return _runtime; }

private:
    Runtime _runtime;
};

}  // namespace Mirrorling
