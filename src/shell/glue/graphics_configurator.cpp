/*
 * Applies the configured frame rate to the runtime at start and on each resume, and reports when
 * the first setting is done.
 */
#include "shell/glue/graphics_configurator.h"

#include "engine/scene/runtime.h"

namespace Mirrorling {

MIRRORLING_REGISTER(GraphicsConfigurator);

void GraphicsConfigurator::Describe(Type<GraphicsConfigurator>& type) {
    type.Field("_targetFPS", &GraphicsConfigurator::_targetFPS);
    type.Field("onConfigurateDone", &GraphicsConfigurator::onConfigurateDone);
    type.Method("SetTargetFPS", &GraphicsConfigurator::SetTargetFPS);
}

void GraphicsConfigurator::SetTargetFPS() {
    // A configured 0 or -5 becomes 1.
    Runtime::Current().targetFrameRate = std::max(_targetFPS, 1);
}

void GraphicsConfigurator::OnStart() {
    SetTargetFPS();
    // Raised once the rate is set, and not again on resume.
    onConfigurateDone.Invoke();
}

void GraphicsConfigurator::OnAppPause(bool paused) {
    if (!paused) SetTargetFPS();
}

}  // namespace Mirrorling
