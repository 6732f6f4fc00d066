#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/maths.h"

namespace Mirrorling {

struct Pose {
    Vec3 position;
    Quat rotation;
};

enum class PlaneAlignment { HorizontalUp, HorizontalDown, Vertical };

/// A detected surface. Its pose's y axis is the normal.
struct ArPlane {
    Pose pose;
    PlaneAlignment alignment = PlaneAlignment::HorizontalUp;
    /// A convex outline, in the x and z of the pose.
    std::vector<Vec2> boundary;
};

/// What the camera can tell of the room's light. A device gives only some of it.
struct LightEstimate {
    std::optional<float> averageBrightness;
    std::optional<float> averageColorTemperature;  ///< Kelvin.
    std::optional<Color> colorCorrection;
    std::optional<Vec3> mainLightDirection;
    std::optional<float> mainLightIntensityLumens;
    /// The first two bands: constant, x, y and z.
    std::optional<std::array<Vec3, 4>> ambientSphericalHarmonics;
};

struct ArFrame {
    Pose camera;
    float fieldOfView = 60;  ///< Vertical.
    LightEstimate light;
};

/// The device's tracking of the room around it.
class ArSession {
public:
    virtual ~ArSession() = default;

    /// Begins tracking anew, with no planes.
    virtual void Start() = 0;
    virtual ArFrame Update(float seconds) = 0;
    virtual const std::vector<ArPlane>& Planes() const = 0;
    /// The address of the material that draws the camera's picture.
    virtual std::string PictureMaterial() const = 0;
};

}  // namespace Mirrorling
