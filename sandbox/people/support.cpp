/*
 * Reads and writes whole files, spreads numbered jobs over threads and runs child programs. The
 * functions share no state, and each reports failure by throwing.
 */
#include "support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <future>
#include <stdexcept>

namespace People {

Bytes ReadFile(const Path& path) {
    Bytes bytes(std::filesystem::file_size(path), '\0');
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes))) {
        throw std::runtime_error("Can't read " + path.string());
    }
    return bytes;
}

void WriteFile(const Path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    // Flushing inside the condition brings a late write error, such as a full disk, to light; the
    // stream's destructor would swallow it.
    if (!std::ofstream(path, std::ios::binary).write(bytes.data(), std::ssize(bytes)).flush()) {
        throw std::runtime_error("Can't write " + path.string());
    }
}

void InParallel(size_t count, const std::function<void(size_t)>& job) {
    std::atomic<size_t> next = 0;
    std::vector<std::future<void>> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (auto& worker : workers) {
        worker = std::async(std::launch::async, [&] {
            // Workers draw indices from one counter, so a slow job holds up only its own thread. A
            // throwing job ends its worker while the others carry on.
            for (size_t index = next++; index < count; index = next++) job(index);
        });
    }
    // `get` rethrows a worker's exception. The remaining futures then wait in their destructors,
    // so no thread outlives `next` or `job`.
    for (auto& worker : workers) worker.get();
}

void RunProgram(std::vector<std::string> arguments) {
    std::vector<char*> pointers;
    for (auto& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    // The program is given by its path, since `posix_spawn` doesn't search PATH.
    const int error = posix_spawn(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);

    int status = 0;
    if (error != 0 || waitpid(child, &status, 0) != child || status != 0) {
        throw std::runtime_error(arguments[0] + " failed on " + arguments.back());
    }
}

}  // namespace People
