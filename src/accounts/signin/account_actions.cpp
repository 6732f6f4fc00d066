/*
 * Connects popups and typed confirmations to account actions. The methods named in each `Describe`
 * are the entry points for content. Those that log out or delete compare the text they get with a
 * fixed word and do nothing, without a message, when it differs.
 */
#include "accounts/signin/account_actions.h"

#include "backend/avatars/avatars_server.h"
#include "core/log.h"
#include "core/text.h"
#include "ui/popups/bottom_popup.h"

namespace AuthImplementation {

MIRRORLING_REGISTER(MenuLogOut);
MIRRORLING_REGISTER(ShowAuthorizationFailed);

void MenuLogOut::Describe(Type<MenuLogOut>& type) {
    type.Method("LogOutWithConfirmation", &MenuLogOut::LogOutWithConfirmation);
    type.Method("DeleteWithConfirmation", &MenuLogOut::DeleteWithConfirmation);
}

void MenuLogOut::OnStart() {
    // Both confirmation methods go through this reference, so they must not be called before
    // `OnStart` has run.
    _authorizationProcess = GetComponent<AuthorizationProcess>();
}

void MenuLogOut::LogOutWithConfirmation(std::string_view confirm) {
    // The comparison is exact, so "logout" does nothing.
    if (confirm == "LogOut") _authorizationProcess->LogOut();
}

void MenuLogOut::DeleteWithConfirmation(std::string_view confirm) {
    // A word of its own keeps an answer to the log-out popup from deleting the account, should it
    // reach this method.
    if (confirm == "DeleteAccount") _authorizationProcess->DeleteUser();
}

void ShowAuthorizationFailed::Describe(Type<ShowAuthorizationFailed>& type) {
    using Self = ShowAuthorizationFailed;
    type.Field("bottomPopup", &Self::bottomPopup).Field("authorizationFailed", &Self::authorizationFailed);
    type.Method("ShowPopup", &Self::ShowPopup);
}

void ShowAuthorizationFailed::ShowPopup() {
    bottomPopup->CreatePopup(authorizationFailed);
}

}  // namespace AuthImplementation

namespace Mirrorling {

MIRRORLING_REGISTER(CustomUserPermission);
MIRRORLING_REGISTER(AdminUtils);

void CustomUserPermission::Describe(Type<CustomUserPermission>& type) {
    using Self = CustomUserPermission;
    type.Field("bottomPopup", &Self::bottomPopup).Field("settings", &Self::settings);
    type.Field("message", &Self::message).Field("account", &Self::account);
    type.Method("AskPermission", &Self::AskPermission);
}

void CustomUserPermission::AskPermission() {
    // `CreatePopup` doesn't hand back the answer here; it comes later through `OnButtonClick`,
    // with the id of the pressed button.
    bottomPopup->CreatePopup(settings);
    bottomPopup->OnButtonClick.Add(this, &CustomUserPermission::OnAnswer);
}

void CustomUserPermission::OnAnswer(const std::string& buttonId) {
    // Any other button ends here without a trace in the log.
    if (buttonId != "allow") return;
    Log::Message("The user allowed what the permission popup asked");
}

void AdminUtils::Describe(Type<AdminUtils>& type) {
    type.Field("server", &AdminUtils::server).Field("user", &AdminUtils::user).Field("avatar", &AdminUtils::avatar);
    type.Method("DeleteCurrentUser", &AdminUtils::DeleteCurrentUser);
}

void AdminUtils::DeleteCurrentUser(std::string_view confirm) {
    // "DELETE" and "Delete" pass as well, unlike in `MenuLogOut`, where case counts.
    if (EqualsIgnoringCase(confirm, "delete")) user->DeleteMySelf(server);
}

}  // namespace Mirrorling
