#pragma once

#include <string>
#include <vector>

#include "core/object.h"
#include "core/task.h"

namespace Vorn::Experiences {

/// Where the designers' catalogs are.
namespace BuildExperienceSettings {

/// The content server's host.
std::string EnvironmentVariable();
/// Without a trailing slash.
std::string RemotePath();
inline constexpr std::string_view ContentBundleVersion = "0.0.3";

}  // namespace BuildExperienceSettings

struct Designer {
    static void Describe(Type<Designer>& type);

    std::string name;  ///< Comes from the server: not to be trusted as part of a path.
    bool uploaded = false;
};

/// The designers who have a catalog of experiences, as "designers.json" on the content server lists them.
class DesignersList final : public DataAsset {
public:
    static void Describe(Type<DesignersList>& type);

    /// Refreshes the list first. Fails for a malformed file.
    Task<std::vector<std::string>> GetDesignersNames(bool uploadedOnly);
    std::vector<std::string> DesignersNames(bool uploadedOnly) const;
    /// A file that can't be had is logged, and leaves the list as it was.
    Task<> GetFromServer();

private:
    std::vector<Designer> designers;
    bool local = false;
};

}  // namespace Vorn::Experiences
