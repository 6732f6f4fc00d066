/*
 * Turns authored light settings into linear radiance and keeps the current scene's lists of
 * enabled lights in step with their components. Ambient lights form a stack: enabling one puts it
 * on top and makes its values the scene's, and disabling the top one brings back those beneath it.
 */
#include "engine/render/light.h"

#include <algorithm>

#include "core/maths_coding.h"
#include "engine/render/render_scene.h"

namespace Mirrorling {
namespace {

/// Planck's law at a red, a green and a blue wavelength, relative to daylight and with the brightest channel at 1.
Vec3 TemperatureTint(float kelvin) {
    const auto radiance = [](float temperature) {
        constexpr Vec3 kNanometres{610, 550, 465};
        constexpr float kSecondRadiationConstant = 1.4388e7f;  // nm K
        return 1.0f / (glm::exp(kSecondRadiationConstant / (kNanometres * temperature)) - 1.0f);
    };
    // The lower limit keeps the exponent at or below about 31 (1.4388e7 / (465 * 1000)), well
    // within a float's reach, and rules out zero and negative temperatures. At 6500 both radiances
    // are equal, so the tint is 1 in each channel.
    const Vec3 tint = radiance(std::clamp(kelvin, 1000.0f, 20000.0f)) / radiance(6500);
    return tint / std::max({tint.r, tint.g, tint.b});
}

}  // namespace

MIRRORLING_REGISTER(Light);
MIRRORLING_REGISTER(AmbientLight);

void Light::Describe(Type<Light>& type) {
    type.Field("kind", &Light::kind).Field("color", &Light::color).Field("intensity", &Light::intensity);
    type.Field("colorTemperature", &Light::colorTemperature).Field("range", &Light::range);
}

Vec3 Light::Radiance() const {
    return Vec3(color.ToLinear()) * TemperatureTint(colorTemperature) * intensity;
}

void Light::OnEnable() {
    RenderScene::Current().lights.push_back(this);
}

void Light::OnDisable() {
    std::erase(RenderScene::Current().lights, this);
}

void Ambient::Describe(Type<Ambient>& type) {
    type.Field("mode", &Ambient::mode).Field("color", &Ambient::color).Field("groundColor", &Ambient::groundColor);
    type.Field("intensity", &Ambient::intensity);
}

AmbientProbe Ambient::Evaluate() const {
    const Vec3 above(color.ToLinear()), below(mode == Mode::Flat ? above : Vec3(groundColor.ToLinear()));
    // A normal straight up receives the sum of the two halves, which is `above`, and one straight
    // down their difference, `below`: 0.6 and 0.4 give 0.5 plus or minus 0.1.
    const AmbientProbe light =
        mode == Mode::Probe ? probe : AmbientProbe{.constant = (above + below) / 2.0f, .y = (above - below) / 2.0f};
    return {light.constant * intensity, light.x * intensity, light.y * intensity, light.z * intensity};
}

void AmbientLight::Describe(Type<AmbientLight>& type) {
    type.Field("ambient", &AmbientLight::ambient);
}

void AmbientLight::OnEnable() {
    RenderScene& scene = RenderScene::Current();
    scene.ambientLights.push_back(this);
    scene.ambient = ambient;
}

void AmbientLight::OnDisable() {
    RenderScene& scene = RenderScene::Current();
    // Has to be found out before the erase, after which another light is at the back.
    const bool counted = !scene.ambientLights.empty() && scene.ambientLights.back() == this;
    std::erase(scene.ambientLights, this);
    if (counted) scene.ambient = scene.ambientLights.empty() ? Ambient() : scene.ambientLights.back()->ambient;
}

}  // namespace Mirrorling
