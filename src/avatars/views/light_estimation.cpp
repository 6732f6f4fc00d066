/*
 * Carries light estimates from the AR camera's frames into the scene. The base class ties the
 * frame subscription to being enabled, and two derived classes implement `FrameChanged`: one
 * drives the light on its object and the ambient probe, the other the ambient intensity and
 * colour. Estimate values are optional, and an absent one leaves the matching scene setting as it
 * was.
 */
#include "avatars/views/light_estimation.h"

#include "engine/render/light.h"
#include "engine/render/render_scene.h"
#include "engine/scene/scene_object.h"

namespace Vorn::ARView {

MIRRORLING_REGISTER(BasicLightEstimation);
MIRRORLING_REGISTER(BasicAmbientLightEstimation);

void LightEstimateListener::Describe(Type<LightEstimateListener>& type) {
    type.Field("m_CameraManager", &LightEstimateListener::m_CameraManager);
}

void LightEstimateListener::OnEnable() {
    if (m_CameraManager) m_CameraManager->onFrame.Add(this, &LightEstimateListener::FrameChanged);
}

void LightEstimateListener::OnDisable() {
    if (m_CameraManager) m_CameraManager->onFrame.RemoveAll(this);
}

void BasicLightEstimation::Describe(Type<BasicLightEstimation>& type) {
    type.Extends<LightEstimateListener>().Method("UpdateLight", &BasicLightEstimation::UpdateLight);
}

void BasicLightEstimation::OnCreate() {
    _light = GetComponent<Light>();
}

void BasicLightEstimation::FrameChanged(const LightEstimate& estimate) {
    Ambient& ambient = RenderScene::Current().ambient;
    // Reads and clears the request in one step, so it lasts for one frame, even if that frame
    // brings no brightness.
    const bool updatesAmbient = std::exchange(_updateLight, false);
    if (const auto brightness = estimate.averageBrightness) {
        _light->intensity = *brightness;
        // A brightness of 0.4 gives the colour four tenths of the way from `Color{}` to white.
        if (updatesAmbient) ambient.color = Lerp(Color{}, Color::White(), *brightness);
    }
    if (estimate.averageColorTemperature) _light->colorTemperature = *estimate.averageColorTemperature;
    if (estimate.colorCorrection) _light->color = *estimate.colorCorrection;
    if (estimate.mainLightDirection) GetTransform().SetRotation(LookRotation(*estimate.mainLightDirection));
    // Written after the average brightness, so the lumen value wins when a frame has both.
    if (estimate.mainLightIntensityLumens) _light->intensity = *estimate.mainLightIntensityLumens;
    if (estimate.ambientSphericalHarmonics) {
        const auto& [constant, x, y, z] = *estimate.ambientSphericalHarmonics;
        ambient.mode = Ambient::Mode::Probe;
        ambient.probe = {constant, x, y, z};
    }
}

void BasicAmbientLightEstimation::FrameChanged(const LightEstimate& estimate) {
    Ambient& ambient = RenderScene::Current().ambient;
    // Stored even when absent, so the getters tell what the latest frame gave, while the ambient
    // light may still show an older value.
    _brightness = estimate.averageBrightness;
    _mainLightColor = estimate.colorCorrection;
    if (_brightness) ambient.intensity = *_brightness;
    if (_mainLightColor) ambient.color = *_mainLightColor;
}

}  // namespace Vorn::ARView
