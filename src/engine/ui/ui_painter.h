#pragma once

#include "engine/render/gl/gl_object.h"
#include "engine/render/material.h"
#include "engine/ui/draw_list.h"

namespace Mirrorling {

class UiTree;

/// Draws the UI into the bound target. Needs an OpenGL context for as long as it is used.
class UiPainter {
public:
    UiPainter();

    void Paint(const UiTree& tree, glm::ivec2 targetPixels);

private:
    void UploadAtlas();
    Material& MaterialOf(const DrawList::Batch& batch) const;
    void DrawBatch(const DrawList::Batch& batch, glm::ivec2 targetPixels);

    DrawList _list;
    Ref<Material> _plain, _flatColor, _flatPicture;
    GlObject _vertexArray{GlObject::Kind::VertexArray};
    GlObject _vertexBuffer{GlObject::Kind::Buffer};
    GlObject _atlas{GlObject::Kind::Texture};
};

}  // namespace Mirrorling
