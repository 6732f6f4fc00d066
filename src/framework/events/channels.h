#pragma once

#include "framework/events/component_event.h"
#include "framework/events/object_event.h"
#include "framework/events/two_state_events.h"

namespace Mirrorling {
class Camera;
class Material;
class Mesh;
class MeshRenderer;
struct IdentityUser;
}  // namespace Mirrorling

/// A further class of channel is one such line, and one `MIRRORLING_REGISTER` in a source file.
namespace Tessaro::Patterns::DataAssets::Events {

class CameraComponentEvent : public ComponentEvent<Camera> {};
class CameraObjectEvent : public ObjectEvent<Ref<Camera>> {};
class CameraTwoStateEvent : public TwoStateEvents<Ref<Camera>> {};
class DataAssetObjectEvent : public ObjectEvent<Ref<DataAsset>> {};
class DataAssetTwoStateEvent : public TwoStateEvents<Ref<DataAsset>> {};
class FloatObjectEvent : public ObjectEvent<float> {};
class FloatTwoStateEvent : public TwoStateEvents<float> {};
class IntObjectEvent : public ObjectEvent<int> {};
class IntTwoStateEvent : public TwoStateEvents<int> {};
class MaterialObjectEvent : public ObjectEvent<Ref<Material>> {};
class MaterialTwoStateEvent : public TwoStateEvents<Ref<Material>> {};
class MeshObjectEvent : public ObjectEvent<Ref<Mesh>> {};
class MeshTwoStateEvent : public TwoStateEvents<Ref<Mesh>> {};
class MeshRendererComponentEvent : public ComponentEvent<MeshRenderer> {};
class MeshRendererObjectEvent : public ObjectEvent<Ref<MeshRenderer>> {};
class MeshRendererTwoStateEvent : public TwoStateEvents<Ref<MeshRenderer>> {};
class QuaternionObjectEvent : public ObjectEvent<Quat> {};
class QuaternionTwoStateEvent : public TwoStateEvents<Quat> {};
class StringObjectEvent : public ObjectEvent<std::string> {};
class StringTwoStateEvent : public TwoStateEvents<std::string> {};
class TransformComponentEvent : public ComponentEvent<Transform> {};
class TransformObjectEvent : public ObjectEvent<Ref<Transform>> {};
class TransformTwoStateEvent : public TwoStateEvents<Ref<Transform>> {};
class Vector3ObjectEvent : public ObjectEvent<Vec3> {};
class Vector3TwoStateEvent : public TwoStateEvents<Vec3> {};

}  // namespace Tessaro::Patterns::DataAssets::Events

namespace DataAssets {

/// The identity service's user, raised when it changes.
class AuthUserObjectEvent : public ObjectEvent<std::shared_ptr<const IdentityUser>> {};
/// The data index of the carousel cell whose button was pressed.
class PressScrollButtonEvent : public ObjectEvent<int> {};
/// The id of an experience scene: primary when it starts loading, secondary when it has loaded.
class SceneLoadingTwoStateEvent : public StringTwoStateEvent {};

}  // namespace DataAssets
