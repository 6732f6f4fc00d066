#include "framework/config/list_configurator.h"

namespace Tessaro::Patterns::DataAssets {

MIRRORLING_REGISTER(ListConfigurator);

void ListConfigurator::Describe(Type<ListConfigurator>& type) {
    type.Field("reader", &ListConfigurator::reader).Field("list", &ListConfigurator::list);
}

void ListConfigurator::OnStart() {
    for (const Ref<DataAsset>& asset : list) reader->ReadConfigFile(asset);
}

}  // namespace Tessaro::Patterns::DataAssets
