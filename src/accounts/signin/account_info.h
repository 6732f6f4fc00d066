#pragma once

#include "backend/account/user_configuration.h"
#include "backend/channels.h"
#include "engine/scene/engine_event.h"
#include "framework/events/channels.h"

namespace Mirrorling {
class BottomPopup;
class BottomPopupSettings;
class Label;
}  // namespace Mirrorling

namespace UI {

using namespace Mirrorling;

/// Shows who was signed in when the screen started, and offers what can be done with the account.
class AccountInfo final : public SceneComponent {
public:
    static void Describe(Type<AccountInfo>& type);

    void SetEmail(std::string email);
    void SetSocial(std::string social);
    void SetAuthorized(bool authorized);
    void UpdateInfo();

    /// The id is the identity service's.
    void CopyUserIdToBuffer();
    /// Asks the backend for a lasting token of the account. A failure copies nothing.
    Routine<> CopyAccountKey();
    /// Asks whether to send `message` as feedback.
    void AskPermission();
    void SendFeedback(const std::string& buttonId);

private:
    void OnStart() override;
    void ShowUser(std::shared_ptr<const IdentityUser> record);
    /// Until the backend has confirmed the shown user's account, the app acts for nobody, and says so.
    void ShowConnecting();

    void Copy(const std::string& text);

    Ref<AvatarsServer> server;
    Ref<UserConfiguration> vornUser;
    Ref<BottomPopup> bottomPopup;
    Ref<BottomPopupSettings> accountInfo;
    Ref<BottomPopupSettings> sendMessage;
    std::string message;
    Ref<AuthUserObjectEvent> user;
    Ref<Vorn::Avatars::Events::ServerUserConfigurationObjectEvent> account;
    std::vector<Ref<SceneObject>> connecting;
    std::vector<Ref<SceneObject>> activeOn;   // for a permanent account
    std::vector<Ref<SceneObject>> activeOff;  // for an anonymous one
    bool hideOnProd = false;
    Ref<Label> emailLabel;
    EngineEvent<> onCopied;

    std::string _email;
    std::string _social;
    bool _authorized = false;
};

}  // namespace UI
