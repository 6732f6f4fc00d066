/*
 * Flips a two-way state on request and shows one of two objects to match. In SoundSwitch a click
 * only invokes the channel; the flag and the icons follow when the channel calls back, so a
 * command raised elsewhere updates them too. SwitchSceneAndImageObj keeps its own flag and drives
 * its screenplay directly.
 */
#include "ui/widgets/toggles.h"

#include "engine/ui/button.h"

namespace Mirrorling {
namespace {

constexpr const char* kSoundOn = "sound_on";
constexpr const char* kSoundOff = "sound_off";

}  // namespace

MIRRORLING_REGISTER(SoundSwitch);
MIRRORLING_REGISTER(SwitchSceneAndImageObj);

void SoundSwitch::Describe(Type<SoundSwitch>& type) {
    type.Field("onIcon", &SoundSwitch::onIcon).Field("offIcon", &SoundSwitch::offIcon);
    type.Field("audioListenerEvents", &SoundSwitch::audioListenerEvents).Field("_soundIsOn", &SoundSwitch::_soundIsOn);
}

void SoundSwitch::OnStart() {
    audioListenerEvents->OnEvent.Add(this, &SoundSwitch::UpdateIcons);
    GetComponent<Button>()->onClick.Add(this, &SoundSwitch::SwitchSound);
    // Catches up with a command raised before this component subscribed.
    if (audioListenerEvents->Last()) UpdateIcons(*audioListenerEvents->Last());
}

void SoundSwitch::OnDestroy() {
    if (Button* button = GetComponent<Button>()) button->onClick.Clear();
}

void SoundSwitch::UpdateIcons(const std::string& command) {
    // Any command but "sound_on" counts as off.
    _soundIsOn = command == kSoundOn;
    onIcon->SetActive(!_soundIsOn);
    offIcon->SetActive(_soundIsOn);
}

void SoundSwitch::SwitchSound() {
    audioListenerEvents->Invoke(_soundIsOn ? kSoundOff : kSoundOn);
}

void SwitchSceneAndImageObj::Describe(Type<SwitchSceneAndImageObj>& type) {
    using Self = SwitchSceneAndImageObj;
    type.Field("_screenplay", &Self::_screenplay)
        .Field("startScene", &Self::startScene)
        .Field("endScene", &Self::endScene);
    type.Field("_startImage", &Self::_startImage).Field("_endImage", &Self::_endImage).Method("Switch", &Self::Switch);
}

void SwitchSceneAndImageObj::Switch() {
    changed = !changed;
    // The left side is startScene both ways: with "a" and "b", the calls send "a=b", then "a=a".
    _screenplay->ReplaceScene(startScene + "=" + (changed ? endScene : startScene));
    _startImage->SetActive(!changed);
    _endImage->SetActive(changed);
}

}  // namespace Mirrorling
