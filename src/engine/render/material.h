#pragma once

#include <optional>
#include <variant>

#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace Mirrorling {

/// A shader and values for its properties. A value that the shader does not declare is kept, and counts again after a
/// change to a shader that does. Copy one with `Clone`.
class Material final : public DataAsset {
public:
    /// In content: a number, a list of up to four, "#RRGGBB", or a texture.
    using PropertyValue = std::variant<float, Vec4, Color, Ref<Texture>>;

    struct Properties {
        std::vector<std::pair<PropertyId, PropertyValue>> entries;
    };

    static void Describe(Type<Material>& type);

    Material() = default;
    explicit Material(Ref<Shader> shader) : shader(std::move(shader)) {}

    Shader* GetShader() const { return shader; }
    void SetShader(Shader* value) { shader = value; }

    /// Whether the shader declares it.
    bool HasProperty(PropertyId id) const { return shader && shader->FindProperty(id); }
    /// Whether it was given a value.
    bool IsSet(PropertyId id) const { return Find(id); }

    /// A property without a value reads as the shader's default.
    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    Vec4 GetVector(PropertyId id) const;
    Color GetColor(PropertyId id) const;
    Texture* GetTexture(PropertyId id) const;

    void SetFloat(PropertyId id, float value) { Set(id, value); }
    /// Reaches the shader unchanged.
    void SetVector(PropertyId id, Vec4 value) { Set(id, value); }
    /// Is made linear on its way to a `linear_color` property.
    void SetColor(PropertyId id, Color value) { Set(id, value); }
    void SetTexture(PropertyId id, Texture* value) { Set(id, Ref<Texture>(value)); }

    /// "_BaseColor", or "_Color" where the shader has only that.
    Color MainColor() const { return GetColor(MainColorId()); }
    void SetMainColor(Color value) { SetColor(MainColorId(), value); }

    bool IsKeywordEnabled(std::string_view keyword) const;
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword) { std::erase(keywords, keyword); }

    /// Tags and pass switches are for a renderer with more passes than ours, which has only the colour pass.
    std::string GetTag(const std::string& tag) const;
    void SetOverrideTag(const std::string& tag, std::string value) { _tags[tag] = std::move(value); }
    bool IsPassEnabled(std::string_view pass) const;
    void SetPassEnabled(std::string_view pass, bool enabled);

    /// Lower queues are drawn first. Within one, up to 2500 from near to far, and above that from far to near.
    int RenderQueue() const { return renderQueue.value_or(shader ? shader->Source().queue : 0); }
    void SetRenderQueue(int queue) { renderQueue = queue; }

    /// Sets the program, its blending, culling and depth state, and its properties. Textures take the units from 1 on,
    /// and unit 0 is left active.
    const GpuProgram& Bind(DrawVariant variant = {}) const;

private:
    void OnCopied(const Object& original) override;

    const PropertyValue* Find(PropertyId id) const;
    void Set(PropertyId id, PropertyValue value);
    PropertyId MainColorId() const;
    bool IsFeatureOn(PropertyId id) const;
    void BindProperties(const GpuProgram& program) const;

    Ref<Shader> shader;
    Properties properties;
    std::vector<std::string> keywords;
    std::optional<int> renderQueue;
    std::map<std::string, std::string> _tags;
    std::vector<std::string> _disabledPasses;
};

}  // namespace Mirrorling
