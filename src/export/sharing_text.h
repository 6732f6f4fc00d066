#pragma once

#include <optional>

#include "accounts/messaging/avatar_deep_link_event.h"
#include "accounts/messaging/deep_link_handler.h"
#include "engine/scene/engine_event.h"
#include "experiences/sharing/share_events.h"
#include "framework/events/rec_events_base.h"

namespace Mirrorling {

/// Writes the invitation that goes with a recording, or that is shared by itself.
class SharingText final : public SceneComponent {
public:
    static void Describe(Type<SharingText>& type);

    /// With a link to the selected avatar if that is a finished one of the user's own, and otherwise to the app.
    /// Empty when the avatar's link can't be made, whether for want of a token or of a short link.
    Routine<std::string> CreateText();

private:
    void OnStart() override;
    Routine<> ChangeShareText();
    /// The text, for the share dialogue to keep: it remembers the avatar to which the text links. None when another
    /// avatar is selected by the time the text is made, as that text must not go out with the other avatar.
    Routine<std::optional<std::string>> CreateTextOfSelected();
    Routine<> ShareLink();
    /// A text links to the avatar that was selected when it was made: a photo of another avatar, which gets no text of
    /// its own, must not go out with it.
    void ForgetTextOfOtherAvatar(Ref<AvatarConfiguration> selected);

    Ref<Vorn::Recorder::RecEventsBase> _captureEvents;
    Ref<Vorn::Recorder::ShareEvents> _shareEvents;
    Ref<AvatarsServer> _server;
    Ref<UserConfiguration> _user;
    Ref<AvatarConfiguration> _avatarConf;
    Ref<AvatarConfigurationSelectEvent> _avatarEvent;  // optional

    /// A link that was asked for by itself couldn't be made, so there was nothing to share.
    EngineEvent<> onLinkFailed;

    Ref<AvatarDeepLinkEvent> _avatarDeepLink;
    Ref<DeepLinkHandler> _deepLinkHandler;
    /// The avatar of the text that was last passed on; empty when there is none.
    std::string _textAvatarId;
};

}  // namespace Mirrorling
