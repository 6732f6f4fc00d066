#pragma once

#include "engine/scene/scene_object.h"
#include "framework/events/channels.h"
#include "framework/sceneflow/screenplay.h"

namespace Mirrorling {

/// On a button: switches the sound through its channel, and shows the icon of what the next click will do.
class SoundSwitch final : public SceneComponent {
public:
    static void Describe(Type<SoundSwitch>& type);

private:
    void OnStart() override;
    void OnDestroy() override;
    void UpdateIcons(const std::string& command);
    void SwitchSound();

    Ref<SceneObject> onIcon, offIcon;
    Ref<StringObjectEvent> audioListenerEvents;
    bool _soundIsOn = true;
};

/// Swaps one scene group of a screenplay between two scenes, and a picture with it.
class SwitchSceneAndImageObj final : public SceneComponent {
public:
    static void Describe(Type<SwitchSceneAndImageObj>& type);

    void Switch();

private:
    Ref<Tessaro::Screenplay::Screenplay> _screenplay;
    std::string startScene, endScene;
    Ref<SceneObject> _startImage, _endImage;
    bool changed = false;
};

}  // namespace Mirrorling
