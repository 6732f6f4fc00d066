#pragma once

#include <optional>

#include "engine/render/skinned_mesh_renderer.h"
#include "tryon/retargeting/fit_data.h"

namespace Vorn::VTO {

/// The body that garments are fitted to. There is one for the app run: `AppState<FittingBody>()`.
class FittingBody {
public:
    /// The parametric positions when there are any, otherwise those of the avatar's mesh. Nothing, after a logged
    /// error, without the centroid file; throws when a file doesn't suit the template or the avatar.
    std::optional<std::vector<Vec3>> TemplatePositions();

    Ref<Mesh> AvatarMesh;
    /// Whose bones skinned garments take.
    Ref<SkinnedMeshRenderer> AvatarSkin;
    std::optional<Bytes> AvatarParam;
    /// The centroid file.
    std::optional<Bytes> ConvertIdxData;

private:
    std::vector<std::int64_t> _convertIdx;
};

namespace ClothRetargeting {

/// Puts a garment's mesh on the `FittingBody`. Data that doesn't suit is logged and leaves the mesh as it was.
void Retargeting(Mesh& cloth, std::span<const TieRow> idx, std::span<const Vec3> offsets);

/// Sets the vertices, and recalculates the normals and tangents.
void SetupMeshVertices(std::vector<Vec3> vertices, Mesh& mesh);

}  // namespace ClothRetargeting
}  // namespace Vorn::VTO
