#pragma once

#include <optional>

#include "engine/render/gl/gl_object.h"
#include "engine/render/sampling.h"
#include "platform/image/bitmap.h"

namespace Mirrorling {

/// RGBA storage on the GPU. Changing one leaves the bindings of all texture units as they were.
class GpuTexture {
public:
    GpuTexture(glm::ivec2 size, int levelCount);

    bool IsAlive() const { return static_cast<bool>(_texture); }
    unsigned Name() const { return _texture.Name(); }
    void UploadRows(int level, const Bitmap& pixels, int firstRow, int rowCount);
    void SetSampling(Sampling sampling);

private:
    GlObject _texture{GlObject::Kind::Texture};
    int _levelCount;
    std::optional<Sampling> _sampling;
};

}  // namespace Mirrorling
