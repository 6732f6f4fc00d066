#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/task.h"
#include "core/value.h"
#include "platform/identity/identity_user.h"

namespace Mirrorling {

/// Proof of who somebody is: an e-mail with its password, or a provider's tokens. Not for the log.
struct Credential {
    static constexpr std::string_view kPasswordProvider = "password";

    static Credential Email(std::string email, std::string password) {
        return {
            .providerId = std::string(kPasswordProvider), .email = std::move(email), .password = std::move(password)};
    }
    static Credential OAuth(std::string providerId, std::string idToken, std::string accessToken) {
        return {
            .providerId = std::move(providerId), .idToken = std::move(idToken), .accessToken = std::move(accessToken)};
    }
    static Credential Google(std::string idToken) { return OAuth("google.com", std::move(idToken), ""); }
    static Credential Facebook(std::string accessToken) { return OAuth("facebook.com", "", std::move(accessToken)); }

    bool IsPassword() const { return providerId == kPasswordProvider; }
    bool IsValid() const { return !providerId.empty() && (IsPassword() || !idToken.empty() || !accessToken.empty()); }

    std::string providerId;
    std::string email, password;
    std::string idToken, accessToken;
};

/// The identity service refused, or could not be reached. The text holds no secret.
class IdentityError : public std::runtime_error {
public:
    static constexpr std::string_view kEmailExists = "EMAIL_EXISTS";
    /// A provider's account whose e-mail another user holds: that user has to sign in first, as `updatedCredential`'s
    /// `email` says, before the provider can be linked.
    static constexpr std::string_view kNeedConfirmation = "NEED_CONFIRMATION";

    explicit IdentityError(const std::string& reason) : runtime_error("Identity service: " + reason), reason(reason) {}

    /// The service answered with a code of its own, which asking again won't change; not a failure on the way.
    bool IsRefusal() const {
        return !reason.empty() && std::ranges::all_of(reason, [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        });
    }

    /// A refusal of what the user typed, such as a wrong password: the user's slip, not a fault of the app.
    bool IsUsersSlip() const {
        static constexpr std::array<std::string_view, 7> kSlips{"INVALID_PASSWORD", "INVALID_LOGIN_CREDENTIALS",
                                                                "EMAIL_NOT_FOUND",  "INVALID_EMAIL",
                                                                "MISSING_PASSWORD", "WEAK_PASSWORD",
                                                                "USER_DISABLED"};
        return std::ranges::find(kSlips, reason) != kSlips.end();
    }

    /// The service's code, such as "INVALID_PASSWORD", or what went wrong on the way.
    std::string reason;
    /// When a link failed because another user holds the credential, one that may still serve to sign in as that user;
    /// with `kNeedConfirmation`, the provider's credential and its e-mail.
    std::optional<Credential> updatedCredential;
};

/// Who uses this device. The current user is kept from one run to the next. An operation that fails throws, and leaves
/// the current user as it was.
class IdentityClient {
public:
    using User = std::shared_ptr<const IdentityUser>;

    virtual ~IdentityClient() = default;

    /// False when no service is set up.
    virtual bool IsAvailable() const = 0;
    /// Null when nobody is signed in.
    virtual User CurrentUser() const = 0;
    /// The current user's, renewed if it has expired. A user whom the service no longer accepts is signed out.
    virtual Task<std::string> IdToken() = 0;
    /// The current user's, renewed now whatever its expiry says: one that a peer refused may have expired by the
    /// service's clock though not by this one. A user whom the service no longer accepts is signed out.
    virtual Task<std::string> FreshIdToken() = 0;

    /// A current user who is anonymous stays.
    virtual Task<User> SignInAnonymously() = 0;
    /// Empty for an e-mail that no user has.
    virtual Task<std::vector<std::string>> FetchProvidersForEmail(std::string email) = 0;
    virtual Task<User> CreateUser(std::string email, std::string password) = 0;
    virtual Task<User> SignIn(Credential credential) = 0;
    /// Makes the current user a permanent one, under the same id.
    virtual Task<User> Link(Credential credential) = 0;
    virtual void SignOut() = 0;
    virtual Task<> DeleteUser() = 0;
    /// Asks the service what it holds of the current user now, which the current user then shows: a link whose reply
    /// was lost may have made a guest permanent all the same.
    virtual Task<User> LookUp() = 0;

    /// A user's sign-in set aside. Not for the log.
    class Session {
    public:
        virtual ~Session() = default;
    };
    /// The current user's sign-in, to return to should a switch to another user go wrong; null when nobody is signed
    /// in.
    virtual std::shared_ptr<const Session> KeepSession() const = 0;
    /// Makes the kept user the current one again, as it was when kept, for this run and the next.
    virtual void ResumeSession(const Session& session) = 0;

    /// A kept sign-in written out, for a file that only its owner can read: it holds what signs that user in.
    virtual Value WriteSession(const Session& session) const = 0;
    /// The sign-in of a record that `WriteSession` wrote; null when the record is not one.
    virtual std::shared_ptr<const Session> ReadSession(const Value& record) const = 0;
    /// Whose sign-in it is.
    virtual User UserOf(const Session& session) const = 0;

    /// A sign-in that an earlier version of the app kept on disk beside the current one while it switched users or
    /// deleted one, with how far that got. Read once, taken over by the caller, then dropped.
    struct Aside {
        std::shared_ptr<const Session> session;  // null when nothing is set aside
        std::string step;
    };
    virtual Aside EarlierAside() const = 0;
    virtual void DropEarlierAside() = 0;
    /// A fresh ID token of a kept user, who needn't be the current one.
    virtual Task<std::string> IdTokenOf(std::shared_ptr<const Session> session) = 0;
    /// Deletes a kept user, who needn't be the current one. A user whom the service no longer has counts as deleted.
    virtual Task<> DeleteUserOf(std::shared_ptr<const Session> session) = 0;
};

}  // namespace Mirrorling
