/*
 * Raises the events that the avatar loading widget listens to and reads back the visible texts: a
 * search message until the first avatar exists, then a percentage for as long as a load is under
 * way.
 */
#include <gmock/gmock.h>

#include "avatars/avatar_events.h"
#include "backend/avatars/avatar_configuration.h"
#include "support/ui_driver.h"

namespace Mirrorling {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kAssets = R"(
ScriptableEventsRegistry loadingTest {
    AvatarConfigurationCreatedEvent created
    FloatObjectEvent progress
})";

constexpr const char* kScene = R"(
object Root : Page() {
    object Loading : AvatarLoadingWidget(@loadingTest/created, @loadingTest/progress) {}
})";

TEST(AvatarLoadingProgress, SearchesUntilThereIsAnAvatarAndThenFollowsEachLoad) {
    TestApp app({.content = {{"loading.assets", kAssets}, {"loading.scene", kScene}}});
    UiDriver ui(app);
    app.AddScene("loading");
    app.StepSeconds(0.5);
    EXPECT_THAT(ui.VisibleTexts(), ElementsAre("Looking for avatars"));

    app.Asset<AvatarConfigurationCreatedEvent>("loadingTest/created")->InvokePrimary(Create<AvatarConfiguration>());
    EXPECT_THAT(ui.VisibleTexts(), IsEmpty());
    // A widget that appears after the first avatar must not start searching again.
    app.AddScene("loading");
    EXPECT_THAT(ui.VisibleTexts(), IsEmpty());
    // Two copies would both answer the progress event, and the exact lists below expect the texts
    // of one.
    SceneManager::Current().Unload("loading");
    app.Step();

    const auto progress = app.Asset<FloatObjectEvent>("loadingTest/progress");
    // Either value ends a load: nearly complete, or the negative one. The second round also shows
    // that a hidden widget comes back.
    for (const float end : {0.995f, -1.0f}) {
        // The percentage is cut off, not rounded: 45.6 becomes 45%.
        progress->Invoke(0.456f);
        app.Step(2);
        EXPECT_THAT(ui.VisibleTexts(), ElementsAre("Loading avatar", "45%"));
        ui.Screenshot("avatar-loading");
        progress->Invoke(end);
        EXPECT_THAT(ui.VisibleTexts(), IsEmpty());
    }
}

}  // namespace
}  // namespace Mirrorling
