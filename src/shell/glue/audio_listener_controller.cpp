/*
 * Subscribes to a command channel at start and sets the global listener volume to 0 or 1.
 */
#include "shell/glue/audio_listener_controller.h"

#include "core/log.h"
#include "engine/audio/audio_listener.h"

namespace Mirrorling {

MIRRORLING_REGISTER(AudioListenerController);

void AudioListenerController::Describe(Type<AudioListenerController>& type) {
    type.Field("audioListenerEvents", &AudioListenerController::audioListenerEvents);
}

void AudioListenerController::OnStart() {
    // Without a channel the component stays idle and the volume is left alone.
    if (!audioListenerEvents) return Log::Error("There is no attached Events. Please check AudioListenerController");
    audioListenerEvents->OnEvent.Add(this, &AudioListenerController::OnEvent);
}

void AudioListenerController::OnEvent(const std::string& command) {
    // Commands must match exactly; another one is logged and changes nothing.
    if (command != kSoundOff && command != kSoundOn)
        return Log::Error("audioListenerEvents: {}. No such command", command);
    AudioListener::SetVolume(command == kSoundOn ? 1 : 0);
}

}  // namespace Mirrorling
