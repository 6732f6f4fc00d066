#include "framework/config/configuration_reader.h"

#include "core/files.h"
#include "core/json.h"
#include "core/settings.h"

namespace Tessaro::Patterns::DataAssets {

MIRRORLING_REGISTER(StreamConfigurationReader);

Task<> StreamConfigurationReader::ReadConfigFile(Ref<DataAsset> configuration) {
    const std::optional<std::string> name = SafePathComponent(configuration->Name());
    if (!name) co_return;
    const std::string path = Folders::Current().streaming + '/' + *name;
    if (!FileExists(path)) co_return;
    Json::Overwrite(*configuration, ReadText(path));
    co_await NextFrame();
}

}  // namespace Tessaro::Patterns::DataAssets
