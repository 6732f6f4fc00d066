/*
 * Draws a UI tree with OpenGL in as few steps as the draw list's batches allow. Paint has the
 * components of each node fill the list in tree order, uploads the changed glyph rows and all
 * vertices, and then issues one draw call per batch. The vertex array set up in the constructor
 * keeps the attribute layout, so the buffer's contents can be replaced each time without
 * describing it again.
 */
#include "engine/ui/ui_painter.h"

#include <GLES3/gl3.h>

#include "core/log.h"
#include "engine/ui/ui_component.h"
#include "engine/ui/ui_screen.h"
#include "engine/ui/ui_tree.h"

namespace Mirrorling {
namespace {

using Vertex = DrawList::Vertex;

struct Attribute {
    int components;
    size_t offset;
};

// The position in this table is the attribute's location, so its order has to match the inputs of
// the shaders.
constexpr Attribute kAttributes[] = {
    {4, offsetof(Vertex, place)},       {2, offsetof(Vertex, uv)},    {4, offsetof(Vertex, tint)},
    {4, offsetof(Vertex, borderColor)}, {4, offsetof(Vertex, shape)}, {4, offsetof(Vertex, radii)},
    {3, offsetof(Vertex, style)},
};

constexpr float kSharpestFade = 0.001f;

}  // namespace

UiPainter::UiPainter()
    : _plain(Create<Material>(Shader::Find("UI/Default"))),
      _flatColor(Create<Material>(Shader::Find("UI/FlatColor"))),
      _flatPicture(Create<Material>(Shader::Find("UI/FlatPicture"))) {
    glBindVertexArray(_vertexArray.Name());
    // glVertexAttribPointer records the buffer bound at that moment, so this has to come first.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer.Name());
    for (GLuint location = 0; const Attribute& attribute : kAttributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location++, attribute.components, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(attribute.offset));
    }
    glBindVertexArray(0);

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _atlas.Name());
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_R8, GlyphAtlas::kSide, GlyphAtlas::kSide);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void UiPainter::Paint(const UiTree& tree, glm::ivec2 targetPixels) {
    // Width alone sets the scale: 2160 pixels over 1080 units make 2 pixels per unit on both axes.
    _list.Begin(targetPixels, targetPixels.x / UiScreen::Size().x);
    for (const UiNode& node : tree.Nodes()) {
        _list.SetState(node.state.drawnToUi, node.state.alpha, node.state.clip);
        ForEachUiComponent(*node.object, [this](UiComponent& part) { part.Draw(_list); });
    }
    // Leaves before the atlas is asked for its changed rows, so they stay pending for a later
    // Paint.
    if (_list.Batches().empty()) return;

    UploadAtlas();
    glBindVertexArray(_vertexArray.Name());
    // The vertex array doesn't hold this binding, which glBufferData needs.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer.Name());
    glBufferData(GL_ARRAY_BUFFER, std::ssize(_list.Vertices()) * sizeof(Vertex), _list.Vertices().data(),
                 GL_STREAM_DRAW);
    for (const DrawList::Batch& batch : _list.Batches()) Log::Guard([&] { DrawBatch(batch, targetPixels); });
    glBindVertexArray(0);
}

void UiPainter::UploadAtlas() {
    const auto [firstRow, rowCount] = _list.Atlas().TakeChangedRows();
    if (rowCount == 0) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _atlas.Name());
    // Sends whole rows, one byte per texel and without padding. GL's default unpack alignment of
    // four suits that when kSide is a multiple of four.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, GlyphAtlas::kSide, rowCount, GL_RED, GL_UNSIGNED_BYTE,
                    &_list.Atlas().Pixels()[firstRow * GlyphAtlas::kSide]);
}

Material& UiPainter::MaterialOf(const DrawList::Batch& batch) const {
    // Flat batches ignore their own material.
    if (batch.flat) return batch.picture ? *_flatPicture : *_flatColor;
    return batch.material ? *batch.material : *_plain;
}

void UiPainter::DrawBatch(const DrawList::Batch& batch, glm::ivec2 targetPixels) {
    const GLuint picture = batch.picture ? batch.picture->GlName() : _atlas.Name();
    const GpuProgram& program = MaterialOf(batch).Bind();
    // Bound after the material, so that its Bind can't leave another texture in this place.
    // Batches without a picture read the glyph atlas.
    glBindTexture(GL_TEXTURE_2D, picture);

    const float scale = _list.PixelsPerUnit();
    // The clip goes to the shader as centre and half size in pixels: {0, 0, 100, 50} at scale 2
    // gives (100, 50) for both.
    const Vec2 center = batch.clip.area.Center() * scale;
    const Vec2 halfSize = batch.clip.area.Size() * scale / 2.0f;
    // Keeps the fade above zero even where the clip has a hard edge.
    const Vec2 fade = glm::max(batch.clip.fade * scale, kSharpestFade);
    glUniform2f(program.Location("uScreenSize"), targetPixels.x, targetPixels.y);
    glUniform4f(program.Location("uClip"), center.x, center.y, halfSize.x, halfSize.y);
    glUniform3f(program.Location("uClipEdges"), batch.clip.radius * scale, fade.x, fade.y);
    glDrawArrays(GL_TRIANGLES, batch.firstVertex, batch.vertexCount);
}

}  // namespace Mirrorling
