#pragma once

#include "engine/scene/scene_component.h"
#include "framework/sceneflow/screenplay_director.h"

namespace Mirrorling {

class Button;
class HideCanvasUI;

/// Steps back through the saved screens, on its button and on the phone's back key, and hides after the last.
class BackButton final : public SceneComponent {
public:
    static void Describe(Type<BackButton>& type);

    void Back();

private:
    void OnStart() override;
    void OnUpdate() override;

    Ref<Button> _button;
    Ref<ScreenplayDirector> loader;
    Ref<HideCanvasUI> canvas;
};

/// Executes a screenplay when its button is clicked.
class ButtonLoadScene final : public SceneComponent {
public:
    static void Describe(Type<ButtonLoadScene>& type);

    void LoadScreenplay() { _loader->Execute(_screenplayName); }

private:
    void OnStart() override;

    Ref<Button> _button;
    std::string _screenplayName;
    Ref<ScreenplayDirector> _loader;
};

}  // namespace Mirrorling
