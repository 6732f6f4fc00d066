#pragma once

#include "engine/remote/content_reference.h"
#include "framework/pivots/pivot.h"
#include "framework/pivots/pivot_local_scaler.h"

/// The framework's pivots for downloadable scenes, which name their channels by content references.
namespace Vorn::Experiences {

/// With `Always` it publishes after each frame's update, so that followers see where animation has put it.
class Pivot final : public Tessaro::Patterns::Components::Pivot {
public:
    static void Describe(Type<Pivot>& type);

    void UpdateTransform() override;

private:
    void OnStart() override { LoadAndPublish(); }
    void OnUpdate() override {}
    void OnLateUpdate() override { PosePublisher::OnUpdate(); }
    Routine<> LoadAndPublish();

    ContentReference positionReference;
    ContentReference rotationEventReference;
};

class PivotLossyScaler final : public Tessaro::Patterns::Components::PivotLossyScaler {
public:
    static void Describe(Type<PivotLossyScaler>& type);

private:
    void OnStart() override { LoadAndPublish(); }
    Routine<> LoadAndPublish();

    ContentReference scaleEventReference;
};

/// Fits only models that have exactly one mesh.
class PivotLocalScaler final : public Tessaro::Patterns::Components::PivotLocalScaler {
public:
    static void Describe(Type<PivotLocalScaler>& type);

    std::optional<Vec3> GetBounds(const Transform& model) const override;

private:
    void OnStart() override { LoadAndFollow(); }
    Routine<> LoadAndFollow();

    std::vector<ContentReference> transformEventsReference;
    ContentReference localScaleEventReference;
};

}  // namespace Vorn::Experiences
