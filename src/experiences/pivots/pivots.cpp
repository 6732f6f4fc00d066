/*
 * Loads the channels of the framework's pivots from content references before the pivots begin to
 * work. Each start launches a coroutine that awaits the references, stores the channels in
 * inherited fields and then hands over to the publisher's own start or to `Follow`. The local
 * scaler also measures models for the framework, by the bounds of their mesh.
 */
#include "experiences/pivots/pivots.h"

#include "core/log.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace Vorn::Experiences {
namespace {

template <class Holder>
std::vector<const Mesh*> MeshesOf(const SceneObject& model) {
    std::vector<const Mesh*> meshes;
    for (const auto& holder : model.GetComponentsInChildren<Holder>(Search::All))
        meshes.push_back(holder->SharedMesh());
    return meshes;
}

}  // namespace

MIRRORLING_REGISTER(Pivot);
MIRRORLING_REGISTER(PivotLossyScaler);
MIRRORLING_REGISTER(PivotLocalScaler);

void Pivot::Describe(Type<Pivot>& type) {
    type.Extends<PosePublisher>().Field("positionReference", &Pivot::positionReference);
    type.Field("rotationEventReference", &Pivot::rotationEventReference);
}

Routine<> Pivot::LoadAndPublish() {
    const Ref<Vector3ObjectEvent> position = co_await positionReference.Load<Vector3ObjectEvent>();
    rotationEvent = co_await rotationEventReference.Load<QuaternionObjectEvent>();
    // The position channel waits in a local until the rotation channel has loaded too. Both fields
    // are then filled without a suspension between them, so an update during the loading doesn't
    // find one without the other.
    positionEvent = position;
    PosePublisher::OnStart();
}

void Pivot::UpdateTransform() {
    if (IsDestroyed()) return Log::Warning("There is no transform for update");
    Tessaro::Patterns::Components::Pivot::UpdateTransform();
}

void PivotLossyScaler::Describe(Type<PivotLossyScaler>& type) {
    type.Extends<PosePublisher>().Field("scaleEventReference", &PivotLossyScaler::scaleEventReference);
}

Routine<> PivotLossyScaler::LoadAndPublish() {
    scaleEvent = co_await scaleEventReference.Load<Vector3ObjectEvent>();
    PosePublisher::OnStart();
}

void PivotLocalScaler::Describe(Type<PivotLocalScaler>& type) {
    using Self = PivotLocalScaler;
    type.Field("maxTarget", &Self::maxTarget).Field("transformEventsReference", &Self::transformEventsReference);
    type.Field("localScaleEventReference", &Self::localScaleEventReference);
}

Routine<> PivotLocalScaler::LoadAndFollow() {
    localScaleEvent = co_await localScaleEventReference.Load<FloatObjectEvent>();
    std::vector<Ref<NestedDataAsset>> channels;
    for (const ContentReference& reference : transformEventsReference) {
        channels.push_back(co_await reference.Load<NestedDataAsset>());
    }
    // Following starts once all channels have loaded, so a reference that fails leaves none of
    // them followed.
    for (const Ref<NestedDataAsset>& channel : channels) Follow(channel);
}

std::optional<Vec3> PivotLocalScaler::GetBounds(const Transform& model) const {
    std::vector<const Mesh*> meshes = MeshesOf<MeshFilter>(model.GetObject());
    // Skinned meshes count only where there is no `MeshFilter` at all. One filter beside two
    // skinned renderers still gives bounds, while two filters give none.
    if (meshes.empty()) meshes = MeshesOf<SkinnedMeshRenderer>(model.GetObject());
    if (meshes.size() > 1) Log::Warning("We need only one meshFilter. In this model:{}", meshes.size());
    // A model without meshes gets no bounds and no warning, and so does one whose single holder
    // has a null mesh.
    if (meshes.size() != 1 || !meshes.front()) return std::nullopt;
    return meshes.front()->GetBounds().Size();
}

}  // namespace Vorn::Experiences
