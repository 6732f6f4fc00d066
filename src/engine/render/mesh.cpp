/*
 * Wraps mesh data with bounds and a GPU copy that are made on demand. Edit raises the revision and
 * drops the bounds, and Gpu builds its copy again when the revision has moved on.
 */
#include "engine/render/mesh.h"

#include <map>

#include "core/app_run.h"
#include "core/log.h"
#include "engine/render/gl/gpu_mesh.h"

namespace Mirrorling {

Ref<Mesh> Mesh::Of(Primitive shape) {
    Ref<Mesh>& mesh = AppState<std::map<Primitive, Ref<Mesh>>>()[shape];
    if (!mesh) mesh = Create<Mesh>(BuildPrimitive(shape));
    return mesh;
}

// Constructors and destructor are defined here because the `unique_ptr` member needs the complete
// GpuMesh.
Mesh::Mesh() = default;

Mesh::Mesh(MeshData data) : _data(std::move(data)) {}

Mesh::~Mesh() = default;

MeshData& Mesh::Edit() {
    ++_revision;
    _bounds.reset();
    return _data;
}

Bounds Mesh::GetBounds() const {
    if (!_bounds) _bounds = _data.ComputeBounds();
    return *_bounds;
}

const GpuMesh* Mesh::Gpu() {
    // The revision is marked as handled before the outcome is known, so faulty data is logged once
    // per edit and not once per frame.
    if (std::exchange(_gpuRevision, _revision) == _revision) return _gpu.get();
    _gpu.reset();
    if (const std::string fault = _data.FindFault(); !fault.empty()) {
        Log::Error("The mesh \"{}\" cannot be drawn: {}", Name(), fault);
    } else {
        _gpu = std::make_unique<GpuMesh>(_data);
    }
    return _gpu.get();
}

void Mesh::OnCopied(const Object& original) {
    Edit() = static_cast<const Mesh&>(original)._data;
}

}  // namespace Mirrorling
