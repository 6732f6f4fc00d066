/*
 * Downloads the designers' list from the content server into this asset and gives out names from
 * it. GetDesignersNames awaits the download and then reads the same list that DesignersNames reads
 * without one.
 */
#include "experiences/catalog/designers_list.h"

#include "core/json.h"
#include "core/log.h"
#include "framework/config/pre_build_settings.h"
#include "framework/web/requests.h"

namespace Vorn::Experiences {

MIRRORLING_REGISTER(DesignersList);

std::string BuildExperienceSettings::EnvironmentVariable() {
    return PreBuildSettings::CDNDomainName();
}

std::string BuildExperienceSettings::RemotePath() {
    return "https://" + EnvironmentVariable();
}

void Designer::Describe(Type<Designer>& type) {
    type.Field("name", &Designer::name).Field("uploaded", &Designer::uploaded);
}

void DesignersList::Describe(Type<DesignersList>& type) {
    type.Field("designers", &DesignersList::designers).Field("local", &DesignersList::local);
}

Task<std::vector<std::string>> DesignersList::GetDesignersNames(bool uploadedOnly) {
    co_await GetFromServer();
    // A failed download doesn't stop this: the names then come from the list as it was before.
    co_return DesignersNames(uploadedOnly);
}

std::vector<std::string> DesignersList::DesignersNames(bool uploadedOnly) const {
    std::vector<std::string> names;
    for (const Designer& designer : designers) {
        // With uploadedOnly false everyone is kept; otherwise a designer marked false is left out.
        if (designer.uploaded || !uploadedOnly) names.push_back(designer.name);
    }
    return names;
}

Task<> DesignersList::GetFromServer() {
    const std::string server = BuildExperienceSettings::RemotePath();
    const WebRequest request = co_await Requests::Get(server + "/designers.json");
    if (Requests::Success(request)) {
        // Writes into this very object, so the names in the file have to match the described
        // fields.
        Json::Overwrite(*this, request.Text());
    } else {
        Log::Error("Can't get designers.json from {}", server);
    }
}

}  // namespace Vorn::Experiences
