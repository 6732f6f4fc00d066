/*
 * Reads a material's property values from content, looks them up with the shader's defaults behind
 * them, and puts them on the GPU. Values sit in a short list that is searched in order, and one
 * the shader doesn't declare simply stays there. Bind turns the features and keywords into a bit
 * mask, picks the program for it, then sets the fixed-function state and uploads the properties.
 */
#include "engine/render/material.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "core/app_run.h"
#include "core/maths_coding.h"

namespace Mirrorling {
namespace {

using PropertyType = ShaderSource::PropertyType;

/// One-pixel textures for the samplers that a material leaves unset.
struct PlainTextures {
    // Makes one texture per colour and keeps it for later calls. The result refers to the texture
    // itself and not to the list's entry, so it outlives a growth of the list.
    Texture& Of(Vec4 color) {
        auto found = std::ranges::find(textures, color, &std::pair<Vec4, Ref<Texture>>::first);
        if (found == textures.end()) {
            found = textures.emplace(found, color, Create<Texture>(Bitmap(1, 1, {color.r, color.g, color.b, color.a})));
        }
        return *found->second;
    }

    std::vector<std::pair<Vec4, Ref<Texture>>> textures;
};

template <class T>
T Read(const Value& value, Reader& reader) {
    T result{};
    Coding<T>::Read(result, value, reader);
    return result;
}

// The kind of the value decides its type, not the shader, which may not be known here. Text counts
// as a colour only with a leading '#'; any other text is read as a texture reference.
Material::PropertyValue ReadProperty(const Value& value, Reader& reader) {
    if (value.IsNumber()) return Read<float>(value, reader);
    if (value.IsText() && value.AsText().starts_with('#')) return Read<Color>(value, reader);
    if (!value.IsList()) return Read<Ref<Texture>>(value, reader);

    // The loop below indexes the vector by the list's length, so the limit comes first.
    if (value.Items().size() > 4) value.Refuse("a vector has at most four numbers");
    Vec4 vector;
    for (std::size_t i = 0; i < value.Items().size(); ++i) vector[i] = Read<float>(value.Items()[i], reader);
    return vector;
}

void Switch(GLenum capability, bool isOn) {
    isOn ? glEnable(capability) : glDisable(capability);
}

// GL keeps its state from one draw to the next, so every switch is set here, also those that are
// off. Otherwise a material would inherit the culling or blending of the one bound before it.
void ApplyState(const ShaderSource& source) {
    Switch(GL_CULL_FACE, source.cull != CullMode::Off);
    glCullFace(source.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    Switch(GL_DEPTH_TEST, source.depth != DepthMode::Off);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(source.depth == DepthMode::Write);

    Switch(GL_BLEND, source.blend != BlendMode::Off);
    switch (source.blend) {
        case BlendMode::Off: break;
        case BlendMode::Alpha:
            // Alpha has a source factor of one so that coverage adds up: 0.5 over 0.5 gives 0.5 +
            // 0.5 * 0.5 = 0.75. With the colour's factor it would stay at 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        // Zero and one as the alpha factors leave the target's alpha as it was, here and for
        // Multiply.
        case BlendMode::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
        case BlendMode::Multiply: glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE); break;
    }
}

}  // namespace

template <>
struct Coding<Material::Properties> {
    static void Read(Material::Properties& target, const Value& value, Reader& reader) {
        if (!value.IsMap()) value.Refuse("expected a map of shader properties");
        // Reading again replaces the earlier values instead of adding to them.
        target.entries.clear();
        for (std::size_t i = 0; i < value.Keys().size(); ++i) {
            target.entries.emplace_back(value.Keys()[i], ReadProperty(value.Items()[i], reader));
        }
    }
};

MIRRORLING_REGISTER(Material);

void Material::Describe(Type<Material>& type) {
    type.Field("shader", &Material::shader).Field("properties", &Material::properties);
    type.Field("keywords", &Material::keywords).Field("renderQueue", &Material::renderQueue);
}

// `std::get_if` accepts the null that Find returns for an unset property, so that case falls
// through to the shader's default, as does a property that holds a texture. A number fills x
// alone, which is what GetFloat reads back. Without a shader or a declaration the result is zero.
Vec4 Material::GetVector(PropertyId id) const {
    const PropertyValue* value = Find(id);
    if (const auto* number = std::get_if<float>(value)) return {*number, 0, 0, 0};
    if (const auto* vector = std::get_if<Vec4>(value)) return *vector;
    if (const auto* color = std::get_if<Color>(value)) return color->ToVec4();
    const ShaderSource::Property* declared = shader ? shader->FindProperty(id) : nullptr;
    return declared ? declared->fallback : Vec4(0);
}

Color Material::GetColor(PropertyId id) const {
    const Vec4 value = GetVector(id);
    return {value.r, value.g, value.b, value.a};
}

Texture* Material::GetTexture(PropertyId id) const {
    const auto* texture = std::get_if<Ref<Texture>>(Find(id));
    return texture ? texture->Get() : nullptr;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::ranges::count(keywords, keyword) > 0;
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) keywords.emplace_back(keyword);
}

std::string Material::GetTag(const std::string& tag) const {
    const auto found = _tags.find(tag);
    return found == _tags.end() ? "" : found->second;
}

bool Material::IsPassEnabled(std::string_view pass) const {
    return std::ranges::count(_disabledPasses, pass) == 0;
}

void Material::SetPassEnabled(std::string_view pass, bool enabled) {
    // Erasing first keeps a name in the list at most once, however often the pass is disabled.
    std::erase(_disabledPasses, pass);
    if (!enabled) _disabledPasses.emplace_back(pass);
}

// Needs a shader. The bits go to the features first and then to the shader's keywords, each in the
// shader's order: with two features, the first keyword is bit 2. Keywords of the material that the
// shader doesn't list have no effect.
const GpuProgram& Material::Bind(DrawVariant variant) const {
    const ShaderSource& source = shader->Source();
    std::uint32_t switches = 0;
    int bit = 0;
    for (PropertyId feature : shader->FeatureIds()) switches |= std::uint32_t{IsFeatureOn(feature)} << bit++;
    for (const std::string& keyword : source.keywords) switches |= std::uint32_t{IsKeywordEnabled(keyword)} << bit++;

    const GpuProgram& program = shader->Program(switches, variant);
    // Must come before BindProperties, because glUniform calls write to the program in use.
    glUseProgram(program.Name());
    ApplyState(source);
    BindProperties(program);
    return program;
}

void Material::BindProperties(const GpuProgram& program) const {
    int unit = 0;
    // The shader's ids, its declarations and the program's locations are parallel lists, so one
    // index serves all three.
    for (std::size_t i = 0; i < shader->PropertyIds().size(); ++i) {
        const int location = program.PropertyLocations()[i];
        // A uniform that this variant doesn't use has no location; skipping it here also saves a
        // texture unit.
        if (location < 0) continue;
        const PropertyId id = shader->PropertyIds()[i];
        const ShaderSource::Property& declared = shader->Source().properties[i];
        if (declared.type == PropertyType::Float) {
            glUniform1f(location, GetFloat(id));
        } else if (declared.type == PropertyType::Texture) {
            Texture* texture = GetTexture(id);
            // The unit is raised before its use, so the first texture lands on unit 1.
            glActiveTexture(GL_TEXTURE0 + ++unit);
            glBindTexture(GL_TEXTURE_2D,
                          (texture ? *texture : AppState<PlainTextures>().Of(declared.fallback)).GlName());
            glUniform1i(location, unit);
        } else {
            // Only a value stored as a Color is made linear, and only for a LinearColor property.
            // Plain vectors and the shader's defaults pass through as they are.
            const auto* color = std::get_if<Color>(Find(id));
            const Vec4 value = color && declared.type == PropertyType::LinearColor ? color->ToLinear() : GetVector(id);
            glUniform4fv(location, 1, &value.x);
        }
    }
    glActiveTexture(GL_TEXTURE0);
}

void Material::OnCopied(const Object& original) {
    // These two are not among the fields in Describe, so they are carried over by hand.
    _tags = static_cast<const Material&>(original)._tags;
    _disabledPasses = static_cast<const Material&>(original)._disabledPasses;
}

const Material::PropertyValue* Material::Find(PropertyId id) const {
    for (const auto& [key, value] : properties.entries) {
        if (key == id) return &value;
    }
    return nullptr;
}

// Replaces in place, even by a value of another type, so that an id keeps a single entry; Find
// would stop at the first of several.
void Material::Set(PropertyId id, PropertyValue value) {
    for (auto& [key, present] : properties.entries) {
        if (key != id) continue;
        present = std::move(value);
        return;
    }
    properties.entries.emplace_back(id, std::move(value));
}

PropertyId Material::MainColorId() const {
    return !HasProperty("_BaseColor") && HasProperty("_Color") ? "_Color" : "_BaseColor";
}

bool Material::IsFeatureOn(PropertyId id) const {
    const ShaderSource::Property* declared = shader->FindProperty(id);
    // A texture feature is on when a texture is assigned; the plain one that stands in while
    // binding doesn't count. Other features go by their first component, or by the shader's
    // default for it.
    if (declared && declared->type == PropertyType::Texture) return GetTexture(id);
    return GetFloat(id) != 0;
}

}  // namespace Mirrorling
