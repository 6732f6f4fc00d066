#pragma once

#include "core/maths.h"

/// Pictures as functions: the sRGB colour at a point, which runs from 0 to 1 from the bottom left.
namespace Mirrorling::Samples {

Vec3 GoldenHourPreview(Vec2 point);
Vec3 DiscoPreview(Vec2 point);
Vec3 RunwayPreview(Vec2 point);
Vec3 AuroraPreview(Vec2 point);

/// Four side by side, each twice as high as wide.
Vec3 Posters(Vec2 point);

/// Frames of videos that loop as `phase` goes from 0 to 1.
Vec3 DiscoWall(Vec2 point, float phase);
Vec3 RunwayPortal(Vec2 point, float phase);

}  // namespace Mirrorling::Samples
