#pragma once

#include "engine/scene/scene_component.h"

namespace Mirrorling {

/// Sets up the audio session on platforms that have one. This one has none.
class AudioSessionSetter final : public SceneComponent {
public:
    static void SetAudioSession() {}

private:
    void OnCreate() override;
};

}  // namespace Mirrorling
