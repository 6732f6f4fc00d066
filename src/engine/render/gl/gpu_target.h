#pragma once

#include "engine/render/gl/gpu_texture.h"

namespace Mirrorling {

/// A texture to draw into. Scenes are drawn into larger buffers beside it, with depth, and then scaled down into it,
/// which smooths their edges; flat things are drawn straight onto it.
class GpuTarget {
public:
    explicit GpuTarget(glm::ivec2 size);

    glm::ivec2 Size() const { return _size; }
    GpuTexture& Color() { return _color; }

    void BindFlat();
    void BindScene(glm::ivec2 sceneSize);
    void ResolveScene();
    void CopyToWindow();
    Bitmap Read();

private:
    glm::ivec2 _size;
    GpuTexture _color;
    GlObject _flat{GlObject::Kind::Framebuffer};
    glm::ivec2 _sceneSize{0};
    GlObject _scene;
    GlObject _sceneColor;
    GlObject _sceneDepth;
};

}  // namespace Mirrorling
