/*
 * Recomputes a mesh's tangents by a chosen method and can write its attributes to a text file. At
 * start the option is applied first and the dump follows, so the file holds the new tangents.
 * Later updates compare the public option with the last one tried and apply it again on a change.
 * The custom methods sum texture directions per vertex over the triangles, then turn the sums into
 * tangents.
 */
#include "shell/devtools/parse_mesh.h"

#include <fmt/core.h>

#include "core/files.h"
#include "core/settings.h"
#include "engine/render/mesh.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace Mirrorling {
namespace {

Vec3 UnitOrZero(Vec3 vector) {
    const float length = glm::length(vector);
    // A vector of almost no length becomes zero, as dividing by its length could give infinities
    // or NaN.
    return length > 1e-12f ? vector / length : Vec3(0);
}

/// Lengyel's method. `orthoNormal` makes each normal and tangent a unit pair before the handedness is taken.
void ComputeTangents(MeshData& mesh, bool orthoNormal) {
    const std::size_t count = mesh.positions.size();
    // The loops below index uv and normals by vertex number without a check, and rely on these
    // equal sizes.
    if (mesh.uv.size() != count || mesh.normals.size() != count)
        throw std::invalid_argument("Tangents need normals and uv");

    std::vector<Vec3> alongU(count), alongV(count);
    // The bound leaves out an incomplete triple at the end: with 7 indices, the loop runs for 0
    // and 3.
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const std::uint32_t a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        // The at() calls check all three indices, which makes the plain indexing that follows
        // valid.
        const Vec3 e1 = mesh.positions.at(b) - mesh.positions.at(a), e2 = mesh.positions.at(c) - mesh.positions[a];
        const Vec2 w1 = mesh.uv[b] - mesh.uv[a], w2 = mesh.uv[c] - mesh.uv[a];
        // The inverse of the triangle's signed area in texture space, doubled. Edges (1,0) and
        // (0,1) give 1, and swapped they give -1. No area gives infinity or NaN, which would spoil
        // the sums of vertices shared with good triangles.
        const float r = 1 / (w1.x * w2.y - w2.x * w1.y);
        if (!std::isfinite(r)) continue;
        for (const std::uint32_t corner : {a, b, c}) {
            alongU[corner] += (e1 * w2.y - e2 * w1.y) * r;
            alongV[corner] += (e2 * w1.x - e1 * w2.x) * r;
        }
    }

    mesh.tangents.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3 normal = orthoNormal ? UnitOrZero(mesh.normals[i]) : mesh.normals[i];
        // Takes away the part along the normal: a sum of (1,0,1) with normal (0,0,1) leaves
        // (1,0,0). A vertex that no usable triangle touches gets a zero tangent.
        const Vec3 tangent = UnitOrZero(alongU[i] - normal * glm::dot(normal, alongU[i]));
        // With normal z and tangent x the cross product is y, so a V direction of -y means
        // mirrored texture coordinates and stores -1. A dot product of zero counts as not
        // mirrored.
        const bool mirrored = glm::dot(glm::cross(normal, orthoNormal ? tangent : alongU[i]), alongV[i]) < 0;
        mesh.tangents[i] = Vec4(tangent, mirrored ? -1 : 1);
    }
}

template <class Element>
std::string DumpBlock(const char* title, const std::vector<Element>& elements) {
    std::string text = fmt::format("{}:\n", title);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        text += fmt::format("{}: {:.3f}:{:.3f}", i, elements[i].x, elements[i].y);
        // Decided at compile time, because a two-component element has no z to name. The fourth
        // component of a tangent is not written.
        if constexpr (Element::length() > 2) text += fmt::format(":{:.3f}", elements[i].z);
        text += '\n';
    }
    return text;
}

}  // namespace

MIRRORLING_REGISTER(ParseMesh);

void ParseMesh::Describe(Type<ParseMesh>& type) {
    type.Field("recalculateTangents", &ParseMesh::recalculateTangents);
    type.Field("positions", &ParseMesh::positions).Field("normals", &ParseMesh::normals);
    type.Field("tangents", &ParseMesh::tangents).Field("uv", &ParseMesh::uv).Field("saveTo", &ParseMesh::saveTo);
}

void ParseMesh::RecalculateTangent(MeshData& mesh, TangentsRecalculateOptions option) {
    switch (option) {
        case TangentsRecalculateOptions::Disable: return;
        case TangentsRecalculateOptions::EngineNative: return mesh.RecalculateTangents();
        case TangentsRecalculateOptions::Custom1: return ComputeTangents(mesh, false);
        case TangentsRecalculateOptions::Custom2: return ComputeTangents(mesh, true);
    }
    // Reached by a number outside the enum.
    throw std::out_of_range(fmt::format("recalculateTangents cannot be {}", static_cast<int>(option)));
}

Mesh& ParseMesh::FindMesh() const {
    return *Ref<Mesh>(GetObject().GetComponentInChildren<SkinnedMeshRenderer>()->SharedMesh());
}

void ParseMesh::ApplyOption() {
    // Noted first, so that an option that fails is not tried again every frame.
    _current = recalculateTangents;
    RecalculateTangent(FindMesh().Edit(), _current);
}

void ParseMesh::OnStart() {
    ApplyOption();
    // A downloaded scene may hold this component too, and must not choose a file to overwrite.
    if (!Settings::Current().Flag("app.developer")) return;
    const std::string text = Dump(FindMesh().Data());
    // The text is empty only when all four switches are off, and then no file is touched.
    if (!text.empty()) WriteFile(saveTo.starts_with('/') ? saveTo : Folders::Current().data + "/" + saveTo, text);
}

void ParseMesh::OnUpdate() {
    // Changing to Disable computes nothing, so the tangents from the option before stay in the
    // mesh.
    if (recalculateTangents != _current) ApplyOption();
}

std::string ParseMesh::Dump(const MeshData& mesh) const {
    std::string text;
    if (positions) text += DumpBlock("positions", mesh.positions);
    if (normals) text += DumpBlock("normals", mesh.normals);
    if (tangents) text += DumpBlock("tangents", mesh.tangents);
    if (uv) text += DumpBlock("uv", mesh.uv);
    return text;
}

}  // namespace Mirrorling
