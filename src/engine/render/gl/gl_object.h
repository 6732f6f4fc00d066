#pragma once

#include <memory>

namespace Mirrorling {

/// Marks the time during which OpenGL may be called. Assets can outlive it: their GL objects then read as gone.
class GlContext {
public:
    GlContext();
    GlContext(const GlContext&) = delete;

    static bool Exists();

private:
    std::shared_ptr<const bool> _token;
};

/// Owns one OpenGL name.
class GlObject {
public:
    enum class Kind { Buffer, Framebuffer, Program, Renderbuffer, Texture, VertexArray };

    GlObject() = default;
    /// Throws when there is no context.
    explicit GlObject(Kind kind);
    GlObject(GlObject&& other) noexcept = default;
    GlObject& operator=(GlObject&& other) noexcept;
    ~GlObject() { Delete(); }

    explicit operator bool() const { return !_context.expired(); }
    unsigned Name() const { return _name; }

private:
    void Delete();

    Kind _kind = Kind::Buffer;
    unsigned _name = 0;
    std::weak_ptr<const bool> _context;
};

}  // namespace Mirrorling
