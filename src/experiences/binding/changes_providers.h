#pragma once

#include <any>

#include "core/task.h"
#include "engine/animation/animator_controller.h"
#include "engine/render/material.h"
#include "engine/scene/scene_component.h"

namespace Mirrorling {
class Animator;
class Renderer;
}  // namespace Mirrorling

namespace Vorn::Experiences {

/// One change that a scene makes to an avatar. It remembers one application at a time, whichever came last.
class ChangesProvider : public DataAsset {
public:
    /// For authoring: records the change.
    virtual void Remember(SceneComponent& component, Ref<DataAsset> asset, const std::any& changes) = 0;
    virtual void Apply(SceneComponent* avatar) = 0;
    /// Leaves alone what somebody else has changed since.
    virtual void Restore(SceneComponent* avatar) = 0;
};

/// Plays the scene's own controller on the avatar, and puts the avatar back on its mark.
class AnimatorChangesProvider final : public ChangesProvider {
public:
    static void Describe(Type<AnimatorChangesProvider>& type);

    void Remember(SceneComponent& component, Ref<DataAsset> asset, const std::any& changes) override;
    /// Takes the `Animator` itself.
    void Apply(SceneComponent* avatar) override;
    void Restore(SceneComponent* avatar) override;

private:
    static Task<> ReturnToMark(Ref<Transform> avatar);

    Ref<RuntimeAnimatorController> changedController;

    Ref<RuntimeAnimatorController> _initial;
};

enum class ShaderPropertyType { Color, Vector, Float, Range, Texture };

struct ShaderProperty {
    static void Describe(Type<ShaderProperty>& type);

    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Color;
};

/// Gives one renderer of the avatar a copy of its material with another shader and some other values.
class MaterialChangesProvider final : public ChangesProvider {
public:
    static void Describe(Type<MaterialChangesProvider>& type);

    /// `changes` is empty or a `std::vector<ShaderProperty>`; anything else throws `std::bad_any_cast`.
    void Remember(SceneComponent& component, Ref<DataAsset> asset, const std::any& changes) override;
    void Apply(SceneComponent* avatar) override;
    void Restore(SceneComponent* avatar) override;

private:
    Renderer* FindTarget(const SceneComponent& avatar) const;

    std::string targetObjectName;
    Ref<Material> changedMaterial;
    std::vector<ShaderProperty> propertyChanges;

    Ref<Material> _changed, _initial;
};

}  // namespace Vorn::Experiences
