/*
 * Starts the sandbox: it reads the options, claims the state folder, loads the world, binds a
 * port, registers the routes and serves. The order in Run matters: the folder is locked before any
 * state is read, and the port is settled before the settings are written. The "ready" line comes
 * after the settings and token files, so whoever waits for it finds them in place.
 */
#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <span>

#include "base/https_server.h"
#include "router.h"
#include "services/services.h"
#include "settings.h"

namespace Sandbox {
namespace {

constexpr std::string_view Usage = R"(Usage: mirrorling-sandbox --state FOLDER [options]

Plays the backend and the other outside services of Mirrorling, over HTTPS on loopback.
Writes the app's settings, prints "ready URL" and serves until it is interrupted.

  --state FOLDER    where accounts, uploads and the certificate are kept
  --port NUMBER     default: the port of the last run if it is free, else any free one
  --served FOLDER   the sample content; default: ../served, seen from this program
  --settings FILE   default: settings.json in the state folder
)";

struct Options {
    Path state;
    // Goes up from the program's file, not from the working directory: /opt/bin/tool gives
    // /opt/served.
    Path served = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "served";
    Path settings;
    int port = 0;
};

std::optional<Options> ParseOptions(std::span<char*> arguments) {
    // Options come as pairs of name and value. An odd count is refused, which also keeps
    // arguments[i + 1] in range.
    if (arguments.size() % 2 != 0) return std::nullopt;
    Options options;
    for (size_t i = 0; i < arguments.size(); i += 2) {
        const std::string_view name = arguments[i];
        const char* value = arguments[i + 1];
        if (name == "--state") {
            options.state = std::filesystem::absolute(value);
        } else if (name == "--served") {
            options.served = std::filesystem::absolute(value);
        } else if (name == "--settings") {
            options.settings = std::filesystem::absolute(value);
        } else if (name == "--port") {
            options.port = std::atoi(value);
            // atoi gives 0 for text that is no number, so this refuses it too. That leaves 0 free
            // to mean that no port was asked for.
            if (options.port <= 0 || options.port > UINT16_MAX) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (options.state.empty()) return std::nullopt;
    // Filled in after the loop, because --settings and --state may come in either order.
    if (options.settings.empty()) options.settings = options.state / "settings.json";
    return options;
}

/// Two sandboxes on one folder would overwrite each other's state. The lock lasts as long as the process.
void ClaimFolder(const Path& folder) {
    create_directories(folder);
    // The descriptor is left open on purpose, as closing it would give up the lock. LOCK_NB makes
    // a second sandbox fail at once instead of waiting.
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0 || flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        throw std::runtime_error("Another sandbox is using " + folder.string());
    }
}

void Run(const Options& options) {
    ClaimFolder(options.state);
    World world(options.state, options.served);
    const Certificate certificate = LoadOrMakeCertificate(options.state);
    HttpsServer server(certificate);

    // Short links and signed URLs name the port, so the last one is kept when possible.
    int port = server.Bind(options.port ? options.port : world.state.port);
    // Only a remembered port gives way to any free one; a port named with --port is used or the
    // start fails.
    if (!port && !options.port) port = server.Bind(0);
    if (!port) throw std::runtime_error(fmt::format("Cannot listen on port {}", options.port));
    world.state.port = port;
    world.Save();

    Router router(world);
    AddAllRoutes(router);
    WriteFile(options.settings, AppSettings(world, certificate.certificateFile));
    WriteFile(options.state / "control-token", world.KeyFor(Key::Control));
    WriteFile(options.state / "admin-token", world.KeyFor(Key::Admin));
    fmt::print("ready {}\n", world.Url());
    // Output to a pipe is buffered, so without this the line could stay unseen while the server
    // runs.
    std::fflush(stdout);
    server.Serve([&](Request& request) { return router.Handle(request); });
}

}  // namespace
}  // namespace Sandbox

int main(int argc, char** argv) {
    // Takes all rights from group and others on files created later, among them the token files,
    // so it has to come before Run.
    umask(S_IRWXG | S_IRWXO);
    // Every change is on disk before its reply is sent, so there is nothing to wind up.
    for (int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { _exit(0); });
    try {
        const auto options = Sandbox::ParseOptions({argv + 1, argv + argc});
        if (!options) {
            const bool asked = argc == 2 && std::string_view(argv[1]) == "--help";
            fmt::print(asked ? stdout : stderr, "{}", Sandbox::Usage);
            return asked ? 0 : 2;
        }
        Sandbox::Run(*options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "mirrorling-sandbox: {}\n", error.what());
        return 1;
    }
}
