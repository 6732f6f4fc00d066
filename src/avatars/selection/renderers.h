#pragma once

#include "engine/render/renderer.h"

namespace Mirrorling {

/// Acts on all renderers of one avatar, inactive ones included. Materials are changed in place: they are the avatar's
/// own. Nothing happens while the avatar has no model.
class Renderers final : public SceneComponent {
public:
    static void Describe(Type<Renderers>& type);

    /// Collects them unless it holds some, and answers whether there are any.
    bool FindRenderers();

    void ChangeLayer(int layer);
    /// Gives every renderer a new material of that shader.
    void SetMaterial(Shader* shader);
    void ChangeShader(Shader* shader);
    /// The value is remembered, also across a change of materials.
    void UpdateShader(PropertyId property, float value);
    void UpdateShader(PropertyId property, Color color);
    /// Switches the texture to point sampling.
    void UpdateTexture(PropertyId property, Texture* texture);
    /// The remembered value, or else that of the first material with the property among the renderers held.
    std::optional<float> GetShaderValue(PropertyId property) const;

    float Dissolve() const;
    void UpdateDissolve(float progress);

private:
    std::vector<Material*> HeldMaterials() const;
    std::vector<Material*> Materials();

    std::vector<Ref<Renderer>> _renderers;
    std::map<int, float> _current;  // by the number of the property
};

}  // namespace Mirrorling
