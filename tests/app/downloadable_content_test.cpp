/*
 * Reads the catalogs in the install folder's served content, opens each package they name, and
 * loads all of its assets and scenes, tracing failures to catalog and package.
 */
#include <gtest/gtest.h>

#include "engine/remote/content_package.h"
#include "support/test_app.h"

namespace Mirrorling {
namespace {

TEST(Content, EveryDownloadablePackageLoads) {
    TestApp app;
    int catalogs = 0;
    for (const ContentFile& file : AssetLibrary::ListFolder(InstallFolder() + "/served/content")) {
        if (file.name.find("/catalog_") == std::string::npos) continue;
        ++catalogs;
        for (const CatalogPackage& package : Catalog::Parse(ReadText(file.path), file.name).packages) {
            SCOPED_TRACE(file.name + ": " + package.name);
            const auto library = app.Await(ContentPackage::Of(package, file.path)->Open());
            for (const std::string& address : library->Addresses()) EXPECT_NO_THROW(library->Find(address));
            for (const std::string& scene : library->SceneNames()) EXPECT_NO_THROW(library->BuildScene(scene));
        }
    }
    // With no matching file the loops would do nothing, and the test would pass without opening a
    // package.
    EXPECT_GT(catalogs, 0);
}

}  // namespace
}  // namespace Mirrorling
