/*
 * When enabled without vertices, copies in the data of the model's first mesh.
 */
#include "engine/gltf/model_mesh.h"

namespace Mirrorling {

MIRRORLING_REGISTER(ModelMesh);

void ModelMesh::Describe(Type<ModelMesh>& type) {
    type.Field("model", &ModelMesh::model);
}

void ModelMesh::OnEnable() {
    if (VertexCount() == 0) Edit() = model->Meshes().at(0)->Data();
}

}  // namespace Mirrorling
