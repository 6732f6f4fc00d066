#pragma once

#include "accounts/messaging/dynamic_link_service.h"
#include "engine/scene/scene_component.h"
#include "framework/events/channels.h"

namespace Mirrorling {

/// Raises each received link on the channel of its kind, and shortens links on request.
class DeepLinkHandler final : public SceneComponent {
public:
    static void Describe(Type<DeepLinkHandler>& type);

    /// Fails when the short link can't be made.
    Task<std::string> DynamicLinkCreate(std::string deepLink);

private:
    void OnStart() override;
    Routine<> Connect();
    void OnDeepLink(const std::string& link);
    Routine<> OnDynamicLinkCreate(std::string deepLink);

    /// A primary is answered to those who listened to the secondary when it was raised, with "" when the short link
    /// can't be made.
    Ref<StringTwoStateEvent> dynamicLinkCreateEvent;
    Ref<StringObjectEvent> avatarDeepLinkEvent, vendorDeepLinkEvent, avatarVendorDeepLinkEvent;

    Messaging::DynamicLinkService _service;
};

}  // namespace Mirrorling
