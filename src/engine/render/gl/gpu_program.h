#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/gl/gl_object.h"

namespace Mirrorling {

struct ShaderSource;

/// One variant of a shader, compiled and linked.
class GpuProgram {
public:
    static constexpr unsigned kBonesBinding = 0;

    /// `defines` is a run of `#define` lines. Throws with the compiler's message.
    GpuProgram(const ShaderSource& source, const std::string& defines);

    unsigned Name() const { return _program.Name(); }
    /// -1, which OpenGL ignores, for a uniform that the variant does not use. An array goes by its bare name.
    int Location(std::string_view uniform) const;
    /// The location of each of the shader's properties, in their order.
    const std::vector<int>& PropertyLocations() const { return _propertyLocations; }

private:
    GlObject _program{GlObject::Kind::Program};
    std::map<std::string, int, std::less<>> _locations;
    std::vector<int> _propertyLocations;
};

}  // namespace Mirrorling
