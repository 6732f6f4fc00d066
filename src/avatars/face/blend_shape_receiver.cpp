/*
 * Prepares an avatar's mesh to take blend shapes from a source mesh. A model is narrowed down to
 * its armature, the skin below that and the skin's shared mesh, and a mesh with the right vertex
 * count goes on to `OnMatchingMesh`. Copying works by shape name and edits the mesh it is given.
 */
#include "avatars/face/blend_shape_receiver.h"

#include "avatars/rig/armature.h"
#include "core/log.h"

namespace Mirrorling {

MIRRORLING_REGISTER(CopyBlendShapes);

void BlendShapeReceiver::Describe(Type<BlendShapeReceiver>& type) {
    type.Field("_copyMesh", &BlendShapeReceiver::_copyMesh).Field("_receiverMesh", &BlendShapeReceiver::_receiverMesh);
    type.Field("blendOnStart", &BlendShapeReceiver::blendOnStart);
    type.Method("Blend", &BlendShapeReceiver::Blend);
    // The wrapper picks the overload that takes a model and unpacks the reference to the pointer
    // it wants.
    type.Method(
        "PrepareModel", +[](BlendShapeReceiver& self, Ref<Transform> model) { self.PrepareModel(model.Get()); });
}

void BlendShapeReceiver::OnStart() {
    if (blendOnStart) Blend();
}

void BlendShapeReceiver::PrepareModel(Mesh& mesh) {
    // A blend shape frame stores offsets per vertex, so it fits only a mesh with the same number
    // of vertices.
    if (mesh.VertexCount() != _copyMesh->VertexCount()) return Log::Warning("There is other vertex count.");
    OnMatchingMesh(mesh);
}

void BlendShapeReceiver::PrepareModel(const Transform* model) {
    const Transform* armature = FindArmature(model);
    if (!armature) return;
    // Assigned even when nothing is found, so a model without a skin clears the previous one. A
    // model without an armature returns earlier and leaves it.
    _curSkin = armature->GetObject().GetComponentInChildren<SkinnedMeshRenderer>();
    if (_curSkin && _curSkin->SharedMesh()) PrepareModel(*_curSkin->SharedMesh());
}

void CopyBlendShapes::CopyBlends(Mesh& mesh) const {
    for (const BlendShape& shape : _copyMesh->Data().blendShapes) {
        // Skips shapes that the mesh already has, so a second run adds nothing. The check stands
        // outside the frame loop because the first frame creates the name, and checking there
        // would drop the rest.
        if (mesh.Data().BlendShapeIndex(shape.name) >= 0) continue;
        for (const BlendShapeFrame& frame : shape.frames) mesh.Edit().AddBlendShapeFrame(shape.name, frame);
    }
}

}  // namespace Mirrorling
