/*
 * Draws the landmarks as a flat figure made of UI bars: one square for each joint, then one thin
 * bar for each connection. The bars are created on the first drawing and moved on later ones, so a
 * bar keeps its meaning only while the number of landmarks stays the same.
 */
#include "scan/body/skeleton_view.h"

#include "core/settings.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

namespace Vorn::BodyAssistance {
namespace {

// Pairs of indices into the landmarks. The highest is 32, so at least 33 landmarks are needed.
constexpr std::pair<int, int> Connections[] = {{0, 1},   {1, 2},   {2, 3},   {3, 7},   {0, 4},   {4, 5},   {5, 6},
                                               {6, 8},   {9, 10},  {11, 12}, {11, 13}, {13, 15}, {15, 17}, {15, 19},
                                               {15, 21}, {17, 19}, {12, 14}, {14, 16}, {16, 18}, {16, 20}, {16, 22},
                                               {18, 20}, {11, 23}, {12, 24}, {23, 24}, {24, 26}, {26, 28}, {28, 32},
                                               {32, 30}, {30, 28}, {23, 25}, {25, 27}, {27, 31}, {31, 29}, {29, 27}};

constexpr Color kCyan{0, 1, 1, 1};
// In metres.
constexpr float kJointSize = 0.02f, kBoneWidth = 0.005f, kViewHeight = 2;

}  // namespace

MIRRORLING_REGISTER(SkeletonView);

void SkeletonView::OnCreate() {
    if (!Settings::Current().Flag("scan.debug")) Destroy(&GetObject());
}

void SkeletonView::DrawWorldLandmarks(const Landmarks& landmarks, float visibilityThreshold) {
    size_t bar = 0;
    // Both ends are the same point, so the bar's length is just its thickness, which makes a
    // square.
    for (const Vec4& joint : landmarks) PlaceBar(bar++, joint, joint, kJointSize, joint.w > visibilityThreshold);
    for (const auto& [from, to] : Connections) {
        const bool visible = std::max(landmarks[from].w, landmarks[to].w) > visibilityThreshold;
        PlaceBar(bar++, landmarks[from], landmarks[to], kBoneWidth, visible);
    }
}

void SkeletonView::PlaceBar(size_t index, Vec2 from, Vec2 to, float thickness, bool visible) {
    // Only the next free index creates a bar, so indices must rise from 0 without gaps.
    if (index == _bars.size()) {
        _bars.push_back(SceneObject::Create("Bar", &GetTransform()));
        UiRect::Of(*_bars.back()).SetAnchors(Vec2(0.5f), Vec2(0.5f));
        _bars.back()->AddComponent<Image>()->SetColor(kCyan);
    }
    // In a rectangle 1000 units high a metre is 500 units, so a joint is 10 units wide.
    const float unitsPerMetre = UiRect::Of(GetObject()).Height() / kViewHeight;
    SceneObject& bar = *_bars[index];
    bar.SetActive(visible);
    UiRect::Of(bar).SetAnchoredPosition((from + to) * 0.5f * unitsPerMetre);
    // The extra thickness carries the bar half a thickness past each end.
    UiRect::Of(bar).SetSizeDelta(Vec2(glm::distance(from, to) + thickness, thickness) * unitsPerMetre);
    bar.GetTransform().SetLocalEulerAngles({0, 0, glm::degrees(std::atan2(to.y - from.y, to.x - from.x))});
}

}  // namespace Vorn::BodyAssistance
