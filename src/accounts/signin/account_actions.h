#pragma once

#include "accounts/signin/account_info.h"
#include "accounts/signin/authorization_process.h"
#include "backend/avatars/avatar_configuration.h"

namespace AuthImplementation {

/// Takes the answers of the two confirmation popups. Its object also carries an `AuthorizationProcess`.
class MenuLogOut final : public SceneComponent {
public:
    static void Describe(Type<MenuLogOut>& type);

    void LogOutWithConfirmation(std::string_view confirm);
    void DeleteWithConfirmation(std::string_view confirm);

private:
    void OnStart() override;

    Ref<AuthorizationProcess> _authorizationProcess;
};

class ShowAuthorizationFailed final : public SceneComponent {
public:
    static void Describe(Type<ShowAuthorizationFailed>& type);

    void ShowPopup();

private:
    Ref<BottomPopup> bottomPopup;
    Ref<BottomPopupSettings> authorizationFailed;
};

}  // namespace AuthImplementation

namespace Mirrorling {

/// Shows a permission popup and hears its "allow" answer, on which nothing depends yet. `message` and `account` are
/// for content that gives the answer a use; nothing reads them.
class CustomUserPermission final : public SceneComponent {
public:
    static void Describe(Type<CustomUserPermission>& type);

    void AskPermission();

private:
    void OnAnswer(const std::string& buttonId);

    Ref<BottomPopup> bottomPopup;
    Ref<BottomPopupSettings> settings;
    std::string message;
    Ref<UI::AccountInfo> account;
};

/// Deletes the backend's account alone, and leaves the identity service's user signed in.
class AdminUtils final : public SceneComponent {
public:
    static void Describe(Type<AdminUtils>& type);

    /// Only for the word "delete", in any case.
    void DeleteCurrentUser(std::string_view confirm);

private:
    Ref<AvatarsServer> server;
    Ref<UserConfiguration> user;
    Ref<AvatarConfiguration> avatar;  // not read
};

}  // namespace Mirrorling
