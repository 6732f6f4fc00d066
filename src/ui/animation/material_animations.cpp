#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "ui/animation/value_animation.h"

namespace Tessaro::Animations {
namespace {

Color OwnColor(Renderer& renderer) {
    return Ref<Material>(renderer.OwnMaterial())->MainColor();
}

void SetOwnColor(Renderer& renderer, Color color) {
    Ref<Material>(renderer.OwnMaterial())->SetMainColor(color);
}

class RendererColor final : public PropertyAnimation<Renderer, &OwnColor, &SetOwnColor> {};

/// Animates a float of materials, and so of everything that shares them.
class ShaderFloatProperty : public ValueAnimation<float> {
public:
    static void Describe(Type<ShaderFloatProperty>& type) {
        type.Extends<ValueAnimation<float>>().Field("property", &ShaderFloatProperty::property);
    }

    bool Equals(const TesAnimation& other) const final {
        return TesAnimation::Equals(other) && property == static_cast<const ShaderFloatProperty&>(other).property;
    }

    std::vector<Ref<Material>> Materials;

private:
    virtual std::vector<Ref<Material>> MaterialsOf(SceneComponent& target) const = 0;

    bool CheckSharedMaterials() {
        if (!Materials.empty()) return true;
        for (const Ref<SceneComponent>& target : Components) {
            if (target) std::ranges::copy(MaterialsOf(*target), std::back_inserter(Materials));
        }
        return !Materials.empty();
    }

    std::optional<float> ReadFirst() final {
        if (!CheckSharedMaterials() || property.empty() || !Materials.front()) return std::nullopt;
        return Materials.front()->GetFloat(property);
    }

    void WriteAll(float value) final {
        const PropertyId id(property);
        for (const Ref<Material>& material : Materials) material->SetFloat(id, value);
    }

    std::string property;
};

class GraphicShaderFloatProperty final : public ShaderFloatProperty {
    const TypeInfo* GetComponentType() const override { return &TypeOf<Graphic>(); }
    std::vector<Ref<Material>> MaterialsOf(SceneComponent& target) const override {
        return {static_cast<Graphic&>(target).GetMaterial()};
    }
};

class RendererShaderFloatProperty final : public ShaderFloatProperty {
    const TypeInfo* GetComponentType() const override { return &TypeOf<Renderer>(); }
    std::vector<Ref<Material>> MaterialsOf(SceneComponent& target) const override {
        return static_cast<Renderer&>(target).SharedMaterials();
    }
};

MIRRORLING_REGISTER(RendererColor);
MIRRORLING_REGISTER(GraphicShaderFloatProperty);
MIRRORLING_REGISTER(RendererShaderFloatProperty);

}  // namespace
}  // namespace Tessaro::Animations
