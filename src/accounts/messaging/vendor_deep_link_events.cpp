/*
 * Acts on vendor links and combined links that arrive as text on event channels. The combined
 * handler raises two simpler links, one for the avatar and one for the vendor; the vendor handler
 * turns the "id" of its link into vendor and version changes. When both components are given the
 * same vendor channel, the second carries on where the first ends.
 */
#include "accounts/messaging/vendor_deep_link_events.h"

#include "accounts/messaging/link_data.h"
#include "core/log.h"
#include "core/text.h"
#include "framework/editions/vendor_content_controller.h"

namespace Mirrorling {

using Messaging::LinkData;
using Vorn::Customization::VendorContentController;

MIRRORLING_REGISTER(VendorDeepLinkEvent);
MIRRORLING_REGISTER(AvatarAndVendorDeepLinkEvent);

void VendorDeepLinkEvent::Describe(Type<VendorDeepLinkEvent>& type) {
    using Self = VendorDeepLinkEvent;
    type.Field("vendorDeepLinkEvent", &Self::vendorDeepLinkEvent);
    type.Field("vendorChangedEvent", &Self::vendorChangedEvent);
    type.Field("versionChangedEvent", &Self::versionChangedEvent);
}

void VendorDeepLinkEvent::OnStart() {
    if (!vendorDeepLinkEvent) return Log::Error("There is no attached Events. Please check VendorDeepLinkEvent");
    vendorDeepLinkEvent->OnEvent.Add(this, &VendorDeepLinkEvent::OnDeepLink);
}

void VendorDeepLinkEvent::OnDeepLink(const std::string& link) {
    // A link that can't be parsed becomes an empty `LinkData`, so it ends in the same error as a
    // link without "id".
    const std::string id = LinkData::FromLink(link).value_or(LinkData()).Get("id");
    const std::vector<std::string> pieces = Split(id, "-");
    // `front()` needs at least one piece, so this relies on `Split` giving one even for an empty
    // text.
    if (pieces.front().empty()) return Log::Error("OnDeepLink Vendor: check if 'id' exists");

    Log::Message("Apply vendor {}", id);
    ChangeVendor(pieces.front());
    // "ACME-2" changes the vendor to "ACME" and the version to "2". "ACME" and "A-B-C" give one
    // and three pieces, so they change only the vendor.
    if (pieces.size() == 2 && !pieces.back().empty()) ChangeVersion(pieces.back());
}

void VendorDeepLinkEvent::ChangeVendor(const std::string& vendor) {
    // Returns from this step alone: a link to the current vendor can still change the version.
    if (vendor == VendorContentController::GetVendorFromPrefs()) return;
    vendorChangedEvent->Invoke(vendor);
    Log::Message("Vendor: {}", vendor);
}

void VendorDeepLinkEvent::ChangeVersion(const std::string& version) {
    if (version == VendorContentController::GetVersionFromPrefs()) return;
    versionChangedEvent->Invoke(version);
    Log::Message("Version: {}", version);
}

void AvatarAndVendorDeepLinkEvent::Describe(Type<AvatarAndVendorDeepLinkEvent>& type) {
    using Self = AvatarAndVendorDeepLinkEvent;
    type.Field("avatarVendorDeepLinkEvent", &Self::avatarVendorDeepLinkEvent);
    type.Field("avatarDeepLinkEvent", &Self::avatarDeepLinkEvent);
    type.Field("vendorDeepLinkEvent", &Self::vendorDeepLinkEvent);
}

void AvatarAndVendorDeepLinkEvent::OnStart() {
    if (!avatarVendorDeepLinkEvent) {
        return Log::Error("There is no attached Events. Please check AvatarAndVendorDeepLinkEvent");
    }
    avatarVendorDeepLinkEvent->OnEvent.Add(this, &AvatarAndVendorDeepLinkEvent::OnDeepLink);
}

void AvatarAndVendorDeepLinkEvent::OnDeepLink(const std::string& link) {
    const LinkData data = LinkData::FromLink(link).value_or(LinkData());
    const std::string vendorId = data.Get("vendor_id");
    const std::string avatarId = data.Get("avatar_id");
    const std::string token = data.Get("token");
    // Checked before anything is raised, so an incomplete link doesn't lead to one half being
    // applied.
    if (vendorId.empty() || avatarId.empty() || token.empty()) {
        return Log::Error("OnDeepLink AvatarAndVendor: check if 'vendor_id', 'avatar_id' and 'token' exists");
    }
    // Both halves are written as full links, so that listeners can parse them like received ones.
    // With vendor_id=ACME-2, avatar_id=7 and token=t, the first ends in
    // "/deeplink/avatar?avatar_id=7&token=t" and the second in "/deeplink/vendor?id=ACME-2".
    avatarDeepLinkEvent->Invoke(LinkData::OfAvatar(avatarId, token).ToLink());
    vendorDeepLinkEvent->Invoke(LinkData{LinkData::LinkType::Vendor, {{"id", vendorId}}}.ToLink());
}

}  // namespace Mirrorling
