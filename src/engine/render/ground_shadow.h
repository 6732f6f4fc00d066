#pragma once

#include "engine/render/renderer.h"

namespace Mirrorling {

class SkinnedMeshRenderer;

/// The soft shadow under every figure on its layer, lying at the height of its own transform: a wide patch below the
/// trunk, and close ones that darken as feet and hands near the ground. A figure is a skeleton with a bone whose name
/// ends in "Hips".
class GroundShadow final : public Renderer {
public:
    static void Describe(Type<GroundShadow>& type);

    Geometry Prepare() override;

private:
    void OnCreate() override;

    Color color{0.14f, 0.11f, 0.3f, 1};
    Ref<Mesh> _patches;
};

}  // namespace Mirrorling
