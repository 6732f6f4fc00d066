#pragma once

#include "engine/ar/ar_camera.h"

namespace Mirrorling {
class Light;
}

namespace Vorn::ARView {

/// Hears the AR camera's light estimate while it is enabled.
class LightEstimateListener : public SceneComponent {
public:
    static void Describe(Type<LightEstimateListener>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
    virtual void FrameChanged(const LightEstimate& estimate) = 0;

    Ref<ArCamera> m_CameraManager;
};

/// Carries the estimate into the light on its object.
class BasicLightEstimation final : public LightEstimateListener {
public:
    static void Describe(Type<BasicLightEstimation>& type);

    /// Has the next frame's brightness set the ambient colour too.
    void UpdateLight() { _updateLight = true; }

private:
    void OnCreate() override;
    void FrameChanged(const LightEstimate& estimate) override;

    Ref<Light> _light;
    bool _updateLight = false;
};

/// Carries the estimate into the ambient light.
class BasicAmbientLightEstimation final : public LightEstimateListener {
public:
    /// What the last frame gave.
    std::optional<float> brightness() const { return _brightness; }
    std::optional<Color> mainLightColor() const { return _mainLightColor; }

private:
    void FrameChanged(const LightEstimate& estimate) override;

    std::optional<float> _brightness;
    std::optional<Color> _mainLightColor;
};

}  // namespace Vorn::ARView
