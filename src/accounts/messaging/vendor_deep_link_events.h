#pragma once

#include "engine/scene/scene_component.h"
#include "framework/events/channels.h"

namespace Mirrorling {

/// Switches to the vendor, and perhaps the edition, that a link names as "VENDOR" or "VENDOR-EDITION".
class VendorDeepLinkEvent final : public SceneComponent {
public:
    static void Describe(Type<VendorDeepLinkEvent>& type);

private:
    void OnStart() override;
    void OnDeepLink(const std::string& link);
    void ChangeVendor(const std::string& vendor);
    void ChangeVersion(const std::string& version);

    Ref<StringObjectEvent> vendorDeepLinkEvent, vendorChangedEvent, versionChangedEvent;
};

/// Splits a combined link into an avatar link and a vendor link.
class AvatarAndVendorDeepLinkEvent final : public SceneComponent {
public:
    static void Describe(Type<AvatarAndVendorDeepLinkEvent>& type);

private:
    void OnStart() override;
    void OnDeepLink(const std::string& link);

    Ref<StringObjectEvent> avatarVendorDeepLinkEvent, avatarDeepLinkEvent, vendorDeepLinkEvent;
};

}  // namespace Mirrorling
