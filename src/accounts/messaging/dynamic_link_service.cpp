/*
 * Joins the app to the platform's dynamic-link client in both directions: received links pass
 * through `OnDynamicLink` to `OnDeepLinkReceived`, and the app's own links go out to be shortened.
 */
#include "accounts/messaging/dynamic_link_service.h"

#include "accounts/messaging/deep_link_settings.h"
#include "accounts/signin/cloud_services_manager.h"
#include "core/app_run.h"
#include "platform/links/dynamic_links.h"

namespace Messaging {

using namespace Mirrorling;

Routine<> DynamicLinkService::Initialize() {
    co_await CloudServices::CloudServicesManager::Init();
    DynamicLinks& client = Service<DynamicLinks>();
    // The listener is added before receiving starts, so a link that the client raises as soon as
    // it starts still finds it.
    client.onLinkReceived.Add(this, &DynamicLinkService::OnDynamicLink);
    client.StartReceiving();
}

Task<std::string> DynamicLinkService::CreateDynamicLink(std::string deepLink) const {
    return Service<DynamicLinks>().CreateShortLink({.link = std::move(deepLink),
                                                    .domainUriPrefix = DeepLinkSettings::FullUrl(),
                                                    .iosBundleId = DeepLinkSettings::IOSBundleId(),
                                                    .appStoreId = DeepLinkSettings::AppStoreId(),
                                                    .androidPackageName = DeepLinkSettings::AndroidBundleId()});
}

}  // namespace Messaging
