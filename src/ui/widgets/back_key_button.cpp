#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "platform/input/input.h"

namespace Mirrorling {
namespace {

/// Has the phone's back key click the button on its object, whenever a finger could. The screen below doesn't hear it.
class BackKeyButton final : public UiComponent {
    void OnStart() override { Runtime::Current().On(Phase::Input).Add(this, &BackKeyButton::TakeKey); }

    void TakeKey() {
        Input& input = AppState<Input>();
        if (input.WasPressed(Key::Back) && IsReachable() && input.TakePress(Key::Back))
            GetComponent<Button>()->onClick.Invoke();
    }

    bool IsReachable() {
        const UiTree tree = AppState<UiSystem>().Tree();
        const UiNode* hit = tree.Hit(GetRect().WorldRect().Center());
        return hit && hit->state.interactable && hit->object->GetTransform().IsChildOf(GetTransform());
    }
};

MIRRORLING_REGISTER(BackKeyButton);

}  // namespace
}  // namespace Mirrorling
