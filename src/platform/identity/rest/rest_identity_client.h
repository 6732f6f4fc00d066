#pragma once

#include "core/value.h"
#include "platform/identity/identity_client.h"

namespace Mirrorling {

/// Speaks Identity Toolkit v1 and its token refresh, at the addresses of the "identity." settings.
class RestIdentityClient final : public IdentityClient {
public:
    /// The user and the refresh token are kept in that file, which only its owner can read.
    explicit RestIdentityClient(std::string sessionFile);

    bool IsAvailable() const override;
    User CurrentUser() const override { return _user; }
    Task<std::string> IdToken() override;
    Task<std::string> FreshIdToken() override;

    Task<User> SignInAnonymously() override;
    Task<std::vector<std::string>> FetchProvidersForEmail(std::string email) override;
    Task<User> CreateUser(std::string email, std::string password) override;
    Task<User> SignIn(Credential credential) override;
    Task<User> Link(Credential credential) override;
    void SignOut() override;
    Task<> DeleteUser() override;
    Task<User> LookUp() override;
    std::shared_ptr<const Session> KeepSession() const override;
    void ResumeSession(const Session& session) override;
    Value WriteSession(const Session& session) const override;
    std::shared_ptr<const Session> ReadSession(const Value& record) const override;
    User UserOf(const Session& session) const override;
    Aside EarlierAside() const override;
    void DropEarlierAside() override;
    Task<std::string> IdTokenOf(std::shared_ptr<const Session> session) override;
    Task<> DeleteUserOf(std::shared_ptr<const Session> session) override;

private:
    struct Kept;

    enum class Standing { Anonymous, Permanent };

    /// Calls a method that answers with a user's tokens, and makes that user the current one. `asCurrentUser` sends the
    /// current user's ID token with it.
    Task<User> Authenticate(std::string method, Value body, Standing standing, bool asCurrentUser = false);
    /// Calls a method with the current user's ID token; one that the service refuses as expired is renewed, and the
    /// method asked once more.
    Task<Value> CallWithIdToken(std::string method, Value body);
    Task<> RenewIdToken();
    void KeepTokens(const Value& idToken, const Value& refreshToken, const Value& secondsLeft);

    void Load();
    void Store() const;

    std::string AsideFile() const { return _sessionFile + ".aside"; }

    std::string _sessionFile;
    User _user;
    std::string _refreshToken;
    std::string _idToken;
    double _idTokenExpiry = 0;  // UTC
};

}  // namespace Mirrorling
