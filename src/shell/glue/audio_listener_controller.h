#pragma once

#include "engine/scene/scene_component.h"
#include "framework/events/channels.h"

namespace Mirrorling {

/// Mutes and unmutes the whole app on the commands of its channel.
class AudioListenerController final : public SceneComponent {
public:
    static constexpr const char* kSoundOff = "sound_off";
    static constexpr const char* kSoundOn = "sound_on";

    static void Describe(Type<AudioListenerController>& type);

private:
    void OnStart() override;
    void OnEvent(const std::string& command);

    Ref<StringObjectEvent> audioListenerEvents;
};

}  // namespace Mirrorling
