#pragma once

#include "engine/scene/scene_object.h"
#include "scan/body/landmarks.h"

namespace Vorn::BodyAssistance {

/// A developer's view of the landmarks, seen from the front, in a UI rectangle. Its object, with everything below it,
/// stays only when the setting "scan.debug" is on.
class SkeletonView final : public SceneComponent {
public:
    /// Shows the joints that are more visible than the threshold, and the bones with such a joint at either end.
    void DrawWorldLandmarks(const Landmarks& landmarks, float visibilityThreshold);

private:
    void OnCreate() override;
    /// Ends and thickness are in metres.
    void PlaceBar(size_t index, Vec2 from, Vec2 to, float thickness, bool visible);

    std::vector<Ref<SceneObject>> _bars;
};

}  // namespace Vorn::BodyAssistance
