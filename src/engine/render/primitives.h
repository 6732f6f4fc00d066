#pragma once

#include "engine/render/mesh_data.h"

namespace Mirrorling {

/// Every shape is centred on the origin and one metre across.
enum class Primitive {
    None,
    Quad,   ///< Upright, facing -z.
    Plane,  ///< Flat, facing up.
    Disc,   ///< Flat, facing up.
    Cube,
    Sphere,
    Cylinder,
    Cone,
    Ring,  ///< A thin torus, lying flat.
};

MeshData BuildPrimitive(Primitive shape);

}  // namespace Mirrorling
