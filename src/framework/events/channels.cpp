#include "framework/events/channels.h"

#include "core/maths_coding.h"

namespace Mirrorling {

MIRRORLING_REGISTER(DataAssetObjectEvent);
MIRRORLING_REGISTER(DataAssetTwoStateEvent);
MIRRORLING_REGISTER(FloatObjectEvent);
MIRRORLING_REGISTER(FloatTwoStateEvent);
MIRRORLING_REGISTER(IntObjectEvent);
MIRRORLING_REGISTER(IntTwoStateEvent);
MIRRORLING_REGISTER(QuaternionObjectEvent);
MIRRORLING_REGISTER(QuaternionTwoStateEvent);
MIRRORLING_REGISTER(StringObjectEvent);
MIRRORLING_REGISTER(StringTwoStateEvent);
MIRRORLING_REGISTER(TransformComponentEvent);
MIRRORLING_REGISTER(TransformObjectEvent);
MIRRORLING_REGISTER(TransformTwoStateEvent);
MIRRORLING_REGISTER(Vector3ObjectEvent);
MIRRORLING_REGISTER(Vector3TwoStateEvent);

MIRRORLING_REGISTER(AuthUserObjectEvent);
MIRRORLING_REGISTER(PressScrollButtonEvent);
MIRRORLING_REGISTER(SceneLoadingTwoStateEvent);

}  // namespace Mirrorling
