/*
 * Logs the progress of the group's loads that begin after OnStart, since a load keeps the handlers
 * it began with.
 */
#include "framework/sceneflow/progres_test.h"

#include "core/log.h"

namespace Tessaro::Screenplay {

MIRRORLING_REGISTER(progresTest);

void progresTest::Describe(Type<progresTest>& type) {
    type.Field("group", &progresTest::group);
}

void progresTest::OnStart() {
    group->OnLoadingProgress.Add(this, [](float progress) { Log::Message("progress {}", progress); });
}

}  // namespace Tessaro::Screenplay
