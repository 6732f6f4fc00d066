#include "engine/render/shader_source.h"

#include <fmt/format.h>

#include <algorithm>
#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace Mirrorling {
namespace {

using PropertyType = ShaderSource::PropertyType;

std::string Word(std::istream& words) {
    std::string word;
    if (!(words >> std::quoted(word))) throw std::invalid_argument("the directive is incomplete");
    return word;
}

/// `names` are in the order of the enumeration's values.
template <class Enum>
Enum Choice(std::istream& words, std::initializer_list<std::string_view> names) {
    const std::string word = Word(words);
    const auto found = std::ranges::find(names, word);
    if (found == names.end()) {
        throw std::invalid_argument(fmt::format("\"{}\" is not one of {}", word, fmt::join(names, ", ")));
    }
    // The position in the list becomes the value, so "additive", at index 3 of the blend names,
    // gives `BlendMode::Additive`. Both orders have to change together.
    return static_cast<Enum>(found - names.begin());
}

/// Returns the declaration of the property's uniform.
std::string ReadProperty(std::istream& words, ShaderSource& source) {
    ShaderSource::Property property{.name = Word(words)};
    property.type = Choice<PropertyType>(words, {"float", "vector", "color", "linear_color", "texture"});
    const bool isNumeric = property.type == PropertyType::Float || property.type == PropertyType::Vector;
    property.fallback = Vec4(isNumeric ? 0 : 1);
    float component = 0;
    // Reading stops at the first missing or non-numeric component, and the rest keep their
    // default. A float followed by 0.5 gives (0.5, 0, 0, 0), a color followed by 0.5 gives (0.5,
    // 1, 1, 1).
    for (int i = 0; i < 4 && words >> component; ++i) property.fallback[i] = component;
    source.properties.push_back(property);

    const char* type = property.type == PropertyType::Float     ? "float"
                       : property.type == PropertyType::Texture ? "sampler2D"
                                                                : "vec4";
    return fmt::format("uniform {} {};", type, property.name);
}

/// Returns the code that takes the directive's place.
std::string ReadPragma(std::istream& words, ShaderSource& source) {
    const std::string what = Word(words);
    if (what == "property") return ReadProperty(words, source);

    if (what == "name") {
        source.name = Word(words);
    } else if (what == "blend") {
        source.blend = Choice<BlendMode>(words, {"off", "alpha", "premultiplied", "additive", "multiply"});
    } else if (what == "cull") {
        source.cull = Choice<CullMode>(words, {"back", "front", "off"});
    } else if (what == "depth") {
        source.depth = Choice<DepthMode>(words, {"write", "test", "off"});
    } else if (what == "queue") {
        if (!(words >> source.queue)) throw std::invalid_argument("the queue is not a number");
    } else if (what == "feature") {
        // Braces evaluate from left to right, so the macro is read before the property.
        source.features.push_back({Word(words), Word(words)});
    } else if (what == "keyword") {
        source.keywords.push_back(Word(words));
    } else if (what == "pass") {
        source.passes.push_back(Word(words));
    } else {
        throw std::invalid_argument(fmt::format("unknown pragma \"{}\"", what));
    }
    return {};
}

void AppendFile(const std::string& path, const ShaderSource::FileReader& read, ShaderSource& source) {
    // Each file is pasted once. Its path is listed before its text is read, so files that include
    // each other do not recurse forever.
    if (std::ranges::count(source.files, path) > 0) return;
    const std::size_t fileNumber = source.files.size();
    source.files.push_back(path);
    source.code += fmt::format("#line 1 {}\n", fileNumber);

    std::istringstream lines(read(path));
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        std::istringstream words(line);
        std::string directive;
        words >> directive;
        try {
            if (directive == "#include") {
                AppendFile(Word(words), read, source);
                line = fmt::format("#line {} {}", lineNumber + 1, fileNumber);
            } else if (directive == "#pragma") {
                line = ReadPragma(words, source);
            }
        } catch (const std::exception& error) {
            // An error inside an include is wrapped again by each file above it, so the message
            // begins with the outermost file and line and leads down to the fault.
            throw std::runtime_error(fmt::format("{}:{}: {}", path, lineNumber, error.what()));
        }
        source.code += line + '\n';
    }
}

}  // namespace

ShaderSource ShaderSource::Parse(const std::string& path, const FileReader& read) {
    ShaderSource source;
    AppendFile(path, read, source);
    // The name may also come from an included file, since all files fill the same `source`.
    if (source.name.empty()) throw std::runtime_error(path + ": the shader has no \"#pragma name\"");
    return source;
}

}  // namespace Mirrorling
