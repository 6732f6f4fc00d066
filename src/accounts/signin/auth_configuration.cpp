/*
 * Holds the current sign-in handler and the list of methods, and calls the matching callback list
 * when one is set, added or taken out.
 */
#include "accounts/signin/auth_configuration.h"

namespace Vorn::Authorization {

MIRRORLING_REGISTER(AuthConfiguration);

void AuthConfiguration::SetSignInHandler(Ref<ISignInHandler> handler) {
    if (!_signInHandler) OverrideSignInHandler(std::move(handler));
}

void AuthConfiguration::OverrideSignInHandler(Ref<ISignInHandler> handler) {
    // Stored before it is announced, as a listener may ask `SignInHandler()` for it.
    _signInHandler = handler;
    OnSignInHandlerChanged(handler);
}

void AuthConfiguration::RemoveSignInHandler(const ISignInHandler* handler) {
    // A handler that was replaced meanwhile can't remove its successor. Listeners aren't told of a
    // removal.
    if (_signInHandler.Get() == handler) _signInHandler = nullptr;
}

void AuthConfiguration::AddSignInMethod(Ref<ISignInMethod> method) {
    _signInMethods.push_back(method);
    OnSignInMethodAdded(method);
}

void AuthConfiguration::RemoveSignInMethod(Ref<ISignInMethod> method) {
    const auto found = std::ranges::find(_signInMethods, method.Get(), &Ref<ISignInMethod>::Get);
    if (found != _signInMethods.end()) _signInMethods.erase(found);
    // Announced even when the method wasn't in the list.
    OnSignInMethodRemoved(method);
}

void AuthConfiguration::OnDestroy() {
    _signInHandler = nullptr;
    _signInMethods.clear();
}

}  // namespace Vorn::Authorization
