#pragma once

#include "engine/gltf/gltf_import.h"

namespace Mirrorling {

/// Lets content use a copy of a model's first mesh wherever a mesh is wanted.
class ModelMesh final : public Mesh {
public:
    static void Describe(Type<ModelMesh>& type);

    void OnEnable() override;

private:
    Ref<GltfImport> model;
};

}  // namespace Mirrorling
