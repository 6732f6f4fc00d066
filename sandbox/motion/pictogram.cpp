/*
 * Draws a pose as a flat icon. Strokes puts a built-in mannequin into the pose, turns it to a
 * heading and reduces it to thick segments between joints. DrawPictogram does this for two
 * headings, chooses one by width, fits the scale to its bounds and measures how far each pixel is
 * from the strokes. Lengths stay in metres until they are divided by the size of a pixel.
 */
#include "pictogram.h"

#include <algorithm>

#include "engine/animation/human_rig.h"

namespace Mirrorling::Samples {
namespace {

using namespace Human;

constexpr int kSize = 160;
constexpr float kFill = 0.94f;           // of the icon's width
constexpr float kSmallestExtent = 1.7f;  // metres; a crouching figure is not blown up to fill the icon
constexpr Color kNear{0.424f, 0.298f, 0.945f};
constexpr Color kFar{0.655f, 0.58f, 0.97f};
constexpr float kArmRadius = 0.062f;
constexpr float kLegRadius = 0.078f;
constexpr float kTrunkRadius = 0.135f;
constexpr float kHeadRadius = 0.14f;
constexpr float kFrontView = 180;  // degrees
constexpr float kSideView = 112;
/// A pose is drawn from the side when it is at least this wide from there, relative to the front.
constexpr float kSideViewBias = 0.85f;

struct Stroke {
    Vec3 from, to;
    float radius = 0;
    Side side = kRightSide;  ///< Seen from the side, the left limbs are the far ones and drawn paler.
};

HumanRig Mannequin() {
    HumanDescription description{.skeleton = {{.name = "Root"}}};
    // Returns the new entry's index, for use as a parent. The nested calls below rely on arguments
    // being evaluated before the call, which puts a parent into the list ahead of its child.
    const auto add = [&description](int bone, int parent, Vec3 position) {
        description.skeleton.push_back({.name = NameOf(bone), .parent = parent, .position = position});
        description.human.push_back({NameOf(bone), NameOf(bone)});
        return static_cast<int>(description.skeleton.size()) - 1;
    };
    const int hips = add(kHips, 0, {0, 0.9f, 0});
    const int chest = add(kUpperChest, add(kSpine, hips, {0, 0.1f, 0}), {0, 0.22f, 0});
    add(kHead, chest, {0, 0.41f, 0});
    for (const Side side : kSides) {
        const int arm = add(Bone(side, kUpperArm), chest, OnSide(side, Vec3(0.15f, 0.15f, 0)));
        add(Bone(side, kHand), add(Bone(side, kLowerArm), arm, OnSide(side, kRight * 0.3f)),
            OnSide(side, kRight * 0.33f));
        const int leg = add(Bone(side, kUpperLeg), hips, OnSide(side, Vec3(0.075f, -0.03f, 0)));
        add(Bone(side, kFoot), add(Bone(side, kLowerLeg), leg, kUp * -0.39f), kUp * -0.39f);
    }
    return HumanRig(std::move(description));
}

std::vector<Stroke> Strokes(const Pose& pose, float heading) {
    const HumanRig rig = Mannequin();
    const std::vector<Mat4> joints = rig.ToRootSpace(rig.Retarget(pose));
    const auto at = [&](int bone, Vec3 offset = {}) {
        return AngleAxis(heading, kUp) * Vec3(joints[rig.EntryOf(bone)] * Vec4(offset, 1));
    };
    // The head starts and ends at the same point, so it comes out as a disc.
    std::vector<Stroke> strokes{{at(kHead), at(kHead), kHeadRadius},
                                {at(kHips), at(kUpperChest), kTrunkRadius},
                                {at(kUpperChest), at(kUpperChest, kUp * 0.08f), kTrunkRadius},
                                {at(Bone(kLeftSide, kUpperArm)), at(Bone(kRightSide, kUpperArm)), kArmRadius}};
    for (const Side side : kSides) {
        for (const LimbBone bone : {kUpperArm, kLowerArm, kUpperLeg, kLowerLeg}) {
            const float radius = bone < kUpperLeg ? kArmRadius : kLegRadius;
            // Adding 1 must lead to the next joint of the limb, so the loop depends on the order
            // of the bone values: upper arm, lower arm, hand, and likewise for the leg. The radius
            // test also needs the arms to come before the legs.
            strokes.push_back({at(Bone(side, bone)), at(Bone(side, bone) + 1), radius, side});
        }
    }
    return strokes;
}

Bounds BoundsOf(const std::vector<Stroke>& strokes) {
    // Starts from a real point, so the box does not take in the origin. There must be at least one
    // stroke.
    Bounds bounds{strokes.front().from, strokes.front().from};
    for (const Stroke& stroke : strokes) {
        for (const Vec3& end : {stroke.from, stroke.to}) {
            bounds.Include(end - stroke.radius);
            bounds.Include(end + stroke.radius);
        }
    }
    return bounds;
}

/// Negative inside.
float DistanceTo(const Stroke& stroke, Vec2 point) {
    const Vec2 along = Vec2(stroke.to - stroke.from);
    const Vec2 offset = point - Vec2(stroke.from);
    // Clamping to the ends gives the round caps. The tiny minimum covers a segment that has no
    // length once depth is dropped, such as the head: t is then 0 and the distance is taken from
    // `from`.
    const float t = Clamp01(glm::dot(offset, along) / std::max(glm::dot(along, along), 1e-9f));
    return glm::length(offset - along * t) - stroke.radius;
}

}  // namespace

Bitmap DrawPictogram(const Pose& pose) {
    const std::vector<Stroke> front = Strokes(pose, kFrontView);
    const std::vector<Stroke> side = Strokes(pose, kSideView);
    const bool fromSide = BoundsOf(side).Size().x > BoundsOf(front).Size().x * kSideViewBias;
    const std::vector<Stroke>& strokes = fromSide ? side : front;
    const Bounds bounds = BoundsOf(strokes);
    // A small figure is drawn at 1.7 / (160 * 0.94), about 0.0113 metres per pixel.
    const float metresPerPixel = std::max({bounds.Size().x, bounds.Size().y, kSmallestExtent}) / (kSize * kFill);

    Bitmap icon(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Vec2 point = Vec2(bounds.Center()) + (Vec2(x, y) + 0.5f - kSize / 2.0f) * metresPerPixel;
            float near = 0, far = 0;
            for (const Stroke& stroke : strokes) {
                float& cover = fromSide && stroke.side == kLeftSide ? far : near;
                // Edges fade over one pixel: cover is 0.5 where the edge crosses the pixel's
                // centre and 1 from half a pixel further in. Taking the maximum, not the sum,
                // keeps overlapping strokes from thickening each other's soft edges.
                cover = std::max(cover, Clamp01(0.5f - DistanceTo(stroke, point) / metresPerPixel));
            }
            // Where no far limb reaches, only alpha fades. Blending by `near` there would turn the
            // figure's soft edges pale.
            Color color = far > 0 ? Lerp(kFar, kNear, near) : kNear;
            color.a = std::max(near, far);
            icon.SetPixel(x, y, color);
        }
    }
    return icon;
}

}  // namespace Mirrorling::Samples
