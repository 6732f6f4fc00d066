/*
 * Keeps the row of sign-in buttons in step with the configuration's methods and handler. Methods
 * present at the start get their buttons at once, and events bring later additions, removals and
 * handler changes. Button events come back here to drive the spinner and to pass the outcome to
 * the configuration. One button at a time is marked as first, and the mark moves on when that
 * button is removed.
 */
#include "accounts/signin/sign_in_buttons_manager.h"

#include "engine/scene/object_template.h"

namespace Vorn::Authorization {

MIRRORLING_REGISTER(SignInButtonsManager);

void SignInButtonsManager::Describe(Type<SignInButtonsManager>& type) {
    type.Field("configuration", &SignInButtonsManager::configuration);
    type.Field("authorizingSpinner", &SignInButtonsManager::authorizingSpinner);
}

void SignInButtonsManager::OnStart() {
    for (const Ref<ISignInMethod>& method : configuration->SignInMethods()) AddSignInMethodButton(method);
    configuration->OnSignInMethodAdded.Add(this, &SignInButtonsManager::AddSignInMethodButton);
    configuration->OnSignInMethodRemoved.Add(this, &SignInButtonsManager::RemoveSignInMethodButton);
    configuration->OnSignInHandlerChanged.Add(this, &SignInButtonsManager::OnHandlerChanged);
}

void SignInButtonsManager::AddSignInMethodButton(Ref<ISignInMethod> method) {
    // A method that already has a button is skipped, so being announced twice does no harm.
    if (!method || _buttons.Contains(method)) return;
    const auto button = Instantiate(*method->SignInButtonTemplate(), &GetTransform())->GetComponent<ASignInButton>();
    // Has to run before MakeFirst: it lowers the background's alpha by 1, and MakeFirst adds that
    // 1 back.
    button->Initialize(method, configuration->SignInHandler());
    button->onButtonClicked.Add(this, [this] { authorizingSpinner->SetActive(true); });
    button->onSignInDone.Add(this, &SignInButtonsManager::OnSignInDone);
    _buttons[method] = button;
    // With no first button, or one that something else has destroyed, the new one is first.
    if (!_firstButton) {
        _firstButton = button;
        button->MakeFirst();
    }
}

void SignInButtonsManager::RemoveSignInMethodButton(Ref<ISignInMethod> method) {
    const Ref<ASignInButton>* found = _buttons.Find(method);
    if (!found) return;
    // Copied out of the map, because erasing the entry ends the life of what the found pointer
    // refers to.
    const Ref<ASignInButton> button = *found;
    _buttons.Erase(method);
    if (button == _firstButton) _firstButton = nullptr;
    if (button) Destroy(&button->GetObject());
    ChooseFirstButton();
}

void SignInButtonsManager::ChooseFirstButton() {
    for (const auto& [method, button] : _buttons) {
        // Does nothing while a first button is still set, so removing any other button leaves the
        // mark where it was.
        if (_firstButton || !button) continue;
        _firstButton = button;
        button->MakeFirst();
    }
}

void SignInButtonsManager::OnHandlerChanged(Ref<ISignInHandler> handler) {
    for (const auto& [method, button] : _buttons) button->ChangeSignInHandler(handler);
}

void SignInButtonsManager::OnSignInDone(bool success) {
    configuration->InvokeSignInDone(success);
    // Tested only after the listeners have run, since the reference may be null by then.
    if (authorizingSpinner) authorizingSpinner->SetActive(false);
}

}  // namespace Vorn::Authorization
