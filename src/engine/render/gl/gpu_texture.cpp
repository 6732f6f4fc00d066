/*
 * Allocates a texture's storage, fills it by rows and sets how it is sampled. Each step binds the
 * texture through a ScopedBinding, which puts the earlier one back at the end of the scope, so an
 * upload between draws does not disturb a material's textures.
 */
#include "engine/render/gl/gpu_texture.h"

#include <GLES3/gl3.h>

namespace Mirrorling {
namespace {

// Works on the active texture unit, which must stay the same while this lives, or the old texture
// goes back to the wrong unit.
class ScopedBinding {
public:
    explicit ScopedBinding(GLuint texture) {
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &_previous);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    ~ScopedBinding() { glBindTexture(GL_TEXTURE_2D, _previous); }

private:
    GLint _previous = 0;
};

GLint ToGl(WrapMode wrap) {
    return wrap == WrapMode::Repeat ? GL_REPEAT : wrap == WrapMode::Mirror ? GL_MIRRORED_REPEAT : GL_CLAMP_TO_EDGE;
}

// Point reads the full-size level even where there are mipmaps. Trilinear blends two levels, and
// the remaining mode takes the nearest one.
GLint MinificationFilter(FilterMode filter, bool hasMipmaps) {
    if (filter == FilterMode::Point) return GL_NEAREST;
    if (!hasMipmaps) return GL_LINEAR;
    return filter == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
}

}  // namespace

GpuTexture::GpuTexture(glm::ivec2 size, int levelCount) : _levelCount(levelCount) {
    const ScopedBinding binding(Name());
    // This kind of storage is immutable: its size and level count cannot change later.
    glTexStorage2D(GL_TEXTURE_2D, levelCount, GL_RGBA8, size.x, size.y);
}

void GpuTexture::UploadRows(int level, const Bitmap& pixels, int firstRow, int rowCount) {
    const ScopedBinding binding(Name());
    // The band keeps its place: firstRow 64 with rowCount 32 copies rows 64 to 95 of the bitmap to
    // the same rows of the level.
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, firstRow, pixels.width, rowCount, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.At(0, firstRow));
}

void GpuTexture::SetSampling(Sampling sampling) {
    // Empty before the first call, which therefore sets the parameters in any case.
    if (_sampling == sampling) return;
    _sampling = sampling;
    const ScopedBinding binding(Name());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinificationFilter(sampling.filter, _levelCount > 1));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                    sampling.filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, ToGl(sampling.wrapU));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, ToGl(sampling.wrapV));
}

}  // namespace Mirrorling
