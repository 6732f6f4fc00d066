/*
 * Connects two kinds of buttons to the screenplay director: one restores saved screens, the other
 * executes a named screenplay. Both actions are also described as methods, so they can be called
 * without a click.
 */
#include "shell/glue/screen_buttons.h"

#include "core/app_run.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "platform/input/input.h"
#include "ui/widgets/hide_canvas_ui.h"

namespace Mirrorling {
namespace {

constexpr const char* kSaveGroup = "main";

}  // namespace

MIRRORLING_REGISTER(BackButton);
MIRRORLING_REGISTER(ButtonLoadScene);

void BackButton::Describe(Type<BackButton>& type) {
    type.Field("loader", &BackButton::loader).Field("canvas", &BackButton::canvas);
    type.Method("Back", &BackButton::Back);
}

void BackButton::OnStart() {
    _button = GetComponent<Button>();
    _button->onClick.Add(this, &BackButton::Back);
}

void BackButton::OnUpdate() {
    // The key takes the same path as a click.
    if (AppState<Input>().WasPressed(Key::Back)) Back();
}

void BackButton::Back() {
    loader->Restore(kSaveGroup);
    // Looks at what is left after the restore. While saved screens remain the button stays; at
    // none the canvas is restored and the button's object switched off.
    if (loader->SavedCount(kSaveGroup) > 0) return;
    canvas->Restore();
    GetObject().SetActive(false);
}

void ButtonLoadScene::Describe(Type<ButtonLoadScene>& type) {
    type.Field("_button", &ButtonLoadScene::_button).Field("_screenplayName", &ButtonLoadScene::_screenplayName);
    type.Field("_loader", &ButtonLoadScene::_loader);
    type.Method("LoadScreenplay", &ButtonLoadScene::LoadScreenplay);
}

void ButtonLoadScene::OnStart() {
    // The button is optional, as the method can be called by name.
    if (_button) _button->onClick.Add(this, &ButtonLoadScene::LoadScreenplay);
}

}  // namespace Mirrorling
