/*
 * Builds one run in a fixed order: settings, folders, content list, then drivers, because the
 * later steps read what the earlier ones put in place. Opening is separate, and loads scenes only
 * once all of that stands.
 */
#include "app/app.h"

#include "app/drivers.h"
#include "core/files.h"
#include "core/partial_files.h"
#include "core/settings.h"
#include "engine/content/asset_library.h"
#include "engine/scene/scene_manager.h"

namespace Mirrorling {

App::App(const AppOptions& options) {
    Settings& settings = Settings::Current();
    for (const std::string& file : options.settingsFiles) settings.Load(file);
    for (const auto& [key, text] : options.settings) settings.Set(key, text);

    const std::string generated = InstallFolder() + "/data/generated";
    MakeFolder(options.dataFolder);
    RemovePartialFiles(options.dataFolder);
    Provide(std::make_unique<Folders>(options.dataFolder, generated));

    std::vector<std::string> folders = {InstallFolder() + "/data/content", generated};
    // The list keeps this order up to the asset library: the app's own content, then the generated
    // folder, then the extra folders as given.
    folders.insert(folders.end(), options.extraContent.begin(), options.extraContent.end());
    std::vector<ContentFile> files;
    for (const std::string& folder : folders) {
        for (ContentFile& file : AssetLibrary::ListFolder(folder)) files.push_back(std::move(file));
    }
    Provide(std::make_unique<AssetLibrary>(files));

    InstallDrivers(options);
}

void App::Open() {
    SceneManager::Current().LoadNow(kFirstScene, LoadMode::Single);
    // Additive, so the first scene stays loaded beside it.
    if (Settings::Current().Flag("app.developer")) SceneManager::Current().LoadNow("developer", LoadMode::Additive);
}

}  // namespace Mirrorling
