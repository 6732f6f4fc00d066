#include "backend/assets/assets_server.h"

#include "backend/assets/assets_api_v2.h"
#include "backend/endpoint.h"
#include "framework/config/configurable_controller.h"

namespace Vorn::AssetsSDK {

class ServerConfigurator final : public ConfigurableController<AssetsServer> {};

MIRRORLING_REGISTER(AssetsServer);
MIRRORLING_REGISTER(ServerConfigurator);

void AssetsServer::Describe(Type<AssetsServer>& type) {
    using Self = AssetsServer;
    type.Field("appKey", &Self::appKey).Field("vendor", &Self::vendor);
    type.Field("modelType", &Self::modelType).Field("modelVersion", &Self::modelVersion);
    type.Field("visibility", &Self::visibility).Field("staging", &Self::staging);
}

std::string AssetsServer::Vendor() const {
    return vendor.empty() ? std::string(kOwnVendor) : vendor;
}

std::string AssetsServer::Url() const {
    return BackendUrl(staging);
}

std::string AssetsServer::Append() const {
    return VendorQuery(Vendor(), visibility);
}

std::string AssetsServer::Params() const {
    if (modelVersion == 0) return "{}";
    return Json::Write(Value::Map({{"model_type", modelType == ModelType::Animated ? "animated" : "static"},
                                   {"model_version", "0." + std::to_string(modelVersion)}}));
}

std::string AssetsServer::ToJson() const {
    return Json::WriteObject(*this);
}

IAssetsApi& AssetsServer::Assets() {
    if (!_assets) _assets = std::make_shared<AssetsApiV2>(this);
    return *_assets;
}

}  // namespace Vorn::AssetsSDK
