/*
 * Shows who is signed in, copies the user id or an account key to the clipboard, and sends
 * feedback. It draws on two separate sources: `user` carries the identity service's record,
 * `vornUser` the backend account. The first can exist before the second, and the `connecting`
 * objects are shown during that gap. Changes of the mail address go through `SetEmail`, which
 * stores it and has `UpdateInfo` write it to the screen.
 */
#include "accounts/signin/account_info.h"

#include "backend/account/feedback.h"
#include "backend/avatars/avatars_server.h"
#include "backend/endpoint.h"
#include "core/app_run.h"
#include "core/text.h"
#include "engine/ui/label.h"
#include "framework/web/tes_json.h"
#include "platform/device/clipboard.h"
#include "platform/identity/identity_user.h"
#include "ui/popups/bottom_popup.h"

namespace UI {
namespace {

/// The backend hands the key out as a JSON string.
struct AccountKeyJson {
    static void Describe(Type<AccountKeyJson>& type) { type.Field("key", &AccountKeyJson::key); }

    std::string key;
};

}  // namespace

MIRRORLING_REGISTER(AccountInfo);

void AccountInfo::Describe(Type<AccountInfo>& type) {
    using Self = AccountInfo;
    type.Field("server", &Self::server).Field("vornUser", &Self::vornUser).Field("bottomPopup", &Self::bottomPopup);
    type.Field("accountInfo", &Self::accountInfo).Field("sendMessage", &Self::sendMessage);
    type.Field("message", &Self::message).Field("user", &Self::user);
    type.Field("account", &Self::account).Field("connecting", &Self::connecting);
    type.Field("activeOn", &Self::activeOn).Field("activeOff", &Self::activeOff).Field("hideOnProd", &Self::hideOnProd);
    type.Field("emailLabel", &Self::emailLabel).Field("onCopied", &Self::onCopied);
    type.Method("SetEmail", &Self::SetEmail).Method("SetSocial", &Self::SetSocial);
    type.Method("SetAuthorized", &Self::SetAuthorized).Method("UpdateInfo", &Self::UpdateInfo);
    type.Method("CopyUserIdToBuffer", &Self::CopyUserIdToBuffer).Method("CopyAccountKey", &Self::CopyAccountKey);
    type.Method("AskPermission", &Self::AskPermission).Method("SendFeedback", &Self::SendFeedback);
}

void AccountInfo::OnStart() {
    // Shows a record that was raised before this component started.
    if (user->Last()) ShowUser(user->Last());
    // Whoever signs in or out while the screen is open, successful or not, is who it shows.
    user->OnEvent.Add(this, &AccountInfo::ShowUser);
    // This channel is optional. Without it the waiting state is still brought up to date whenever
    // `user` raises a record.
    if (account) account->OnEvent.Add(this, &AccountInfo::ShowConnecting);
}

void AccountInfo::ShowConnecting() {
    // True for a signed-in person, guests included, whose backend account isn't there yet; false
    // when nobody is signed in.
    const bool waiting = user->Last() && !vornUser->HasAccount();
    for (const Ref<SceneObject>& object : connecting) object->SetActive(waiting);
}

void AccountInfo::ShowUser(std::shared_ptr<const IdentityUser> record) {
    // Nobody, as right after a log-out, is shown as a guest, who may sign in.
    const bool member = record && !record->isAnonymous;
    // With no record the address is cleared, so the previous user's doesn't stay on the screen.
    SetEmail(record ? record->email : "");
    // A member sees `activeOn` and anyone else `activeOff`. With `hideOnProd` set, both lists are
    // hidden whoever is signed in.
    for (const Ref<SceneObject>& object : activeOn) object->SetActive(!hideOnProd && member);
    for (const Ref<SceneObject>& object : activeOff) object->SetActive(!hideOnProd && !member);
    // Reads the channel's last record, not the one passed to this method.
    ShowConnecting();
}

void AccountInfo::SetEmail(std::string email) {
    _email = std::move(email);
    UpdateInfo();
}

void AccountInfo::SetSocial(std::string social) {
    _social = std::move(social);
    UpdateInfo();
}

void AccountInfo::SetAuthorized(bool authorized) {
    _authorized = authorized;
    UpdateInfo();
}

void AccountInfo::UpdateInfo() {
    // Either target may be missing, so the same component can serve a screen that has just one of
    // them.
    if (accountInfo) accountInfo->body = _email;
    if (emailLabel) emailLabel->SetText(_email);
}

void AccountInfo::CopyUserIdToBuffer() {
    // This is the identity service's id, not the one that `vornUser` holds.
    if (user->Last()) Copy(user->Last()->userId);
}

Routine<> AccountInfo::CopyAccountKey() {
    // While the app acts for nobody there is no account to hand out.
    if (!vornUser->HasAccount()) co_return;
    const Vorn::Endpoint endpoint(server->Url(), "/v2/user_avatars/gen_const_token");
    const Vorn::Reply reply = co_await endpoint.Post(vornUser->AuthorizationHeader());
    // A reply that is no key (a gateway's page, `null`, an empty body) copies nothing, as a failed request does.
    const auto key = reply ? TesJson::TryRead<AccountKeyJson>(*reply) : std::nullopt;
    // An empty key is dropped too, so the clipboard keeps its content and `onCopied` isn't raised.
    if (key && !key->key.empty()) Copy(key->key);
}

void AccountInfo::AskPermission() {
    bottomPopup->CreatePopup(sendMessage);
    bottomPopup->OnButtonClick.Add(this, &AccountInfo::SendFeedback);
}

// Called with the id of the pressed button. The identity record is needed for the mail field and
// the backend account for the authorization header, so without either one nothing is sent.
void AccountInfo::SendFeedback(const std::string& buttonId) {
    if (buttonId != "allow" || !user->Last() || !vornUser->HasAccount()) return;
    // The mail field is derived from the user id; the address in `_email` isn't put into the
    // request.
    const Messaging::Feedback request{.name = "user_feedback #prod",
                                      .email = Messaging::Feedback::PlaceholderEmail(user->Last()->userId),
                                      .feedback = message};
    request.Send(server->Url(), vornUser->AuthorizationHeader());
}

// Both copy actions end here, and `onCopied` is raised only after the text has been handed to the
// clipboard.
void AccountInfo::Copy(const std::string& text) {
    Service<Clipboard>().SetText(text);
    onCopied.Invoke();
}

}  // namespace UI
