/*
 * Loads shaders from the app's content, finds them by declared name and compiles their variants on
 * demand. `Find` looks the name up in an index built from the shader files, then loads the file
 * through the asset library, which comes back to `LoadShader`. `Program` turns the switches and
 * the draw's traits into macros and keeps each result in `_variants`.
 */
#include "engine/render/shader.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/app_run.h"
#include "core/files.h"
#include "core/text.h"
#include "engine/content/asset_library.h"

namespace Mirrorling {
namespace {

Ref<DataAsset> LoadShader(const ContentFile& file, AssetLibrary& library) {
    return Create<Shader>(ShaderSource::Parse(file.name, [&](const std::string& name) {
        const ContentFile* found = library.FindFile(name);
        if (!found) throw std::runtime_error(fmt::format("there is no file \"{}\"", name));
        return ReadText(found->path);
    }));
}

/// The files of the app's shaders by the names that they declare.
struct ShaderIndex {
    ShaderIndex() {
        constexpr std::string_view kDirective = "#pragma name \"";
        for (const ContentFile& file : AssetLibrary::OfApp().FilesEndingWith(".shader")) {
            // The second piece starts just after the opening quote, so cutting it at the next
            // quote leaves the name. Files without the directive are left out, and of two files
            // with one name the first stays.
            const std::vector<std::string> around = Split(ReadText(file.path), kDirective);
            if (around.size() > 1) files.emplace(around[1].substr(0, around[1].find('"')), file.name);
        }
    }

    std::map<std::string, std::string, std::less<>> files;
};

}  // namespace

MIRRORLING_FILE_LOADER(".shader", LoadShader);

PropertyId::PropertyId(std::string_view name) {
    static std::map<std::string, int, std::less<>> numbers;
    auto found = numbers.find(name);
    // Numbers count up from 0 in the order in which names are first seen.
    if (found == numbers.end()) found = numbers.emplace(name, numbers.size()).first;
    _number = found->second;
}

Ref<Shader> Shader::Find(std::string_view name) {
    const auto& files = AppState<ShaderIndex>().files;
    const auto found = files.find(name);
    if (found == files.end()) throw std::runtime_error(fmt::format("There is no shader \"{}\"", name));
    return AssetLibrary::OfApp().Load<Shader>(found->second);
}

Shader::Shader(ShaderSource source) : _source(std::move(source)), _isLit(Contains(_source.code, "LIGHT_COUNT")) {
    // Each feature and keyword takes one bit of the 32-bit `switches`.
    if (_source.features.size() + _source.keywords.size() > 32) {
        throw std::runtime_error(_source.files.front() + ": the shader has more than 32 features and keywords");
    }
    for (const auto& property : _source.properties) _propertyIds.emplace_back(property.name);
    for (const auto& feature : _source.features) _featureIds.emplace_back(feature.property);
}

const ShaderSource::Property* Shader::FindProperty(PropertyId id) const {
    const auto found = std::ranges::find(_propertyIds, id);
    return found == _propertyIds.end() ? nullptr : &_source.properties[found - _propertyIds.begin()];
}

const GpuProgram& Shader::Program(std::uint32_t switches, DrawVariant variant) {
    // An unlit shader ignores the lights, so draws that differ only in them share one variant.
    const int lightCount = _isLit ? variant.lightCount : 0;
    const std::pair<const char*, bool> drawMacros[] = {
        {"SKINNED", variant.skinned},
        {"HAS_UV2", variant.hasUv2},
        {"HAS_COLORS", variant.hasColors},
        {"HAS_TANGENTS", variant.hasTangents},
        {"POINT_LIGHTS", _isLit && variant.pointLights},
    };
    // The light count goes above five macro bits, and the switches fill the low 32 bits. Two
    // lights with `SKINNED` and `HAS_COLORS` give 2 × 32 + 16 + 4 = 84 before the last shift.
    std::uint64_t key = lightCount;
    for (const auto& [macro, isOn] : drawMacros) key = key << 1 | isOn;
    Compiled& compiled = _variants[key << 32 | switches];

    if (!compiled.program && !compiled.failure) {
        std::string defines = fmt::format("#define LIGHT_COUNT {}\n", lightCount);
        const auto define = [&](std::string_view macro, bool isOn) {
            if (isOn) defines += fmt::format("#define {}\n", macro);
        };
        for (const auto& [macro, isOn] : drawMacros) define(macro, isOn);
        int bit = 0;
        // Bits are used up from the lowest, so this loop must come before the keywords. With two
        // features and one keyword, `switches` 5 turns on the first feature and the keyword.
        for (const auto& feature : _source.features) define(feature.macro, switches >> bit++ & 1);
        for (const auto& keyword : _source.keywords) define(keyword, switches >> bit++ & 1);
        try {
            compiled.program = std::make_unique<GpuProgram>(_source, defines);
        } catch (const std::runtime_error&) {
            // The failure is kept, so a broken variant is compiled once and throws the same error
            // at each later request.
            compiled.failure = std::current_exception();
        }
    }
    if (compiled.failure) std::rethrow_exception(compiled.failure);
    return *compiled.program;
}

}  // namespace Mirrorling
