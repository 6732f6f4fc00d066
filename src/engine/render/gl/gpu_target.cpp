/*
 * Holds a colour texture with two framebuffers: one draws straight onto it, the other takes
 * scenes, with depth and at a size of their own. A scene needs BindScene, its draws and then
 * ResolveScene before CopyToWindow or Read can show it. If both sizes are equal, the scene
 * framebuffer writes into the texture itself and there is nothing to resolve. Apart from the
 * constructor, the methods do not restore the framebuffer bindings that they change.
 */
#include "engine/render/gl/gpu_target.h"

#include <GLES3/gl3.h>

namespace Mirrorling {
namespace {

void Bind(const GlObject& framebuffer, glm::ivec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Name());
    glViewport(0, 0, size.x, size.y);
    // A scissor left on would also cut off clears and copies.
    glDisable(GL_SCISSOR_TEST);
}

GlObject AttachBuffer(GLenum attachment, GLenum format, glm::ivec2 size) {
    GlObject buffer(GlObject::Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Name());
    glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Name());
    return buffer;
}

void Copy(GLuint from, glm::ivec2 fromSize, GLuint to, glm::ivec2 toSize) {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // At exactly twice the target's size, linear filtering averages each block of 2 by 2 pixels
    // into one. Equal sizes are copied unchanged.
    glBlitFramebuffer(0, 0, fromSize.x, fromSize.y, 0, 0, toSize.x, toSize.y, GL_COLOR_BUFFER_BIT,
                      fromSize == toSize ? GL_NEAREST : GL_LINEAR);
}

}  // namespace

GpuTarget::GpuTarget(glm::ivec2 size) : _size(size), _color(size, 1) {
    // A target can come into being in the middle of drawing another, when a material first samples it.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _flat.Name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color.Name(), 0);
    const Vec4 clear(0);
    // New texture storage has undefined contents, so the target starts out transparent black.
    glClearBufferfv(GL_COLOR, 0, &clear.x);
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
}

void GpuTarget::BindFlat() {
    Bind(_flat, _size);
}

void GpuTarget::BindScene(glm::ivec2 sceneSize) {
    if (sceneSize == _sceneSize) return Bind(_scene, _sceneSize);

    _sceneSize = sceneSize;
    _scene = GlObject(GlObject::Kind::Framebuffer);
    // Has to come before AttachBuffer, which attaches to whichever framebuffer is bound.
    Bind(_scene, _sceneSize);
    _sceneDepth = AttachBuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, _sceneSize);
    if (_sceneSize != _size) {
        _sceneColor = AttachBuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, _sceneSize);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color.Name(), 0);
    }
}

void GpuTarget::ResolveScene() {
    if (_sceneSize != _size) Copy(_scene.Name(), _sceneSize, _flat.Name(), _size);
}

void GpuTarget::CopyToWindow() {
    // Framebuffer 0 is the window. The copy is not scaled and starts at the lower left corner.
    Copy(_flat.Name(), _size, 0, _size);
}

Bitmap GpuTarget::Read() {
    Bitmap pixels(_size.x, _size.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _flat.Name());
    // Waits until the drawing so far is done. The first row read is the bottom one in OpenGL's
    // terms.
    glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.pixels.data());
    return pixels;
}

}  // namespace Mirrorling
