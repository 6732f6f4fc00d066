/*
 * Runs a sign-in from a tap to its reported outcome. The e-mail button goes straight to the
 * handler, while the social one first asks its method for a token and then passes that on. Both
 * paths meet in SignInAndReport, and a refusal by the method raises onSignInDone directly.
 * Listeners rely on that event to follow each onButtonClicked.
 */
#include "accounts/signin/sign_in_buttons.h"

#include "core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"

namespace Vorn::Authorization {

MIRRORLING_REGISTER(EmailSignInButton);
MIRRORLING_REGISTER(SocialSignInButton);

void ASignInButton::Describe(Type<ASignInButton>& type) {
    type.Field("onButtonClicked", &ASignInButton::onButtonClicked).Field("onSignInDone", &ASignInButton::onSignInDone);
}

// The change is relative: a background with alpha 1 goes to 0 in Initialize, and MakeFirst brings
// it back to 1.
void ASignInButton::AddToBackgroundAlpha(float amount) {
    const Ref<Image> background = GetComponent<Image>();
    background->SetAlpha(background->GetColor().a + amount);
}

// The attempt is taken by value, so the coroutine's frame keeps the callable and its captures
// alive after the click handler has returned.
Routine<> ASignInButton::SignInAndReport(Attempt attempt) {
    bool success = false;
    // A tap before any handler has registered fails like a refused sign-in.
    if (!_signInHandler) {
        Log::Error("Configuration is not set");
        onSignInDone.Invoke(false);
        co_return;
    }
    try {
        success = co_await attempt(*_signInHandler);
    } catch (...) {
        Log::Exception();
    }
    // Stands outside the try block, so an exception from a listener isn't taken for a failed
    // attempt and the event isn't raised twice.
    onSignInDone.Invoke(success);
}

void EmailSignInButton::Describe(Type<EmailSignInButton>& type) {
    type.Extends<ASignInButton>();
    type.Field("email", &EmailSignInButton::email).Field("password", &EmailSignInButton::password);
    type.Field("signInButton", &EmailSignInButton::signInButton);
}

void EmailSignInButton::Initialize(Ref<ISignInMethod>, Ref<ISignInHandler> signInHandler) {
    // Returning here leaves the click unconnected, so an incomplete button does nothing when
    // tapped.
    if (!signInButton || !email || !password) {
        return Log::Error("There is no attached objects. Please check EmailSignInButton");
    }
    ChangeSignInHandler(std::move(signInHandler));
    AddToBackgroundAlpha(-1);
    signInButton->onClick.Add(this, &EmailSignInButton::OnClick);
}

void EmailSignInButton::OnClick() {
    // The spinner stops touches, but not the Enter key.
    if (_signingIn.IsRunning()) return;
    onButtonClicked.Invoke();
    // Keeping the routine is what lets the check above see an attempt still under way. The fields
    // are read when the attempt runs, so it takes what the user has typed by then.
    _signingIn =
        SignInAndReport([this](ISignInHandler& handler) { return handler.SignIn(email->Text(), password->Text()); });
}

void SocialSignInButton::Describe(Type<SocialSignInButton>& type) {
    type.Extends<ASignInButton>();
    type.Field("socialIcon", &SocialSignInButton::socialIcon).Field("text", &SocialSignInButton::text);
}

void SocialSignInButton::Initialize(Ref<ISignInMethod> signInMethod, Ref<ISignInHandler> signInHandler) {
    if (!signInMethod) return;
    _method = std::move(signInMethod);
    ChangeSignInHandler(std::move(signInHandler));
    socialIcon->SetSprite(_method->Icon());
    // Appends to what the label holds, so "Use " with the title "Mail" becomes "Use Mail". Call
    // Initialize once per button, since a second call would add the title again.
    text->SetText(text->Text() + _method->Title());
    AddToBackgroundAlpha(-1);
    GetComponent<Button>()->onClick.Add(this, &SocialSignInButton::OnClick);
}

void SocialSignInButton::OnClick() {
    onButtonClicked.Invoke();
    // A provider may answer after the screen has closed.
    const Ref<SocialSignInButton> self = this;
    _method->SignIn(
        [self](std::string token, std::string vendor) {
            if (self) self->OnToken(std::move(token), std::move(vendor));
        },
        [self](ISignInMethod::SignInError error) {
            if (self) self->OnError(error);
        });
}

void SocialSignInButton::OnToken(std::string token, std::string vendor) {
    // The lambda holds its own copies, because the attempt can outlast this call.
    SignInAndReport([token, vendor](ISignInHandler& handler) { return handler.SignInSocial(token, vendor); });
}

void SocialSignInButton::OnError(ISignInMethod::SignInError error) {
    // A cancelled sign-in differs from an error only in the log; listeners get false for both.
    Log::Warning(error == ISignInMethod::SignInError::Canceled ? "Canceled" : "UnknownError");
    onSignInDone.Invoke(false);
}

}  // namespace Vorn::Authorization
