#pragma once

#include <memory>
#include <optional>

#include "core/object.h"
#include "engine/render/mesh_data.h"
#include "engine/render/primitives.h"

namespace Mirrorling {

class GpuMesh;

/// Geometry that renderers share. It reaches the GPU when it is first drawn. Copy one with `Clone`.
class Mesh : public DataAsset {
public:
    /// This run's one mesh of a shape.
    static Ref<Mesh> Of(Primitive shape);

    Mesh();
    explicit Mesh(MeshData data);
    ~Mesh() override;

    const MeshData& Data() const { return _data; }
    /// The data, to be changed before the next frame is drawn: `mesh->Edit().positions = fitted`.
    MeshData& Edit();
    /// Counts the edits.
    std::uint64_t Revision() const { return _revision; }

    std::size_t VertexCount() const { return _data.positions.size(); }
    /// Of the vertices as they are now, in the mesh's own space.
    Bounds GetBounds() const;

    /// Null, after one logged error, while the data cannot be drawn.
    const GpuMesh* Gpu();

private:
    void OnCopied(const Object& original) override;

    MeshData _data;
    std::uint64_t _revision = 1;
    mutable std::optional<Bounds> _bounds;
    std::unique_ptr<GpuMesh> _gpu;
    std::uint64_t _gpuRevision = 0;
};

}  // namespace Mirrorling
