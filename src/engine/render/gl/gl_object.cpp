/*
 * Ties OpenGL names to the context in which they were made. A GlContext owns a shared token, and
 * each GlObject keeps a weak pointer to the token that was current at its creation. Once that
 * context is gone, deleting does nothing; the same holds for default and moved-from objects, whose
 * pointer is empty.
 */
#include "engine/render/gl/gl_object.h"

#include <GLES3/gl3.h>

#include <stdexcept>

namespace Mirrorling {
namespace {

std::weak_ptr<const bool> currentContext;

}  // namespace

GlContext::GlContext() : _token(std::make_shared<const bool>()) {
    currentContext = _token;
}

bool GlContext::Exists() {
    return !currentContext.expired();
}

GlObject::GlObject(Kind kind) : _kind(kind), _context(currentContext) {
    if (_context.expired()) throw std::logic_error("Drawing needs a window");
    switch (kind) {
        case Kind::Buffer: glGenBuffers(1, &_name); break;
        case Kind::Framebuffer: glGenFramebuffers(1, &_name); break;
        case Kind::Program: _name = glCreateProgram(); break;
        case Kind::Renderbuffer: glGenRenderbuffers(1, &_name); break;
        case Kind::Texture: glGenTextures(1, &_name); break;
        case Kind::VertexArray: glGenVertexArrays(1, &_name); break;
    }
}

GlObject& GlObject::operator=(GlObject&& other) noexcept {
    // Without this check, assigning an object to itself would delete the name that it goes on
    // holding.
    if (this == &other) return *this;
    Delete();
    _kind = other._kind;
    _name = other._name;
    // The move empties the other's pointer, which hands over ownership: it keeps the number but no
    // longer deletes it.
    _context = std::move(other._context);
    return *this;
}

void GlObject::Delete() {
    // Under a later context, the same number could belong to another object.
    if (_context.expired()) return;
    switch (_kind) {
        case Kind::Buffer: glDeleteBuffers(1, &_name); break;
        case Kind::Framebuffer: glDeleteFramebuffers(1, &_name); break;
        case Kind::Program: glDeleteProgram(_name); break;
        case Kind::Renderbuffer: glDeleteRenderbuffers(1, &_name); break;
        case Kind::Texture: glDeleteTextures(1, &_name); break;
        case Kind::VertexArray: glDeleteVertexArrays(1, &_name); break;
    }
}

}  // namespace Mirrorling
