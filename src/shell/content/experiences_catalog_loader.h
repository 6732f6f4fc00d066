#pragma once

#include "engine/scene/engine_event.h"
#include "engine/scene/scene_component.h"
#include "experiences/catalog/backgrounds_settings.h"
#include "experiences/catalog/designers_list.h"
#include "framework/editions/vendor_content_settings_registry.h"
#include "framework/events/channels.h"

namespace RemoteContent {

using namespace Mirrorling;

/// At its start, gathers the experiences of all published designers and the built-in ones into a new registry, in the
/// order of the vendors' settings. A designer whose catalog is broken is left out.
class ExperiencesCatalogLoader final : public SceneComponent {
public:
    static void Describe(Type<ExperiencesCatalogLoader>& type);

private:
    using Registry = Vorn::Experiences::BackgroundSettingsRegistry;
    using Entries = std::vector<Ref<Vorn::Experiences::BackgroundsSettings>>;

    void OnStart() override { Load(); }
    Routine<> Load();
    Routine<Entries> LoadCatalogOf(std::string designer);
    /// Empty for a name that could lead elsewhere.
    std::optional<std::string> CatalogPathOf(const std::string& designer) const;
    Entries InVendorOrder(const Entries& entries) const;

    std::string localPath;
    bool useLocal = false;
    Ref<Vorn::Experiences::DesignersList> designersList;
    Ref<Registry> _vornBackgroundsRegistry;
    Ref<StringObjectEvent> vendorChangedEvent;
    Ref<Vorn::Customization::VendorContentSettingsRegistry> vendorContentSettings;
    std::string Platform, RegistryLabel;  // notes for whoever writes the content
    EngineEvent<Ref<Registry>> onLoaded;
    EngineEvent<> onFailed;  // in its place, when the list of designers is malformed
};

}  // namespace RemoteContent
