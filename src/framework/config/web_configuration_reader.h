#pragma once

#include "framework/config/configuration_reader.h"

namespace Tessaro::Patterns::DataAssets {

/// Reads "NAME.json" from a host. When the file can't be had, the asset silently keeps its values.
class WebConfigurationReader final : public ConfigurationReader {
public:
    static void Describe(Type<WebConfigurationReader>& type);

    /// `host` may lack its scheme, and may hold placeholders such as "{PreBuildSettings.CDNDomainName}" that name a
    /// `StaticText`. Throws for a placeholder without a dot.
    static std::string GetUrl(std::string_view host, std::string_view fileName);

    Task<> ReadConfigFile(Ref<DataAsset> configuration) override;

private:
    std::string urlToHost;
};

}  // namespace Tessaro::Patterns::DataAssets
