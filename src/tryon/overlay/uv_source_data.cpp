/*
 * Decodes the template faces and writes their coordinates into a mesh as `uv2`. Faces and
 * triangles are paired by position, so both must have the same order and winding.
 */
#include "tryon/overlay/uv_source_data.h"

#include <stdexcept>

#include "tryon/retargeting/fit_data.h"

namespace Vorn::VTO {
namespace {

template <class T>
void AppendCopies(std::vector<T>& values, const std::vector<std::uint32_t>& originals) {
    // An attribute the mesh doesn't have stays empty.
    if (values.empty()) return;
    values.reserve(values.size() + originals.size());
    for (const std::uint32_t original : originals) values.push_back(values[original]);
}

}  // namespace

MIRRORLING_REGISTER(UvSourceData);

void UvSourceData::Describe(Type<UvSourceData>& type) {
    type.Field("file", &UvSourceData::file);
}

void UvSourceData::OnEnable() {
    if (!file) return;
    faces = DecodeRows<UvFace>(file->bytes, "The file of template faces");
    // What the importer does to a model: the winding turns, and rows start at the bottom.
    for (UvFace& face : faces) {
        // Corners 1 and 2 change places to follow the turned winding, and a `y` of 0.1 becomes
        // 0.9.
        std::swap(face.uv[1], face.uv[2]);
        for (Vec2& corner : face.uv) corner.y = 1 - corner.y;
    }
}

void WriteUv2(MeshData& mesh, std::span<const UvFace> faces, Vec2 unreached) {
    if (faces.size() > mesh.triangles.size() / 3)
        throw std::out_of_range("There are more template faces than triangles");

    std::vector<bool> assigned(mesh.positions.size());
    std::vector<std::uint32_t> splitFrom;
    mesh.uv2.assign(mesh.positions.size(), unreached);
    // With four vertices and triangles 0 1 2 and 2 1 3, the second use of 2 becomes vertex 4 and
    // that of 1 becomes 5. `splitFrom` is then {2, 1}, and the mesh ends with six vertices.
    for (std::size_t corner = 0; corner < faces.size() * 3; ++corner) {
        std::uint32_t& vertex = mesh.triangles[corner];
        const Vec2 coordinate = faces[corner / 3].uv[corner % 3];
        if (assigned.at(vertex)) {
            splitFrom.push_back(std::exchange(vertex, static_cast<std::uint32_t>(mesh.uv2.size())));
            mesh.uv2.push_back(coordinate);
        } else {
            assigned[vertex] = true;
            mesh.uv2[vertex] = coordinate;
        }
    }

    AppendCopies(mesh.positions, splitFrom);
    AppendCopies(mesh.normals, splitFrom);
    AppendCopies(mesh.uv, splitFrom);
    AppendCopies(mesh.boneWeights, splitFrom);
    // These lists aren't extended for the split vertices, so they are emptied rather than left too
    // short.
    mesh.tangents.clear();
    mesh.colors.clear();
    mesh.blendShapes.clear();
}

}  // namespace Vorn::VTO
