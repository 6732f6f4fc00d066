#pragma once

#include "model.h"

namespace People {

/// A binary FBX file (version 7.4) of the model in its rest pose: its meshes with their normals, texture coordinates
/// and embedded textures, its skeleton with the skin of every mesh, and its blend shapes.
Bytes ToFbx(const Model& model);

}  // namespace People
