#pragma once

#include "accounts/signin/auth_configuration.h"
#include "accounts/signin/sign_in_buttons.h"
#include "core/ordered_map.h"

namespace Vorn::Authorization {

/// Keeps one button below its object for every registered method, and shows a spinner while one of them is at work.
class SignInButtonsManager final : public SceneComponent {
public:
    static void Describe(Type<SignInButtonsManager>& type);

    void AddSignInMethodButton(Ref<ISignInMethod> method);
    void RemoveSignInMethodButton(Ref<ISignInMethod> method);

private:
    void OnStart() override;

    void ChooseFirstButton();
    void OnHandlerChanged(Ref<ISignInHandler> handler);
    void OnSignInDone(bool success);

    Ref<AuthConfiguration> configuration;
    Ref<SceneObject> authorizingSpinner;
    OrderedMap<const ISignInMethod*, Ref<ASignInButton>> _buttons;
    Ref<ASignInButton> _firstButton;
};

}  // namespace Vorn::Authorization
