#pragma once

#include "engine/render/gl/gpu_texture.h"

namespace Mirrorling {

/// A texture to draw into. Scenes are drawn into buffers beside it, with depth and several samples a pixel, and then
/// resolved into it; flat things are drawn straight onto it.
class GpuTarget {
public:
    explicit GpuTarget(glm::ivec2 size);

    glm::ivec2 Size() const { return _size; }
    GpuTexture& Color() { return _color; }

    void BindFlat();
    /// `samples` is 1 for none.
    void BindScene(int samples);
    void ResolveScene();
    void CopyToWindow();
    Bitmap Read();

private:
    glm::ivec2 _size;
    GpuTexture _color;
    GlObject _flat{GlObject::Kind::Framebuffer};
    int _samples = 0;
    GlObject _scene;
    GlObject _sceneColor;
    GlObject _sceneDepth;
};

}  // namespace Mirrorling
