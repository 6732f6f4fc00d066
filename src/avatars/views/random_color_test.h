#pragma once

#include "engine/render/camera.h"
#include "engine/ui/button.h"

namespace Vorn::OrbitView {

/// An aid for trying the stage in other colours: each press of its button paints the background, the floor and the
/// button itself in a random one.
class RandomColorTest final : public SceneComponent {
public:
    static void Describe(Type<RandomColorTest>& type);

private:
    void OnStart() override;
    void Repaint();

    Ref<Button> button;
    Ref<Camera> camera;
    Ref<Material> floorMaterial;
    Color equatorColor = Color::White();
};

}  // namespace Vorn::OrbitView
