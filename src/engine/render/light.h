#pragma once

#include "core/maths.h"
#include "engine/scene/scene_component.h"

namespace Mirrorling {

/// Lights everything that is seen by a camera which sees the light's own layer. The four strongest count.
class Light final : public SceneComponent {
public:
    enum class Kind { Directional, Point };

    static void Describe(Type<Light>& type);

    /// The colour, temperature and intensity together, in linear values.
    Vec3 Radiance() const;

    Kind kind = Kind::Directional;  ///< A directional light shines along its z axis.
    Color color = Color::White();
    float intensity = 1;            ///< 1 shows a surface that faces the light in its own colour.
    float colorTemperature = 6500;  ///< Kelvin; 6500 is white.
    float range = 10;               ///< Of a point light, in metres.

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Light from all around as linear colour: the first two bands of its spherical harmonics. A surface with the normal
/// n receives constant + x * n.x + y * n.y + z * n.z.
struct AmbientProbe {
    Vec3 constant, x, y, z;
};

struct Ambient {
    enum class Mode { Probe, Gradient, Flat };

    static void Describe(Type<Ambient>& type);

    /// What the mode makes of the other members, times the intensity.
    AmbientProbe Evaluate() const;

    Mode mode = Mode::Gradient;
    Color color{0.6f, 0.6f, 0.65f, 1};  ///< From above, or from everywhere when flat.
    Color groundColor{0.46f, 0.43f, 0.45f, 1};
    float intensity = 1;
    AmbientProbe probe;
};

/// Sets the scenes' ambient light while it is enabled. The one enabled last counts.
class AmbientLight final : public SceneComponent {
public:
    static void Describe(Type<AmbientLight>& type);

private:
    void OnEnable() override;
    void OnDisable() override;

    Ambient ambient;
};

}  // namespace Mirrorling
