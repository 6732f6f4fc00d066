#pragma once

#include "engine/scene/scene_component.h"
#include "framework/events/channels.h"

namespace Vorn::Customization {

/// Announces the stored vendor and edition when it is created, and stores every later change. It has to be created
/// before any component reads the vendor at its start.
class VendorContentController final : public SceneComponent {
public:
    static void Describe(Type<VendorContentController>& type);

    static std::string GetVendorFromPrefs();
    static std::string GetVersionFromPrefs();
    static void SaveInPrefs(const std::string& vendor);
    static void SaveVersionInPrefs(const std::string& version);

private:
    void OnCreate() override;

    Ref<StringObjectEvent> vendorChangedEvent;
    Ref<StringObjectEvent> versionChangedEvent;
};

}  // namespace Vorn::Customization
