/*
 * Runs the audio session setup as soon as the component is created.
 */
#include "framework/assets/audio_session_setter.h"

namespace Mirrorling {

MIRRORLING_REGISTER(AudioSessionSetter);

void AudioSessionSetter::OnCreate() {
    SetAudioSession();
}

}  // namespace Mirrorling
