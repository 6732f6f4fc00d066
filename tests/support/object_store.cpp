#include "support/object_store.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "core/files.h"

namespace Mirrorling {
namespace {

constexpr std::string_view kReady = "ready ";

std::string ReadLine(int descriptor) {
    std::string line;
    for (char c; TEMP_FAILURE_RETRY(read(descriptor, &c, 1)) == 1 && c != '\n';) line += c;
    return line;
}

}  // namespace

ObjectStore::ObjectStore() {
    const std::filesystem::path tool = std::filesystem::path(MIRRORLING_TEST_TOOLS) / "object-store/object_store.js";
    const std::string modules = InstallFolder() + "/data/npm/object-store/node_modules";
    if (!std::filesystem::is_directory(modules)) throw std::runtime_error(modules + " is missing: run scripts/setup");
    const std::string nodePath = "NODE_PATH=" + modules;
    std::vector<const char*> arguments = {"node", tool.c_str(), nullptr};
    std::vector<const char*> environment = {nodePath.c_str()};
    for (char** variable = environ; *variable; ++variable) {
        if (!std::string_view(*variable).starts_with("NODE_PATH=")) environment.push_back(*variable);
    }
    environment.push_back(nullptr);

    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("Cannot create a pipe");
    const pid_t parent = getpid();
    _child = fork();
    if (_child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(output[1], STDOUT_FILENO);
        if (getppid() == parent) {
            execvpe("node", const_cast<char**>(arguments.data()), const_cast<char**>(environment.data()));
        }
        _exit(127);
    }
    close(output[1]);
    const std::string line = ReadLine(output[0]);
    close(output[0]);
    if (!line.starts_with(kReady)) {
        kill(_child, SIGKILL);
        TEMP_FAILURE_RETRY(waitpid(_child, nullptr, 0));
        throw std::runtime_error(tool.string() + " did not start: is node installed?");
    }
    _url = line.substr(kReady.size());
}

ObjectStore::~ObjectStore() {
    if (_child <= 0) return;
    kill(_child, SIGTERM);
    TEMP_FAILURE_RETRY(waitpid(_child, nullptr, 0));
    _child = 0;
}

}  // namespace Mirrorling
