#include "export/sharing_text.h"

#include "backend/avatars/avatar_records.h"
#include "core/log.h"
#include "core/settings.h"
#include "engine/scene/scene_manager.h"
#include "export/avatar_standing.h"

namespace Mirrorling {

namespace {

constexpr std::string_view kAvatarInvitation = "Check out my avatar in Mirrorling app: ";

}  // namespace

MIRRORLING_REGISTER(SharingText);

void SharingText::Describe(Type<SharingText>& type) {
    using Self = SharingText;
    type.Field("_captureEvents", &Self::_captureEvents).Field("_shareEvents", &Self::_shareEvents);
    type.Field("_server", &Self::_server).Field("_user", &Self::_user).Field("_avatarConf", &Self::_avatarConf);
    type.Field("_avatarEvent", &Self::_avatarEvent).Field("onLinkFailed", &Self::onLinkFailed);
}

void SharingText::OnStart() {
    _avatarDeepLink = SceneManager::Current().FindComponent<AvatarDeepLinkEvent>();
    _deepLinkHandler = SceneManager::Current().FindComponent<DeepLinkHandler>();
    _captureEvents->OnStartRecord.Add(this, &SharingText::ChangeShareText);
    _shareEvents->ShareDeeplink.Add(this, &SharingText::ShareLink);
    if (_avatarEvent) _avatarEvent->OnPrimaryEvent.Add(this, &SharingText::ForgetTextOfOtherAvatar);
}

Routine<std::string> SharingText::CreateText() {
    if (Vorn::GamesExport::CachedScanStatus(*_server, *_user, _avatarConf->id) != ScanStatus::CalcOk) {
        co_return "Check out Mirrorling app: " + Settings::Current().Text("links.appUrl");
    }
    const std::string link = co_await _avatarDeepLink->DeepLinkCreate();
    if (link.empty()) co_return "";
    try {
        co_return std::string(kAvatarInvitation) + co_await _deepLinkHandler->DynamicLinkCreate(link);
    } catch (const std::exception& error) {
        Log::Warning("Can't make the avatar's short link: {}", error.what());
        co_return "";
    }
}

Routine<> SharingText::ChangeShareText() {
    const CallbackList<std::string> listeners = _shareEvents->ChangeShareText;
    // Every recording gets a text of its own, the empty one when its link can't be made: the text of an earlier
    // recording may link to another avatar, or to another account's.
    if (listeners.Empty()) co_return;
    const std::optional<std::string> text = co_await CreateTextOfSelected();
    if (text) listeners(*text);
}

Routine<std::optional<std::string>> SharingText::CreateTextOfSelected() {
    const std::string avatarId = _avatarConf->id;
    std::string text = co_await CreateText();
    // On a slow network another avatar may have been selected meanwhile, and its own text asked for.
    if (_avatarConf->id != avatarId) co_return std::nullopt;
    _textAvatarId = text.starts_with(kAvatarInvitation) ? avatarId : "";
    co_return text;
}

void SharingText::ForgetTextOfOtherAvatar(Ref<AvatarConfiguration> selected) {
    if (_textAvatarId.empty() || (selected && selected->id == _textAvatarId)) return;
    _textAvatarId.clear();
    _shareEvents->ChangeShareText("");
}

Routine<> SharingText::ShareLink() {
    const std::optional<std::string> text = co_await CreateTextOfSelected();
    if (!text) co_return;
    if (!text->empty()) {
        _shareEvents->ShareTextInvoke(*text);
        co_return;
    }
    // Nothing to share, so no share sheet and nothing that counts as a share; the dialogue still forgets the text it
    // held, as it would on sharing this one.
    _shareEvents->ChangeShareText("");
    onLinkFailed.Invoke();
}

}  // namespace Mirrorling
