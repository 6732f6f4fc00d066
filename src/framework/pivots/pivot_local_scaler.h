#pragma once

#include <vector>

#include "framework/events/channels.h"

namespace Tessaro::Patterns::Components {

/// Publishes the factor that fits the largest side of an announced model to `maxTarget`.
class PivotLocalScaler : public SceneComponent {
public:
    static void Describe(Type<PivotLocalScaler>& type);

    /// The size of the model's mesh in its own space; empty when it has none to go by.
    virtual std::optional<Vec3> GetBounds(const Transform& model) const;

    float maxTarget = 1.8f;  ///< In scene units.

protected:
    void OnStart() override;
    /// Fits the last model of a transform channel and every later one: the primaries of a two-state channel. Other
    /// assets are ignored.
    void Follow(NestedDataAsset* channel);

    Ref<FloatObjectEvent> localScaleEvent;

private:
    void Fit(Transform* model);

    std::vector<Ref<NestedDataAsset>> transformEvents;
};

}  // namespace Tessaro::Patterns::Components
