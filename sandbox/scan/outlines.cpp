/*
 * Draws the face outline and body silhouettes from distance functions. Limbs and eggs are combined
 * by minimum for a union and maximum for a cut, and `Draw` turns the resulting distance at each
 * pixel centre into the alpha of a white picture. The body parts share one canvas and coordinate
 * system, so their pictures line up when laid over each other. Their cuts depend on one another:
 * `Arm` keeps clear of `Torso`, and `Legs` stops below it.
 */
#include "outlines.h"

#include <cmath>
#include <functional>

namespace Mirrorling {
namespace {

/// The signed distance to a shape's edge in canvas units, negative inside. The origin is the middle of the bottom edge.
using Shape = std::function<float(Vec2)>;

constexpr float kPixelsPerUnit = 2;
constexpr Vec2 kFaceCanvas{280, 380};
constexpr Vec2 kBodyCanvas{360, 620};
constexpr float kGapBetweenParts = 4;

Bitmap Draw(Vec2 canvas, const Shape& shape, float lineWidth, float fillAlpha) {
    Bitmap picture(int(canvas.x * kPixelsPerUnit), int(canvas.y * kPixelsPerUnit));
    // Softens the edge over one pixel: at two pixels per unit, coverage falls from 1 at -0.25
    // units to 0 at 0.25.
    const auto coverage = [](float distance) { return Clamp01(0.5f - distance * kPixelsPerUnit); };
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const float distance = shape((Vec2(x, y) + 0.5f) / kPixelsPerUnit - Vec2(canvas.x / 2, 0));
            // The line lies wholly inside the edge. With a width of 2.5 and a fill of 0.26, a
            // distance of -1 gives alpha 1 and -5 gives 0.26.
            const float alpha = coverage(distance) * Lerp(1.0f, fillAlpha, coverage(distance + lineWidth));
            picture.SetPixel(x, y, {1, 1, 1, alpha});
        }
    }
    return picture;
}

/// A segment whose thickness changes from one end to the other.
float Limb(Vec2 point, Vec2 from, float fromRadius, Vec2 to, float toRadius) {
    // Clamping the projection rounds off the ends. `from` and `to` must differ, or this divides by
    // zero.
    const float along = Clamp01(glm::dot(point - from, to - from) / glm::dot(to - from, to - from));
    return glm::distance(point, Lerp(from, to, along)) - Lerp(fromRadius, toRadius, along);
}

float Blend(float a, float b, float softness) {
    // A smooth minimum that fills the crease where two shapes meet. With softness 4, distances 1
    // and 3 give 0.75, while distances at least 4 apart give the plain minimum.
    const float overlap = Clamp01(1 - std::abs(a - b) / softness);
    return std::min(a, b) - overlap * overlap * softness / 4;
}

/// An oval that narrows towards the chin.
float Egg(Vec2 point, Vec2 centre, Vec2 radii) {
    // Zero on the edge but not in canvas units. The divisor widens the upper half and narrows the
    // lower, and the clamp keeps it positive far from the oval.
    const auto level = [&](Vec2 at) {
        const Vec2 unit = (at - centre) / radii;
        return glm::length(Vec2(unit.x / (1 + 0.09f * glm::clamp(unit.y, -1.5f, 1.5f)), unit.y)) - 1;
    };
    // Dividing by the slope, measured across one unit, turns the level into an approximate
    // distance, so lines keep an even width. The floor avoids dividing by zero at the centre,
    // where the slope vanishes.
    const Vec2 slope(level(point + Vec2(0.5f, 0)) - level(point - Vec2(0.5f, 0)),
                     level(point + Vec2(0, 0.5f)) - level(point - Vec2(0, 0.5f)));
    return level(point) / std::max(glm::length(slope), 1e-4f);
}

float Head(Vec2 point) {
    return Egg(point, {0, 566}, {33, 43});
}

float Torso(Vec2 point) {
    const Vec2 p(std::abs(point.x), point.y);
    const float trunk = Blend(Limb(p, {18, 465}, 42, {12, 385}, 37), Limb(p, {12, 385}, 37, {19, 325}, 41), 4);
    // Pulling `x` in by 18 stretches the second limb into a flat-topped block between the
    // shoulders. The last term cuts the torso off below 328.
    return std::max(std::min(trunk, Limb(Vec2(std::max(p.x - 18, 0.0f), p.y), {0, 477}, 30, {0, 325}, 30)), 328 - p.y);
}

/// The arm at the picture's right, held 30 degrees from the body.
float Arm(Vec2 p) {
    const float upper = Limb(p, {62, 478}, 20, {108, 398}, 15);
    const float lower = std::min(Limb(p, {108, 398}, 15, {147, 330}, 10), Limb(p, {150, 323}, 12, {163, 299}, 10));
    // Removes whatever lies within about four units of the torso, which leaves a visible gap
    // between the parts.
    return std::max(std::min(upper, lower), kGapBetweenParts - Torso(p));
}

float Legs(Vec2 point) {
    const Vec2 p(std::abs(point.x), point.y);
    const float thigh = Limb(p, {28, 315}, 33, {49, 180}, 21);
    const float shin = Blend(Limb(p, {49, 180}, 21, {68, 45}, 13), Limb(p, {69, 30}, 13, {82, 18}, 13), 6);
    // Cuts the legs off above 324, four units under the torso's lower edge.
    return std::max(std::min(thigh, shin), p.y - 328 + kGapBetweenParts);
}

}  // namespace

std::map<std::string, Bitmap> DrawScanOutlines() {
    const auto part = [](const Shape& shape) { return Draw(kBodyCanvas, shape, 2.5f, 0.26f); };
    // The margin of three units keeps the oval, which bulges slightly beyond its radius above the
    // middle, inside the canvas.
    const auto face = [](Vec2 point) { return Egg(point, {0, kFaceCanvas.y / 2}, kFaceCanvas / 2.0f - 3.0f); };
    return {
        {"face_outline", Draw(kFaceCanvas, face, 4, 0)},
        {"silhouette/head", part(Head)},
        {"silhouette/torso", part(Torso)},
        {"silhouette/arm_at_right", part(Arm)},
        {"silhouette/arm_at_left", part([](Vec2 point) { return Arm({-point.x, point.y}); })},
        {"silhouette/legs", part(Legs)},
    };
}

}  // namespace Mirrorling
