#pragma once

#include "engine/scene/engine_event.h"
#include "engine/ui/scroll_list.h"
#include "experiences/catalog/backgrounds_settings.h"
#include "framework/editions/vendor_content_settings_registry.h"
#include "framework/events/channels.h"

namespace Vorn::Experiences {

/// The carousel of experiences. The one that comes to rest in the centre is opened, and its outfit is put on.
class BackgroundsScrollerController final : public SceneComponent, public ScrollListSource {
public:
    using BackgroundEvent = EngineEvent<std::string>;

    static void Describe(Type<BackgroundsScrollerController>& type);

    /// Shows the registry, from which it removes what the vendor doesn't offer.
    void Run(Ref<BackgroundSettingsRegistry> registry);
    /// Selects the first experience as soon as there is a registry.
    void Reset() { ResetWithWait(); }
    Routine<> ResetWithWait();
    void ResetIfNotSelected();
    /// Removes what the vendor doesn't offer, for good.
    void FilterData(const std::optional<std::string>& vendor);
    void SnapToButton(int dataIndex);

    int GetNumberOfCells() override { return static_cast<int>(_data->Entries().size()); }
    float GetCellViewSize(int dataIndex) override;
    ScrollCell& GetCellView(ScrollList& list, int dataIndex) override;

private:
    void OnVendorChanged();
    void OnSelectBackground(int dataIndex);
    void OnCellVisibilityChanged(ScrollCell* cell);
    void PutOnOutfit(const BackgroundsSettings& experience);

    Ref<StringObjectEvent> vendorChangedEvent;
    Ref<StringTwoStateEvent> vendorContentCheckEvent;  // without it nothing is filtered
    Ref<Customization::VendorContentSettingsRegistry> vendorContentSettings;
    Ref<ScrollList> scroller;
    Ref<ObjectTemplate> cellViewTemplate;
    Ref<PressScrollButtonEvent> pressed;
    Ref<StringObjectEvent> selectGarmentAll, selectGarmentTorso, selectGarmentLegs;
    BackgroundEvent onSelectBackground;

    Ref<BackgroundSettingsRegistry> _data;
    int _currentCell = 0;
    Ref<BackgroundsSettings> _selected;
};

}  // namespace Vorn::Experiences
