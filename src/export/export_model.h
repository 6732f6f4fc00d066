#pragma once

#include "avatars/avatar_events.h"
#include "backend/avatars/avatar_configuration.h"
#include "engine/ui/button.h"
#include "export/avatar_standing.h"
#include "export/files/model_download.h"

namespace Mirrorling {

/// The avatar menu: exports the selected avatar's model, shares its link or deletes it.
class ExportModel final : public SceneComponent {
public:
    static void Describe(Type<ExportModel>& type);

    /// These two take the id of a popup's button.
    Task<> Export(std::string buttonId);
    Task<> Delete(std::string buttonId);

private:
    using AvatarStanding = Vorn::GamesExport::AvatarStanding;

    void OnStart() override;
    Routine<> OfferToDeleteIfFailed(Ref<AvatarConfiguration> selected);
    void OpenMenu();
    void OnMenuButton(const std::string& buttonId);
    void AskToDelete(Ref<BottomPopupSettings> question);
    /// Tells the user why an avatar of that standing is of no use here.
    void Refuse(AvatarStanding standing) const;
    AvatarStanding StandingOf(const std::string& avatarId) const;
    Task<IUserAvatarApi::ModelLookup> ResolveUrls(ModelFormat format, std::string avatarId) const;

    Ref<BottomPopup> _popup;
    Ref<Button> _button;
    Ref<BottomPopupSettings> _avatarSettings, _avatarSettingsEmpty, _exportSettings, _shareSettings;
    Ref<BottomPopupSettings> _deleteSettings, _failsSettings;
    Ref<AvatarConfigurationSelectEvent> _avatarEvent;
    Ref<AvatarsServer> _server;
    Ref<UserConfiguration> _user;
    Ref<AvatarConfiguration> _avatarConf;  // follows the selection
    Ref<TwoStateEvents<Ref<AvatarConfiguration>>> _avatarCreateEvents;
    Ref<TwoStateEvents<std::string>> _createDynamicLinkButtonEvent;
    std::string _embeddedAvatarString, _calcAvatarString, _failedAvatarString, _linkedAvatarString;
};

}  // namespace Mirrorling
