/*
 * Builds the matrix that maps a turned, shifted and scaled region of a picture onto the unit
 * square.
 */
#include "scan/vision/rect_transformation.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Mirrorling {

Mat4 RectTransformation::Matrix() const {
    // The rectangle's y grows downwards and the matrix's upwards, hence the flip.
    const Vec2 centre(rect.Center().x, 1 - rect.Center().y);
    const Vec2 mirror(mirrorHorizontal ? -1 : 1, mirrorVertical ? -1 : 1);
    // Each call multiplies on the right, so a point meets the steps from last to first: centre to
    // origin, rotation, shift, scaling with mirroring, then the move to 0.5.
    Mat4 matrix = glm::translate(Mat4(1), Vec3(0.5f, 0.5f, 0));
    matrix = glm::scale(matrix, Vec3(mirror / (rect.Size() * scale), 1));
    matrix = glm::translate(matrix, Vec3(Vec2(-shift.x, shift.y) * rect.Size(), 0));
    matrix = glm::rotate(matrix, glm::radians(-rotationDegree), Vec3(0, 0, 1));
    return glm::translate(matrix, Vec3(-centre, 0));
}

}  // namespace Mirrorling
