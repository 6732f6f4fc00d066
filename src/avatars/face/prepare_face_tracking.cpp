#include "avatars/avatar_events.h"

namespace Mirrorling {
namespace {

// Content may name these, but the app tracks no faces, so they do nothing.

struct Mapping {};

class BlendShapeMapping final : public DataAsset {};

class PrepareFaceTracking final : public SceneComponent {
public:
    static void Describe(Type<PrepareFaceTracking>& type) {
        type.Field("avatarTransformLoadEvent", &PrepareFaceTracking::avatarTransformLoadEvent);
        type.Field("mapping", &PrepareFaceTracking::mapping);
    }

private:
    Ref<AvatarTransformLoadEvent> avatarTransformLoadEvent;
    Ref<BlendShapeMapping> mapping;
};

MIRRORLING_REGISTER(BlendShapeMapping);
MIRRORLING_REGISTER(PrepareFaceTracking);

}  // namespace
}  // namespace Mirrorling
