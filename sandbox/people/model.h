#pragma once

#include <memory>
#include <optional>

#include "image.h"
#include "surface.h"

namespace People {

/// A picture together with its encoding, which is made once however many files carry it.
struct Texture {
    Image image;
    bool cutOut;  // stored as PNG for its alpha, otherwise as JPEG
    Bytes encoded;

    static std::shared_ptr<const Texture> Opaque(Image image);
    static std::shared_ptr<const Texture> CutOut(Image image);
    const char* Extension() const { return cutOut ? "png" : "jpg"; }
};

struct Material {
    std::shared_ptr<const Texture> texture;
    float roughness = 0.85f;
    float alphaCutoff = 0.5f;  // for a cut-out texture
};

struct BlendShape {
    std::string name;
    Points offsets;  // per point
};

/// One mesh of a model.
struct Part {
    std::string name;
    Surface surface;
    Material material;
    std::string parent;                  // another part; empty for a child of the armature
    std::vector<Triangle> backFaces;     // drawn from behind as well
    Points normals;                      // per point; computed from the surface when empty
    std::optional<VertexLayout> layout;  // the surface's own when absent
    std::vector<BlendShape> blendShapes;

    Points Normals() const { return normals.empty() ? surface.Normals() : normals; }

    /// The vertices and triangles to store, back faces included.
    VertexLayout Layout() const;
};

struct Model {
    std::vector<Part> parts;
    Points joints;  // one for each of `Bones()`; empty for a model without a skeleton
};

}  // namespace People
