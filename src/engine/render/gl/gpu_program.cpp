/*
 * Compiles and links one variant of a shader, then collects its uniform locations so that later
 * lookups need no call to OpenGL. Both stages are built from the same source text, told apart by
 * the VERTEX or FRAGMENT define. A failure in compiling or linking throws with the driver's log,
 * and the program is then released by its GlObject member.
 */
#include "engine/render/gl/gpu_program.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <array>
#include <stdexcept>

#include "engine/render/shader_source.h"

namespace Mirrorling {
namespace {

using Message = std::array<char, 2048>;

[[noreturn]] void Fail(const ShaderSource& source, const Message& message) {
    throw std::runtime_error(fmt::format("The shader \"{}\" does not compile (files from 0: {}): {}", source.name,
                                         fmt::join(source.files, ", "), message.data()));
}

void AttachStage(GLuint program, GLenum stage, const ShaderSource& source, const std::string& defines) {
    // OpenGL joins the parts into one text. The version line has to come first, and the defines
    // must stand ahead of the code that tests them.
    const std::array parts{"#version 300 es\nprecision highp float;\nprecision highp int;\n",
                           stage == GL_VERTEX_SHADER ? "#define VERTEX\n" : "#define FRAGMENT\n", defines.c_str(),
                           source.code.c_str()};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, parts.size(), parts.data(), nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    Message message{};
    glGetShaderInfoLog(shader, message.size(), nullptr, message.data());
    glAttachShader(program, shader);
    // While it is attached, the shader is only marked for deletion and goes away with the program.
    // Doing this before the check means that a throw leaks nothing.
    glDeleteShader(shader);
    if (!compiled) Fail(source, message);
}

}  // namespace

GpuProgram::GpuProgram(const ShaderSource& source, const std::string& defines) {
    AttachStage(Name(), GL_VERTEX_SHADER, source, defines);
    AttachStage(Name(), GL_FRAGMENT_SHADER, source, defines);
    glLinkProgram(Name());
    GLint linked = GL_FALSE;
    glGetProgramiv(Name(), GL_LINK_STATUS, &linked);
    Message text{};
    if (!linked) {
        glGetProgramInfoLog(Name(), text.size(), nullptr, text.data());
        Fail(source, text);
    }

    GLint uniformCount = 0;
    glGetProgramiv(Name(), GL_ACTIVE_UNIFORMS, &uniformCount);
    for (GLint i = 0; i < uniformCount; ++i) {
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(Name(), i, text.size(), nullptr, &size, &type, text.data());
        const std::string name = text.data();
        // An array is reported as "uLightColors[0]" and is stored under "uLightColors". A name
        // without a bracket is kept whole.
        _locations[name.substr(0, name.find('['))] = glGetUniformLocation(Name(), name.c_str());
    }
    // Needs the finished map. A property that the variant does not use still adds its -1, so
    // positions here match those in source.properties.
    for (const auto& property : source.properties) _propertyLocations.push_back(Location(property.name));
    // Only variants that use the block have it. The binding point must be the one to which the
    // bone buffer is bound when drawing.
    if (const GLuint bones = glGetUniformBlockIndex(Name(), "Bones"); bones != GL_INVALID_INDEX) {
        glUniformBlockBinding(Name(), bones, kBonesBinding);
    }
}

int GpuProgram::Location(std::string_view uniform) const {
    const auto found = _locations.find(uniform);
    return found == _locations.end() ? -1 : found->second;
}

}  // namespace Mirrorling
