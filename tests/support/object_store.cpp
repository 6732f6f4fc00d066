/*
 * Runs a Node script as a `ReadyChild` for as long as the object lives, with its packages taken
 * from the install folder.
 */
#include "support/object_store.h"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "core/files.h"

namespace Mirrorling {

ObjectStore::ObjectStore() {
    const std::filesystem::path tool = std::filesystem::path(MIRRORLING_TEST_TOOLS) / "object-store/object_store.js";
    const std::string modules = InstallFolder() + "/data/npm/object-store/node_modules";
    if (!std::filesystem::is_directory(modules)) throw std::runtime_error(modules + " is missing: run scripts/setup");
    std::vector<std::string> environment = {"NODE_PATH=" + modules};
    // An inherited NODE_PATH is left out, so that the one set above is the only one.
    for (char** variable = environ; *variable; ++variable) {
        if (!std::string_view(*variable).starts_with("NODE_PATH=")) environment.emplace_back(*variable);
    }
    _child = std::make_unique<ReadyChild>("node", std::vector<std::string>{tool.string()}, environment);
}

// SIGTERM, unlike the default signal 9, can be handled by the child. `Stop` also reaps it, so the
// later destructor of `ReadyChild` does nothing.
ObjectStore::~ObjectStore() {
    _child->Stop(SIGTERM);
}

}  // namespace Mirrorling
