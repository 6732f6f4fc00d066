#pragma once

#include <vector>

#include "accounts/signin/sign_in_interfaces.h"
#include "core/callback_list.h"
#include "core/object.h"

namespace Vorn::Authorization {

/// Where the active handler and the sign-in methods register, and where the outcome of a sign-in is told.
class AuthConfiguration final : public DataAsset {
public:
    using SignInHandlerChanged = CallbackList<Ref<ISignInHandler>>;
    using SignInMethodAdded = CallbackList<Ref<ISignInMethod>>;
    using SignInMethodRemoved = CallbackList<Ref<ISignInMethod>>;
    using SignInDone = CallbackList<bool>;

    Ref<ISignInHandler> SignInHandler() const { return _signInHandler; }
    const std::vector<Ref<ISignInMethod>>& SignInMethods() const { return _signInMethods; }

    /// Does nothing while there is one already.
    void SetSignInHandler(Ref<ISignInHandler> handler);
    void OverrideSignInHandler(Ref<ISignInHandler> handler);
    void RemoveSignInHandler(const ISignInHandler* handler);
    void AddSignInMethod(Ref<ISignInMethod> method);
    void RemoveSignInMethod(Ref<ISignInMethod> method);
    void InvokeSignInDone(bool success) { OnSignInDone(success); }

    SignInHandlerChanged OnSignInHandlerChanged;
    SignInMethodAdded OnSignInMethodAdded;
    SignInMethodRemoved OnSignInMethodRemoved;
    SignInDone OnSignInDone;

private:
    void OnDestroy() override;

    Ref<ISignInHandler> _signInHandler;
    std::vector<Ref<ISignInMethod>> _signInMethods;
};

}  // namespace Vorn::Authorization
