/*
 * Turns the program's arguments into the options that a run is built from. One pass over the
 * arguments fills the options, starting from a default data folder, and the default settings file
 * is considered only after that pass. Bad input leaves by exception, so a caller never sees
 * half-filled options.
 */
#include "app/command_line.h"

#include <cstdlib>
#include <stdexcept>

#include "core/files.h"

namespace Mirrorling {
namespace {

// The variable counts only if it holds an absolute path. When it is unset, empty or relative, the
// folder goes below HOME, or below the working directory if HOME is unset too. With HOME at
// `/home/me`, `/.config` gives `/home/me/.config/mirrorling`.
std::string UserFolder(const char* variable, const char* belowHome) {
    const char* chosen = std::getenv(variable);
    if (chosen && *chosen == '/') return std::string(chosen) + "/mirrorling";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + belowHome + "/mirrorling";
}

}  // namespace

const char* CommandLine::Usage() {
    return R"(Usage: mirrorling [OPTION]... [LINK]...
Scan yourself, then animate, dress, record and export your avatar.

  LINK              a deep link or short link to open
  --settings FILE   read hosts and keys from FILE (default: ~/.config/mirrorling/settings.json)
  --set KEY=VALUE   change one setting; docs/settings.md lists them
  --data FOLDER     keep the account, caches and recordings there (default: ~/.local/share/mirrorling)
  --help            show this text
)";
}

CommandLine CommandLine::Parse(std::span<const std::string> arguments) {
    CommandLine line;
    AppOptions& options = line.options;
    options.dataFolder = UserFolder("XDG_DATA_HOME", "/.local/share");

    // The body moves the iterator itself, since an option with a value uses up two arguments.
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string& argument = *next++;
        // Takes the next argument whatever it looks like, so `--data --help` names a folder
        // `--help` and shows no help.
        const auto value = [&] {
            if (next == arguments.end()) throw std::invalid_argument(argument + " needs a value");
            return *next++;
        };
        if (argument == "--help" || argument == "-h") {
            line.wantsHelp = true;
        } else if (argument == "--settings") {
            options.settingsFiles.push_back(value());
        } else if (argument == "--data") {
            options.dataFolder = value();
        } else if (argument == "--set") {
            const std::string setting = value();
            // Splits at the first equals sign, so the value may hold more of them: `a=b=c` sets
            // `a` to `b=c`, and `a=` sets it to empty text.
            const std::size_t equals = setting.find('=');
            if (equals == std::string::npos) throw std::invalid_argument("--set needs KEY=VALUE");
            options.settings[setting.substr(0, equals)] = setting.substr(equals + 1);
        } else if (argument.starts_with('-')) {
            throw std::invalid_argument("Unknown option " + argument);
        } else {
            options.links.push_back(argument);
        }
    }

    const std::string defaultSettings = UserFolder("XDG_CONFIG_HOME", "/.config") + "/settings.json";
    // Any `--settings` replaces the default file rather than adding to it. The default may be
    // missing without an error.
    if (options.settingsFiles.empty() && FileExists(defaultSettings)) options.settingsFiles = {defaultSettings};
    return line;
}

}  // namespace Mirrorling
