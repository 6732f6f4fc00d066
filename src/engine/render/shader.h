#pragma once

#include <map>

#include "core/object.h"
#include "engine/render/gl/gpu_program.h"
#include "engine/render/shader_source.h"

namespace Mirrorling {

/// The name of a shader property, as a number that is quick to compare and stays the same for the whole process.
class PropertyId {
public:
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}
    explicit PropertyId(int number) : _number(number) {}

    int Number() const { return _number; }
    bool operator==(const PropertyId&) const = default;

private:
    int _number;
};

/// What the mesh and the lights of a draw add to a shader's macros.
struct DrawVariant {
    bool skinned = false;
    bool hasUv2 = false;
    bool hasColors = false;
    bool hasTangents = false;
    bool pointLights = false;
    int lightCount = 0;
};

/// A .shader file of the content. Each variant is compiled when it is first drawn.
class Shader final : public DataAsset {
public:
    /// The shader whose `#pragma name` this is. Throws when there is none.
    static Ref<Shader> Find(std::string_view name);

    explicit Shader(ShaderSource source);

    const ShaderSource& Source() const { return _source; }
    /// In the order of the source's properties and features.
    const std::vector<PropertyId>& PropertyIds() const { return _propertyIds; }
    const std::vector<PropertyId>& FeatureIds() const { return _featureIds; }
    const ShaderSource::Property* FindProperty(PropertyId id) const;

    /// `switches` has a bit for each of the source's features and then one for each of its keywords.
    /// Throws when the variant does not compile.
    const GpuProgram& Program(std::uint32_t switches, DrawVariant variant);

private:
    struct Compiled {
        std::unique_ptr<GpuProgram> program;
        std::exception_ptr failure;
    };

    ShaderSource _source;
    bool _isLit;
    std::vector<PropertyId> _propertyIds;
    std::vector<PropertyId> _featureIds;
    std::map<std::uint64_t, Compiled> _variants;
};

}  // namespace Mirrorling
