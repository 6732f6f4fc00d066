// From process start to the first drawn avatar with a warm cache, against a bare program that opens the window, imports
// the same model and draws it. This program starts itself as either.

#include <thread>

#include "avatars/avatar_events.h"
#include "engine/gltf/gltf_import.h"
#include "engine/render/render_system.h"
#include "engine/scene/object_template.h"
#include "figure.h"
#include "platform/window/sdl/sdl_window.h"
#include "support/journey.h"

using namespace Mirrorling;

namespace {

constexpr int kRounds = 7;
constexpr double kLongestStart = 60;  // seconds

// _Exit runs no destructors and no exit handlers, so the time that the parent process measures
// stops at the drawn picture and holds no teardown.
[[noreturn]] void DrawAndLeave() {
    AppState<RenderSystem>().CaptureScreen();
    std::_Exit(EXIT_SUCCESS);
}

// Child process for our side. It runs frames until the apply event has a last primary, then draws
// and leaves with success.
[[noreturn]] void RunApp(const std::string& settings, const std::string& data) {
    const Log::Listener quiet([](Log::Level, std::string_view) {});
    App app({.settingsFiles = {settings}, .dataFolder = data, .headless = true});
    AppState<RenderSystem>().SetDrawsUnseenFrames(true);
    app.Open();

    const auto shown = AssetLibrary::OfApp().Load<AvatarTransformApplyEvent>("avatarEvents/apply");
    double frame = 0;
    // Sums the real length of the frames, sleep included. After 60 seconds the process leaves with
    // a failure, which RunSelf in the parent turns into an exception.
    for (double waited = 0; waited < kLongestStart; waited += frame) {
        frame = Bench::Seconds([&] {
            const auto start = std::chrono::steady_clock::now();
            // Passes the length of the frame before, and 0 for the first one.
            app.GetRuntime().Frame(frame);
            if (shown->LastPrimary()) DrawAndLeave();
            // Counted from the frame's start, so a frame that has used up its time goes on without
            // a pause.
            std::this_thread::sleep_until(start + std::chrono::duration<double>(TestApp::kFrameSeconds));
        });
    }
    std::_Exit(EXIT_FAILURE);
}

// Child process for the reference. It provides only the shader and studio content, and puts the
// library and window in place before it asks for the render system.
[[noreturn]] void RunBare(const std::string& model) {
    Runtime runtime;
    auto files = AssetLibrary::ListFolder(InstallFolder() + "/data/content");
    std::erase_if(files, [](const ContentFile& file) {
        return !file.name.starts_with("shaders/") && !file.name.starts_with("studio/");
    });
    Provide(std::make_unique<AssetLibrary>(files));
    Provide<Window>(std::make_unique<SdlWindow>(SdlWindow::Options{.offscreen = true}));
    AppState<RenderSystem>();

    const auto import = Create<GltfImport>();
    import->LoadNow(ReadBytes(model));
    import->InstantiateMainScene(&SceneObject::Create("Model")->GetTransform());
    Instantiate(*AssetLibrary::OfApp().Load<ObjectTemplate>("StudioCamera"));
    DrawAndLeave();
}

// Blocks until the child has ended, so the timed span covers the whole process, the shell that
// starts it included.
void RunSelf(const std::string& arguments) {
    const std::string command = fmt::format("'{}/bin/bench_cold_start' {}", InstallFolder(), arguments);
    if (std::system(command.c_str()) != 0) throw std::runtime_error("Failed: " + command);
}

// The first file that isn't a PNG counts as the model.
std::string CachedModel(const std::string& data) {
    for (const ContentFile& file : AssetLibrary::ListFolder(data + "/Avatars")) {
        if (!file.name.ends_with(".png")) return file.path;
    }
    throw std::runtime_error("No model was cached");
}

}  // namespace

// The argument count picks the role: two arguments run the app, one runs the bare program, none
// measures. Neither child function returns, so a child never reaches the measuring part.
int main(int count, char** arguments) {
    if (count == 3) RunApp(arguments[1], arguments[2]);
    if (count == 2) RunBare(arguments[1]);

    // Must outlive the comparison, as both command lines point into its sandbox and data folder.
    // Opening the main screen here fills the cache.
    WholeApp warm;
    warm.OpenMainScreen();
    const std::string& data = warm.app.DataFolder();
    const std::string appArguments = fmt::format("'{}' '{}'", warm.sandbox.SettingsFile().string(), data);
    const std::string bareArguments = fmt::format("'{}'", CachedModel(data));
    Bench::Compare("cold-start", kRounds, [&] { RunSelf(appArguments); }, [&] { RunSelf(bareArguments); });
}
