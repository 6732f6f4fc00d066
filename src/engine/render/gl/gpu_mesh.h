#pragma once

#include "engine/render/gl/gl_object.h"
#include "engine/render/mesh_data.h"

namespace Mirrorling {

/// A mesh's buffers, laid out as shaders/include/mesh.glsl reads them.
class GpuMesh {
public:
    /// The data must have no fault.
    explicit GpuMesh(const MeshData& data);

    /// The lists must be as long as those that the mesh was made with.
    void ReplaceShape(const std::vector<Vec3>& positions, const std::vector<Vec3>& normals);
    void Draw(SubMesh part) const;

private:
    GlObject _layout{GlObject::Kind::VertexArray};
    GlObject _vertices{GlObject::Kind::Buffer};
    GlObject _indices{GlObject::Kind::Buffer};
};

}  // namespace Mirrorling
