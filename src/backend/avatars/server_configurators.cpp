#include "backend/avatars/server_configurators.h"

#include "core/text.h"

namespace Vorn::AvatarsSDK::Configurations {

MIRRORLING_REGISTER(ServerConfigurator);
MIRRORLING_REGISTER(ServerQrConfigurator);

void ServerQrConfigurator::Describe(Type<ServerQrConfigurator>& type) {
    type.Extends<ServerConfigurator>().Method("ConfigFromQr", &ServerQrConfigurator::ConfigFromQr);
}

void ServerQrConfigurator::ConfigFromQr(std::string_view qrText) {
    const std::vector<std::string> pieces = Split(qrText, "-");
    if (pieces.size() > 1) RewriteConfiguration(Json::Write(Value::Map({{"vendor", pieces[1]}})));
}

}  // namespace Vorn::AvatarsSDK::Configurations
