#include "core/clock.h"
#include "engine/scene/scene_object.h"

namespace Mirrorling {
namespace {

/// Turns its object clockwise for as long as it is active.
class Spin final : public SceneComponent {
public:
    static void Describe(Type<Spin>& type) { type.Field("degreesPerSecond", &Spin::degreesPerSecond); }

private:
    void OnUpdate() override {
        GetTransform().SetLocalEulerAngles({0, 0, -std::fmod(Clock::Now() * degreesPerSecond, 360.0)});
    }

    float degreesPerSecond = 360;
};

}  // namespace

MIRRORLING_REGISTER(Spin);

}  // namespace Mirrorling
