/*
 * Computes each picture one point at a time and keeps no state, so a colour depends on the
 * arguments alone. A picture function finds the region a point lies in by comparing it with lines,
 * circles or arches, then blends a few colours there. The helpers in the unnamed namespace supply
 * the soft edges, halos, stripes and cycling hues. Where there is a phase, it enters so that 0 and
 * 1 give the same picture.
 */
#include "paintings.h"

#include <cmath>
#include <iterator>

namespace Mirrorling::Samples {
namespace {

constexpr float kTurn = 2 * kPi;

// The top byte is not masked, so `hex` must stay within 24 bits. 0xFFEBD6 gives about (1, 0.92,
// 0.84).
constexpr Vec3 Rgb(unsigned hex) {
    return {(hex >> 16) / 255.0f, (hex >> 8 & 255) / 255.0f, (hex & 255) / 255.0f};
}

constexpr Vec3 kCream = Rgb(0xFFEBD6), kPeach = Rgb(0xFFAE80), kRose = Rgb(0xE4586C), kWine = Rgb(0x4A1228);

// Eases from 0 to 1 and stays flat outside the range. `from` may be the larger one, which makes
// the ramp fall: Ramp(0.75f, 0.25f, 0.25f) is 1. The two must differ, as their difference is a
// divisor.
float Ramp(float from, float to, float value) {
    const float t = Clamp01((value - from) / (to - from));
    return t * t * (3 - 2 * t);
}

float Glow(float distance, float reach) {
    return 1 / (1 + distance * distance / (reach * reach));
}

// 1 at whole numbers and 0 halfway between them.
float Zigzag(float x) {
    return std::abs(glm::fract(x) - 0.5f) * 2;
}

/// Negative inside a doorway whose round top has its centre at `shoulder`.
float FromArch(Vec2 point, Vec2 shoulder, float radius) {
    return glm::length(Vec2(point.x - shoulder.x, std::max(point.y - shoulder.y, 0.0f))) - radius;
}

Vec3 Gel(float place) {
    return Vec3(0.62f, 0.42f, 0.85f) + Vec3(0.38f, 0.36f, 0.15f) * glm::cos(kTurn * (place + Vec3(0, 0.38f, 0.55f)));
}

}  // namespace

Vec3 GoldenHourPreview(Vec2 point) {
    constexpr float kHorizon = 0.38f;
    if (point.y < kHorizon) {
        const float depth = kHorizon - point.y;
        // The reflection narrows from 0.2 on either side at the horizon to about 0.03 at the
        // bottom edge, where the depth is 0.38.
        const bool glitters = std::abs(point.x - 0.5f) < 0.2f - depth * 0.45f && glm::fract(depth * 13) > 0.5f;
        return glitters ? Rgb(0xFFD08A) : Lerp(Rgb(0xB0507C), Rgb(0x2E3A70), Ramp(0, 0.3f, depth));
    }
    const float fromSun = glm::distance(point, Vec2(0.5f, 0.46f));
    if (fromSun < 0.17f) return Rgb(0xFFF3CC);
    const Vec3 low = Lerp(Rgb(0xFFA05C), Rgb(0xED6173), Ramp(kHorizon, 0.68f, point.y));
    return Lerp(low, Rgb(0x6A3F94), Ramp(0.6f, 1, point.y)) + Vec3(0.3f, 0.25f, 0.1f) * Glow(fromSun, 0.17f);
}

Vec3 DiscoPreview(Vec2 point) {
    const Vec2 onBall = (point - 0.5f) / 0.28f;
    if (glm::length(onBall) > 1) {
        const float turn = std::atan2(onBall.y, onBall.x) / kTurn;
        return Rgb(0x1C0838) +
               Gel(turn * 2) * Ramp(0.4f, 0.9f, Zigzag(turn * 10)) * Glow(glm::length(onBall) - 1, 0.6f);
    }
    // Treats the disc as a sphere seen from the front and takes longitude and latitude, so facets
    // look narrower towards the rim. The 1.0001 keeps the root above zero and the quotient within
    // the range of asin right up to the rim.
    const Vec2 place = Vec2(std::asin(onBall.x / std::sqrt(1.0001f - onBall.y * onBall.y)), std::asin(onBall.y)) * 2.9f;
    const Vec2 facet = glm::floor(place);
    const float glint = glm::fract(std::sin(facet.x * 12.9f + facet.y * 78.2f) * 437.5f);
    const Vec3 color = Lerp(Gel(0.25f - onBall.x * 0.25f), Vec3(1), glint * glint);
    return std::max(Zigzag(place.x), Zigzag(place.y)) > 0.84f ? color * 0.45f : color;
}

Vec3 RunwayPreview(Vec2 point) {
    constexpr float kFloor = 0.38f;
    if (point.y < kFloor) {
        const float offCatwalk = std::abs(point.x - 0.5f) - 0.14f - (kFloor - point.y) * 0.6f;
        const Vec3 floor = offCatwalk < 0 ? Lerp(kWine, kRose, Ramp(-0.1f, kFloor, point.y)) : kWine * 0.5f;
        return Lerp(floor, kCream, Glow(offCatwalk, 0.009f));
    }
    const float outside = FromArch(point, {0.5f, 0.6f}, 0.14f);
    if (outside < 0) return Lerp(kPeach, kCream, Ramp(kFloor, 0.7f, point.y));
    return std::abs(outside - 0.12f) < 0.012f ? kPeach : Lerp(kWine * 0.6f, kRose, Glow(outside, 0.1f));
}

Vec3 AuroraPreview(Vec2 point) {
    const float range = point.x * 1.7f + 0.28f;
    if (point.y < 0.17f + 0.2f * Zigzag(range)) {
        return Lerp(Rgb(0x0C2038), glm::fract(range) > 0.5f ? Rgb(0x8CC0D4) : Rgb(0x2C4C78), Ramp(0, 0.35f, point.y));
    }
    const float above = point.y - 0.52f - 0.08f * std::sin(point.x * 7);
    const float rays = 0.8f + 0.2f * std::sin(point.x * 47) * std::sin(point.x * 19);
    const Vec3 curtain = Lerp(Rgb(0x33FF99), Rgb(0xB240FF), Ramp(0.02f, 0.3f, above));
    return Rgb(0x0A1434) + curtain * Ramp(-0.05f, 0.02f, above) * Glow(above, 0.2f * rays) * rays;
}

Vec3 Posters(Vec2 point) {
    const Vec2 p(glm::fract(point.x * 4), point.y * 2);
    if (std::abs(p.x - 0.5f) > 0.46f || std::abs(p.y - 1) > 0.96f) return kCream;
    switch (static_cast<int>(point.x * 4)) {
        case 0:
            if (p.y < 0.8f) return glm::fract(p.y * 6) < 0.5f ? kWine : kRose;
            return glm::distance(p, Vec2(0.5f, 1.25f)) < 0.3f ? kCream : kRose;
        case 1: {
            constexpr Vec3 kBands[] = {kWine, kCream, kRose, kPeach};
            // With a radius of 0 this is the distance from the arch's centre line, which is never
            // negative and so can index the bands: 0.2 / 0.095 is 2.1, which picks kRose.
            const float band = FromArch(p, {0.5f, 1.2f}, 0) / 0.095f;
            return band < std::size(kBands) ? kBands[static_cast<int>(band)] : kWine;
        }
        case 2: {
            const Vec2 onMoon(p.x - 0.5f, std::fmod(p.y + 0.5f, 0.6f) - 0.3f);
            // Moons repeat every 0.6, with centres at 0.4, 1 and 1.6. The limit of 0.9 drops the
            // slivers of the next ones, centred at -0.2 and 2.2.
            const bool isMoon = glm::length(onMoon) < 0.25f && std::abs(p.y - 1) < 0.9f;
            return !isMoon ? kPeach : (onMoon.x < (1 - p.y) * 0.2f ? kCream : kWine);
        }
        default:
            return glm::fract(p.y * 3 + 0.2f * std::sin(p.x * kTurn)) < 0.5f ? Lerp(kRose, kPeach, point.y) : kWine;
    }
}

Vec3 DiscoWall(Vec2 point, float phase) {
    const Vec2 fromCentre = (point - Vec2(0.5f, 0.42f)) * Vec2(1.76f, 1);
    const float diamond = std::abs(fromCentre.x) + std::abs(fromCentre.y);
    const float shape = Lerp(diamond, glm::length(fromCentre) * 1.2f, 0.5f + 0.5f * std::cos(phase * kTurn));
    // One loop shifts the rings by exactly 4, and Gel repeats after 4 rings of a quarter each, so
    // the last frame runs into the first.
    const float ring = shape * 4.5f - phase * 4;
    return Gel(std::floor(ring) / 4) * Ramp(0.75f, 0.25f, Zigzag(ring));
}

Vec3 RunwayPortal(Vec2 point, float phase) {
    const float drift = phase * kTurn;
    const float fold = std::sin(point.x * 9 + 1.6f * std::sin(point.y * 4 + drift) + drift);
    return Lerp(Lerp(kRose, kPeach, Ramp(-0.3f, 0.5f, point.y)), kCream, Ramp(-0.2f, 1.5f, point.y + fold * 0.3f));
}

}  // namespace Mirrorling::Samples
