#pragma once

#include <vector>

#include "core/app_run.h"
#include "engine/render/light.h"

namespace Mirrorling {

class Camera;
class Renderer;

/// What there is to draw across all loaded scenes. Components are listed while they are enabled, oldest first.
struct RenderScene {
    static RenderScene& Current() { return AppState<RenderScene>(); }

    Ambient ambient;
    std::vector<Camera*> cameras;
    std::vector<Renderer*> renderers;
    std::vector<Light*> lights;
    std::vector<AmbientLight*> ambientLights;
};

}  // namespace Mirrorling
