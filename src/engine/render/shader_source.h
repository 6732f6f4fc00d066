#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/maths.h"

namespace Mirrorling {

enum class BlendMode { Off, Alpha, Premultiplied, Additive, Multiply };
enum class CullMode { Back, Front, Off };
enum class DepthMode { Write, Test, Off };

/// A parsed .shader file: GLSL ES 3.00 with the directives that docs/rendering.md describes.
struct ShaderSource {
    enum class PropertyType { Float, Vector, Color, LinearColor, Texture };

    struct Property {
        std::string name;
        PropertyType type = PropertyType::Float;
        Vec4 fallback;  ///< For a texture, the colour that is sampled while none is set.
    };

    /// A macro that is defined while a property is a texture that is set or a number other than zero.
    struct Feature {
        std::string macro;
        std::string property;
    };

    /// Gives the text of a file by its path; throws when there is none.
    using FileReader = std::function<std::string(const std::string& path)>;

    /// Throws with the file and line of a fault.
    static ShaderSource Parse(const std::string& path, const FileReader& read);

    std::string name;
    BlendMode blend = BlendMode::Off;
    CullMode cull = CullMode::Back;
    DepthMode depth = DepthMode::Write;
    int queue = 2000;
    std::vector<Property> properties;
    std::vector<Feature> features;
    std::vector<std::string> keywords;
    std::vector<std::string> passes;
    std::vector<std::string> files;  ///< In the order in which the compiler's messages number them.
    std::string code;
};

}  // namespace Mirrorling
