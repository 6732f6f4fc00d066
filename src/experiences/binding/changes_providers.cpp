/*
 * The two providers swap one thing on an avatar, its controller or one renderer's material, and
 * keep what was there before so that it can be put back. Remember fills the described fields,
 * Apply reads them and saves the earlier value, and Restore first compares what the avatar has now
 * with what was applied. The saved values are in fields that aren't described, so Restore depends
 * on an Apply on the same provider before it.
 */
#include "experiences/binding/changes_providers.h"

#include <stdexcept>

#include "core/log.h"
#include "engine/animation/animator.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace Vorn::Experiences {
namespace {

// Reads the value from one material and writes it to the other under the same name. Range shares
// the Float case, since both are read and written as floats.
void CopyProperty(const ShaderProperty& property, const Material& from, Material& to) {
    const PropertyId id(property.name);
    switch (property.type) {
        case ShaderPropertyType::Color: return to.SetColor(id, from.GetColor(id));
        case ShaderPropertyType::Vector: return to.SetVector(id, from.GetVector(id));
        case ShaderPropertyType::Float:
        case ShaderPropertyType::Range: return to.SetFloat(id, from.GetFloat(id));
        case ShaderPropertyType::Texture: return to.SetTexture(id, from.GetTexture(id));
    }
    // Reached only when the stored type is none of the enum's values, because each case above
    // returns.
    throw std::out_of_range("The type of the shader property " + property.name + " is out of range");
}

}  // namespace

MIRRORLING_REGISTER(AnimatorChangesProvider);
MIRRORLING_REGISTER(MaterialChangesProvider);

void AnimatorChangesProvider::Describe(Type<AnimatorChangesProvider>& type) {
    type.Field("changedController", &AnimatorChangesProvider::changedController);
}

void AnimatorChangesProvider::Remember(SceneComponent&, Ref<DataAsset> asset, const std::any&) {
    changedController = asset.As<RuntimeAnimatorController>();
}

void AnimatorChangesProvider::Apply(SceneComponent* avatar) {
    auto* animator = dynamic_cast<Animator*>(avatar);
    if (!animator) return Log::Message("AnimatorChangesProvider:Apply - obj == null");
    // Applied twice, the change must not take itself for the avatar's own controller.
    if (animator->Controller().Get() != changedController.Get()) _initial = animator->Controller();
    animator->SetController(changedController);
    // Runs on by itself: Apply returns at once and the avatar moves later.
    ReturnToMark(&animator->GetTransform());
}

Task<> AnimatorChangesProvider::ReturnToMark(Ref<Transform> avatar) {
    co_await WaitFrames(2);
    // The avatar may have gone during the two frames.
    if (!avatar) co_return;
    avatar->SetLocalPosition({});
    avatar->SetLocalRotation({});
}

void AnimatorChangesProvider::Restore(SceneComponent* avatar) {
    if (!avatar) return Log::Message("AnimatorChangesProvider:Restore - obj == null");
    // Unlike Apply, this takes any component of the avatar and looks for the animator from its
    // object.
    const Ref<Animator> animator = avatar->GetObject().GetComponentInChildren<Animator>();
    if (!animator) return Log::Message("There is no animator");
    if (animator->Controller().Get() == changedController.Get()) animator->SetController(_initial);
    // Forgotten even if another controller was found and left in place, so the next Apply starts
    // afresh.
    _initial = nullptr;
}

void ShaderProperty::Describe(Type<ShaderProperty>& type) {
    type.Field("name", &ShaderProperty::name).Field("type", &ShaderProperty::type);
}

void MaterialChangesProvider::Describe(Type<MaterialChangesProvider>& type) {
    using Self = MaterialChangesProvider;
    type.Field("targetObjectName", &Self::targetObjectName).Field("changedMaterial", &Self::changedMaterial);
    type.Field("propertyChanges", &Self::propertyChanges);
}

void MaterialChangesProvider::Remember(SceneComponent& component, Ref<DataAsset> asset, const std::any& changes) {
    // Without changes the list recorded earlier stays as it is.
    if (changes.has_value()) propertyChanges = std::any_cast<std::vector<ShaderProperty>>(changes);
    targetObjectName = component.Name();
    changedMaterial = asset.As<Material>();
}

void MaterialChangesProvider::Apply(SceneComponent* avatar) {
    if (!avatar) return Log::Message("MaterialChangesProvider:Apply - obj == null");
    if (!changedMaterial) return Log::Message("MaterialChangesProvider:Apply - There is no transform or mat");
    Renderer* renderer = FindTarget(*avatar);
    if (!renderer || !renderer->SharedMaterial()) return;

    // With the avatar's own material A, the first Apply saves A and shows a copy of it. A second
    // Apply finds that copy, keeps A as the initial one and clones A again, so changes don't pile
    // up.
    if (renderer->SharedMaterial() != _changed.Get()) _initial = renderer->SharedMaterial();
    _changed = Clone(*_initial);
    // The shader goes first, so that the values below are written to a material that already has
    // it. Only the listed properties are taken from the changed material.
    _changed->SetShader(changedMaterial->GetShader());
    for (const ShaderProperty& property : propertyChanges) CopyProperty(property, *changedMaterial, *_changed);
    renderer->SetSharedMaterial(_changed);
}

void MaterialChangesProvider::Restore(SceneComponent* avatar) {
    if (!avatar) return Log::Message("MaterialChangesProvider:Restore - obj == null");
    Renderer* renderer = FindTarget(*avatar);
    if (renderer && _changed && renderer->SharedMaterial() == _changed.Get()) renderer->SetSharedMaterial(_initial);
    // Both are dropped even if the renderer wasn't found or shows another material by now.
    _changed = _initial = nullptr;
}

Renderer* MaterialChangesProvider::FindTarget(const SceneComponent& avatar) const {
    for (const Ref<Renderer>& renderer : avatar.GetObject().GetComponentsInChildren<Renderer>()) {
        // The first renderer with the recorded name wins. Without a match both callers leave the
        // materials alone.
        if (renderer->Name() == targetObjectName) return renderer;
    }
    return nullptr;
}

}  // namespace Vorn::Experiences
