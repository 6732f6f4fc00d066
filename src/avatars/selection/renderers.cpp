/*
 * Applies layer, material, shader and property changes to a cached list of renderers found under
 * the component's object. The changing methods go through `FindRenderers` first, while the const
 * getters read only what is already held. Floats set through `UpdateShader` are also kept in
 * `_current`, which `GetShaderValue` consults before it asks a material.
 */
#include "avatars/selection/renderers.h"

#include "engine/scene/scene_object.h"

namespace Mirrorling {
namespace {

const PropertyId kDissolve("_Dissolve");

}  // namespace

MIRRORLING_REGISTER(Renderers);

void Renderers::Describe(Type<Renderers>& type) {
    type.Property("Dissolve", &Renderers::Dissolve, &Renderers::UpdateDissolve);
    type.Method("UpdateDissolve", &Renderers::UpdateDissolve).Method("ChangeLayer", &Renderers::ChangeLayer);
    type.Method("SetMaterial", &Renderers::SetMaterial).Method("ChangeShader", &Renderers::ChangeShader);
    // Content names a shader property by its name.
    type.Method(
        "UpdateShader",
        +[](Renderers& self, std::string property, float value) { self.UpdateShader(property, value); });
    // The plus sign turns the captureless lambda into a plain function pointer, and the string
    // converts to a `PropertyId` in the call.
    type.Method(
        "UpdateShader",
        +[](Renderers& self, std::string property, Color color) { self.UpdateShader(property, color); });
    type.Method(
        "UpdateTexture",
        +[](Renderers& self, std::string property, Texture* texture) { self.UpdateTexture(property, texture); });
    type.Method("GetShaderValue", +[](Renderers& self, std::string property) { return self.GetShaderValue(property); });
    type.Method("FindRenderers", &Renderers::FindRenderers);
}

bool Renderers::FindRenderers() {
    // Empty references go first, so callers may use the rest without a null check. If one of three
    // renderers is gone, the other two are kept and no search is made; a new search needs an empty
    // list.
    std::erase_if(_renderers, [](const Ref<Renderer>& renderer) { return !renderer; });
    if (_renderers.empty()) _renderers = GetObject().GetComponentsInChildren<Renderer>(Search::All);
    return !_renderers.empty();
}

std::vector<Material*> Renderers::HeldMaterials() const {
    std::vector<Material*> materials;
    for (const Renderer* renderer : _renderers) {
        // `GetShaderValue` gets here without `FindRenderers`, and a const method can't prune the
        // list, so empty references are skipped here.
        if (!renderer) continue;
        for (Material* material : renderer->SharedMaterials()) {
            if (material) materials.push_back(material);
        }
    }
    return materials;
}

std::vector<Material*> Renderers::Materials() {
    FindRenderers();
    return HeldMaterials();
}

void Renderers::ChangeLayer(int layer) {
    FindRenderers();
    for (Renderer* renderer : _renderers) renderer->GetObject().SetLayer(layer);
}

void Renderers::SetMaterial(Shader* shader) {
    FindRenderers();
    for (Renderer* renderer : _renderers) renderer->SetSharedMaterial(Create<Material>(shader));
}

void Renderers::ChangeShader(Shader* shader) {
    for (Material* material : Materials()) material->SetShader(shader);
}

void Renderers::UpdateShader(PropertyId property, float value) {
    // Without renderers the value is not remembered either: a first `UpdateDissolve(0.5f)` before
    // the model exists leaves `Dissolve()` at 0.
    if (!FindRenderers()) return;
    _current[property.Number()] = value;
    for (Material* material : HeldMaterials()) material->SetFloat(property, value);
}

void Renderers::UpdateShader(PropertyId property, Color color) {
    for (Material* material : Materials()) material->SetColor(property, color);
}

void Renderers::UpdateTexture(PropertyId property, Texture* texture) {
    if (!FindRenderers()) return;
    // The filter belongs to the texture, so other users of the same texture see the change too. A
    // null texture skips this step but is still handed to the materials.
    if (texture) texture->SetFilter(FilterMode::Point);
    for (Material* material : HeldMaterials()) material->SetTexture(property, texture);
}

std::optional<float> Renderers::GetShaderValue(PropertyId property) const {
    // A remembered value wins over what the materials hold; colours are not remembered, so only
    // floats are found here.
    if (const auto remembered = _current.find(property.Number()); remembered != _current.end())
        return remembered->second;
    for (const Material* material : HeldMaterials()) {
        if (material->HasProperty(property)) return material->GetFloat(property);
    }
    return std::nullopt;
}

float Renderers::Dissolve() const {
    return GetShaderValue(kDissolve).value_or(0);
}

void Renderers::UpdateDissolve(float progress) {
    UpdateShader(kDissolve, progress);
}

}  // namespace Mirrorling
