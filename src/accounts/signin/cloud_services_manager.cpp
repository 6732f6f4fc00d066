/*
 * Checks that an HTTP client is registered, and remembers only a success.
 */
#include "accounts/signin/cloud_services_manager.h"

#include "core/app_run.h"
#include "core/log.h"
#include "platform/http/http_client.h"

namespace CloudServices::CloudServicesManager {

using namespace Mirrorling;

Task<> Init() {
    struct Check {
        bool passed = false;
    };
    // A reference, so that the result assigned below outlasts the call; with a copy, each call
    // would check and log again.
    bool& passed = AppState<Check>().passed;
    if (passed) co_return;

    // All these services are plain HTTP clients here.
    passed = FindService<HttpClient>() != nullptr;
    if (passed) {
        Log::Message("All dependencies of the cloud services are resolved");
    } else {
        Log::Error("Cannot resolve the dependencies of the cloud services: there is no HTTP client");
    }
}

}  // namespace CloudServices::CloudServicesManager
