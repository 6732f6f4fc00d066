#pragma once

#include <span>

#include "engine/render/mesh_data.h"
#include "tryon/data_blob.h"

namespace Vorn::VTO {

struct UvFace {
    std::array<Vec2, 3> uv;
};

/// The body template's texture coordinates, triangle by triangle.
class UvSourceData final : public DataAsset {
public:
    static void Describe(Type<UvSourceData>& type);

    void OnEnable() override;

    std::vector<UvFace> faces;

private:
    /// Optional: fills `faces`. Six floats for each, as a glTF file has them.
    Ref<DataBlob> file;
};

/// Gives the mesh's first triangles the faces' coordinates as `uv2`. A vertex that is met again is split off to the end
/// of the list, so the existing vertices keep their places; one that no face reaches gets `unreached`. Throws, and
/// changes nothing, when there are more faces than triangles.
void WriteUv2(MeshData& mesh, std::span<const UvFace> faces, Vec2 unreached);

}  // namespace Vorn::VTO
