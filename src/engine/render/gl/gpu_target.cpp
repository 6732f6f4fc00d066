#include "engine/render/gl/gpu_target.h"

#include <GLES3/gl3.h>

namespace Mirrorling {
namespace {

void Bind(const GlObject& framebuffer, glm::ivec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Name());
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_SCISSOR_TEST);
}

GlObject AttachBuffer(GLenum attachment, GLenum format, glm::ivec2 size, int samples) {
    GlObject buffer(GlObject::Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Name());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, format, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Name());
    return buffer;
}

void Copy(GLuint from, GLuint to, glm::ivec2 size) {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace

GpuTarget::GpuTarget(glm::ivec2 size) : _size(size), _color(size, 1) {
    // A target can come into being in the middle of drawing another, when a material first samples it.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _flat.Name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color.Name(), 0);
    const Vec4 clear(0);
    glClearBufferfv(GL_COLOR, 0, &clear.x);
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
}

void GpuTarget::BindFlat() {
    Bind(_flat, _size);
}

void GpuTarget::BindScene(int samples) {
    if (samples == _samples) return Bind(_scene, _size);

    _samples = samples;
    _scene = GlObject(GlObject::Kind::Framebuffer);
    Bind(_scene, _size);
    _sceneDepth = AttachBuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, _size, samples);
    if (samples > 1) {
        _sceneColor = AttachBuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, _size, samples);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color.Name(), 0);
    }
}

void GpuTarget::ResolveScene() {
    if (_samples > 1) Copy(_scene.Name(), _flat.Name(), _size);
}

void GpuTarget::CopyToWindow() {
    Copy(_flat.Name(), 0, _size);
}

Bitmap GpuTarget::Read() {
    Bitmap pixels(_size.x, _size.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _flat.Name());
    glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.pixels.data());
    return pixels;
}

}  // namespace Mirrorling
