/*
 * Turns the current body into template positions, lays a garment's vertices over them, and writes
 * the result into the mesh with fresh normals and tangents.
 */
#include "tryon/retargeting/cloth_retargeting.h"

#include "core/app_run.h"
#include "core/log.h"

namespace Vorn::VTO {

std::optional<std::vector<Vec3>> FittingBody::TemplatePositions() {
    if (AvatarParam) return DecodeParametric(*AvatarParam);
    if (!ConvertIdxData) {
        Log::Error("There is no convertIdx");
        return std::nullopt;
    }
    // Decoded on first need and kept for later fits. A decode that throws leaves the table empty,
    // so the next call tries again.
    if (_convertIdx.empty()) _convertIdx = DecodeCentroids(*ConvertIdxData);
    return TemplatePositionsOf(AvatarMesh->Data().positions, _convertIdx);
}

void ClothRetargeting::Retargeting(Mesh& cloth, std::span<const TieRow> idx, std::span<const Vec3> offsets) {
    if (idx.empty() || offsets.empty()) return Log::Error("There is no offsets or idx");
    Log::Guard([&] {
        const auto body = AppState<FittingBody>().TemplatePositions();
        // The fit is complete before the mesh is edited, so a throw leaves the mesh untouched.
        if (body) SetupMeshVertices(FitVertices(cloth.VertexCount(), idx, offsets, *body), cloth);
    });
}

void ClothRetargeting::SetupMeshVertices(std::vector<Vec3> vertices, Mesh& mesh) {
    MeshData& data = mesh.Edit();
    data.positions = std::move(vertices);
    data.RecalculateNormals();
    data.RecalculateTangents();
}

}  // namespace Vorn::VTO
