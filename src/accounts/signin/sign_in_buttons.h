#pragma once

#include "accounts/signin/sign_in_interfaces.h"
#include "engine/scene/engine_event.h"
#include "engine/scene/scene_component.h"

namespace Mirrorling {
class Button;
class Image;
class Label;
class TextField;
}  // namespace Mirrorling

namespace Vorn::Authorization {

/// What a sign-in method puts on the screen. The image on its object shows only on the first of the buttons.
class ASignInButton : public SceneComponent {
public:
    static void Describe(Type<ASignInButton>& type);

    virtual void Initialize(Ref<ISignInMethod> signInMethod, Ref<ISignInHandler> signInHandler) = 0;
    void MakeFirst() { AddToBackgroundAlpha(1); }
    void ChangeSignInHandler(Ref<ISignInHandler> signInHandler) { _signInHandler = std::move(signInHandler); }

    EngineEvent<> onButtonClicked;
    EngineEvent<bool> onSignInDone;

protected:
    using Attempt = std::function<Task<bool>(ISignInHandler&)>;

    void AddToBackgroundAlpha(float amount);
    /// Always ends in `onSignInDone`: an attempt that throws is logged, and has failed.
    Routine<> SignInAndReport(Attempt attempt);

private:
    Ref<ISignInHandler> _signInHandler;
};

class EmailSignInButton final : public ASignInButton {
public:
    static void Describe(Type<EmailSignInButton>& type);

    void Initialize(Ref<ISignInMethod> signInMethod, Ref<ISignInHandler> signInHandler) override;

private:
    void OnClick();

    Ref<TextField> email;
    Ref<TextField> password;
    Ref<Button> signInButton;
    Task<> _signingIn;
};

/// Its object also carries a button and an image. The method's title is added to the label's text.
class SocialSignInButton final : public ASignInButton {
public:
    static void Describe(Type<SocialSignInButton>& type);

    void Initialize(Ref<ISignInMethod> signInMethod, Ref<ISignInHandler> signInHandler) override;

private:
    void OnClick();
    void OnToken(std::string token, std::string vendor);
    void OnError(ISignInMethod::SignInError error);

    Ref<Image> socialIcon;
    Ref<Label> text;
    Ref<ISignInMethod> _method;
};

}  // namespace Vorn::Authorization
