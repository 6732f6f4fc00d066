/*
 * Pairs pictures with their encoded bytes, and works out the vertices and triangles that a part
 * stores.
 */
#include "model.h"

namespace People {

std::shared_ptr<const Texture> Texture::Opaque(Image image) {
    // Encoding has to come first, because the image is moved from in the next statement.
    Bytes encoded = image.Jpeg();
    return std::make_shared<const Texture>(Texture{std::move(image), false, std::move(encoded)});
}

std::shared_ptr<const Texture> Texture::CutOut(Image image) {
    Bytes encoded = image.Png();
    return std::make_shared<const Texture>(Texture{std::move(image), true, std::move(encoded)});
}

VertexLayout Part::Layout() const {
    // A layout that was supplied is used as it stands, without adding back faces.
    if (layout) return *layout;
    Surface bothSides = surface;
    for (Triangle triangle : backFaces) {
        // Swapping two corners reverses the winding, so the copy faces the other way; the texture
        // coordinates must move with them.
        std::swap(triangle.points[1], triangle.points[2]);
        std::swap(triangle.uvs[1], triangle.uvs[2]);
        bothSides.triangles.push_back(triangle);
    }
    return bothSides.Layout();
}

}  // namespace People
