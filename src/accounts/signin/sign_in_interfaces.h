#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "core/task.h"
#include "framework/namespaces.h"

namespace Mirrorling {
class ObjectTemplate;
class Sprite;
}  // namespace Mirrorling

namespace Vorn::Authorization {

/// A step that the handler turns down as it stands, such as a deletion of a user who is no longer the one shown: the
/// user's to try again, and no fault to report.
struct StepRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Keeps the accounts behind signing in. A sign-in answers whether it succeeded.
class ISignInHandler {
public:
    virtual ~ISignInHandler() = default;

    /// Signs in the user who is left from an earlier run, if there is one. It may be called more than once.
    virtual Task<> Initialize() = 0;
    virtual bool UserExists() const = 0;
    virtual Task<bool> SignIn(std::string email, std::string password) = 0;
    virtual Task<bool> SignInAnonymously() = 0;
    virtual bool IsUserAnonymous() const = 0;
    /// Takes what an `ISignInMethod` gave.
    virtual Task<bool> SignInSocial(std::string socialToken, std::string vendor) = 0;
    virtual void LogOut() = 0;
    virtual Task<> DeleteUser() = 0;
};

/// One way of signing in, which gets a button of its own.
class ISignInMethod {
public:
    enum class SignInError { Canceled, UnknownError };
    using OnSuccess = std::function<void(std::string token, std::string vendor)>;
    using OnError = std::function<void(SignInError)>;

    virtual ~ISignInMethod() = default;

    virtual const std::string& Title() const = 0;
    virtual const Sprite& Icon() const = 0;
    /// Its root carries an `ASignInButton`.
    virtual Ref<ObjectTemplate> SignInButtonTemplate() const = 0;
    virtual void SignIn(OnSuccess onSuccess, OnError onError) = 0;
    virtual void LogOut() = 0;
};

}  // namespace Vorn::Authorization

namespace AuthImplementation {
using namespace Mirrorling;
using namespace Vorn::Authorization;
}  // namespace AuthImplementation
