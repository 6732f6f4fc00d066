#pragma once

#include "engine/scene/scene_component.h"

namespace Mirrorling {

class Mesh;
struct MeshData;

enum class TangentsRecalculateOptions { Disable, EngineNative, Custom1, Custom2 };

/// Recomputes the tangents of the first skinned mesh at or below its object, and dumps that mesh's attributes as text.
class ParseMesh final : public SceneComponent {
public:
    static void Describe(Type<ParseMesh>& type);

    /// Triangles whose texture coordinates span no area are skipped.
    static void RecalculateTangent(MeshData& mesh, TangentsRecalculateOptions option);

    /// May be changed while the app runs.
    TangentsRecalculateOptions recalculateTangents = TangentsRecalculateOptions::Disable;

private:
    void OnStart() override;
    void OnUpdate() override;
    Mesh& FindMesh() const;
    void ApplyOption();
    std::string Dump(const MeshData& mesh) const;

    bool positions = false, normals = false, tangents = false, uv = false;
    /// A relative path lies in the data folder.
    std::string saveTo = "C:\\Vorn\\mesh.txt";
    TangentsRecalculateOptions _current = TangentsRecalculateOptions::Disable;
};

}  // namespace Mirrorling
