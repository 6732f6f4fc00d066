#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/object.h"
#include "core/task.h"

namespace Vorn::Customization {

/// One vendor's switch for one item of content.
struct VendorContentSettings {
    static void Describe(Type<VendorContentSettings>& type);

    std::string vendorId;
    bool isActive = false;
    bool horizontal = false;  ///< An experience that is shown in landscape.
};

struct ContentSettings {
    static void Describe(Type<ContentSettings>& type);

    /// The entry of the vendor in this edition, else of the vendor, else of the default vendor in this edition. An
    /// absent vendor is the default one.
    std::optional<VendorContentSettings> GetContent(const std::optional<std::string>& vendor) const;

    std::string id;
    std::vector<VendorContentSettings> vendors;
};

/// Says which vendors see a UI element, run an action or get an experience. Look-ups wait until it has been read.
class VendorContentSettingsRegistry final : public DataAsset {
public:
    using Answer = Task<std::optional<VendorContentSettings>>;

    static void Describe(Type<VendorContentSettingsRegistry>& type);

    Answer GetUISettings(std::optional<std::string> vendor, std::string contentId);
    Answer GetActionSettings(std::optional<std::string> vendor, std::string contentId);
    Answer GetExperienceSettings(std::optional<std::string> vendor, std::string contentId);

    /// In the order in which experiences are shown.
    const std::vector<ContentSettings>& Experiences() const { return experiences; }

    bool Refreshed() const { return _refreshed; }
    void MarkRefreshed() { _refreshed = true; }

private:
    Answer Find(const std::vector<ContentSettings>* list, std::optional<std::string> vendor, std::string contentId);

    std::vector<ContentSettings> UI;
    std::vector<ContentSettings> actions;
    std::vector<ContentSettings> experiences;
    bool _refreshed = false;
};

}  // namespace Vorn::Customization
