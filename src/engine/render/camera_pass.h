#pragma once

#include "core/maths.h"

namespace Mirrorling {

class Camera;
class Material;

/// Draws what the camera sees into the bound target, which has a depth buffer.
void DrawCameraView(const Camera& camera, glm::ivec2 targetSize);

/// Fills the bound target with a material of a "Screen/..." shader.
void FillTarget(const Material& material, glm::ivec2 targetSize);

/// Clears the bound target's colour.
void ClearTarget(Color color);

}  // namespace Mirrorling
