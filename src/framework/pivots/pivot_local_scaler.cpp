/*
 * Listens to channels that announce models, measures the mesh of each announced model and
 * publishes the factor that brings its largest side to the target. It leaves the model's transform
 * alone; whoever follows the factor's channel does the resizing.
 */
#include "framework/pivots/pivot_local_scaler.h"

#include <cmath>

#include "engine/render/skinned_mesh_renderer.h"

namespace Tessaro::Patterns::Components {
namespace {

using Model = Ref<Transform>;

// Finds the subscriber list by the channel's actual type. A null channel fails each cast and so
// gives null too.
SubscriberList<Model>* ListOfModels(NestedDataAsset* channel) {
    if (auto* twoState = dynamic_cast<TwoStateEvents<Model>*>(channel)) return &twoState->OnPrimaryEvent;
    if (auto* object = dynamic_cast<ObjectEvent<Model>*>(channel)) return &object->OnEvent;
    if (auto* component = dynamic_cast<ComponentEvent<Transform>*>(channel)) return &component->OnEvent;
    return nullptr;
}

const Mesh* FirstMesh(const SceneObject& model) {
    // A mesh filter takes precedence: once one is found, skinned renderers are not looked at, even
    // if the filter has no mesh.
    if (const auto filter = model.GetComponentInChildren<MeshFilter>(Search::All)) return filter->SharedMesh();
    const auto skinned = model.GetComponentInChildren<SkinnedMeshRenderer>(Search::All);
    return skinned ? skinned->SharedMesh() : nullptr;
}

}  // namespace

MIRRORLING_REGISTER(PivotLocalScaler);

void PivotLocalScaler::Describe(Type<PivotLocalScaler>& type) {
    type.Field("maxTarget", &PivotLocalScaler::maxTarget).Field("transformEvents", &PivotLocalScaler::transformEvents);
    type.Field("localScaleEvent", &PivotLocalScaler::localScaleEvent);
}

void PivotLocalScaler::OnStart() {
    for (const Ref<NestedDataAsset>& channel : transformEvents) Follow(channel);
}

void PivotLocalScaler::Follow(NestedDataAsset* channel) {
    SubscriberList<Model>* models = ListOfModels(channel);
    if (!models) return;
    models->Add(this, &PivotLocalScaler::Fit);
    // Catches up with a model announced before this component started.
    Fit(models->Last());
}

std::optional<Vec3> PivotLocalScaler::GetBounds(const Transform& model) const {
    const Mesh* mesh = FirstMesh(model.GetObject());
    // Mesh bounds ignore the model's present scale, so a published factor doesn't feed back into
    // the next measurement.
    return mesh ? std::optional(mesh->GetBounds().Size()) : std::nullopt;
}

void PivotLocalScaler::Fit(Transform* model) {
    if (!model || !model->GetObject().GetComponentInChildren<Renderer>(Search::All)) return;
    const std::optional<Vec3> size = GetBounds(*model);
    if (!size) return;
    // With a target of 1.8, a mesh of 0.9 by 3.6 by 1.2 gives 0.5.
    const float factor = maxTarget / std::max({size->x, size->y, size->z});
    // A mesh without extent would give an infinite factor, which is dropped. An unchanged factor
    // isn't sent again.
    if (std::isfinite(factor) && factor != localScaleEvent->Last()) localScaleEvent->Invoke(factor);
}

}  // namespace Tessaro::Patterns::Components
