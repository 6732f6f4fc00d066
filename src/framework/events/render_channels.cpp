/*
 * Registers the channels that carry cameras, materials, meshes and mesh renderers. The engine
 * headers come in here because `channels.h` only declares those classes by name, which keeps its
 * other users free of them.
 */
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "framework/events/channels.h"

namespace Mirrorling {

MIRRORLING_REGISTER(CameraComponentEvent);
MIRRORLING_REGISTER(CameraObjectEvent);
MIRRORLING_REGISTER(CameraTwoStateEvent);
MIRRORLING_REGISTER(MaterialObjectEvent);
MIRRORLING_REGISTER(MaterialTwoStateEvent);
MIRRORLING_REGISTER(MeshObjectEvent);
MIRRORLING_REGISTER(MeshTwoStateEvent);
MIRRORLING_REGISTER(MeshRendererComponentEvent);
MIRRORLING_REGISTER(MeshRendererObjectEvent);
MIRRORLING_REGISTER(MeshRendererTwoStateEvent);

}  // namespace Mirrorling
