/*
 * Finds every asset and builds every scene that the app's library lists; each failure is recorded
 * with its name and the loops go on.
 */
#include <gtest/gtest.h>

#include "support/test_app.h"

namespace Mirrorling {
namespace {

TEST(Content, EveryAssetTemplateAndSceneLoads) {
    TestApp app;
    AssetLibrary& library = AssetLibrary::OfApp();
    for (const std::string& address : library.Addresses()) EXPECT_NO_THROW(library.Find(address)) << address;
    for (const std::string& scene : library.SceneNames()) EXPECT_NO_THROW(library.BuildScene(scene)) << scene;
}

}  // namespace
}  // namespace Mirrorling
