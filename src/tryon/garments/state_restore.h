#pragma once

#include "tryon/garment_events.h"

namespace Vorn::VTO {

/// When the try-on opens with nothing selected, puts on the first garment created for each listed placement. It must
/// start before the factory does.
class InitialStateRestore final : public SceneComponent {
public:
    static void Describe(Type<InitialStateRestore>& type);

private:
    void OnStart() override { Begin(); }
    Routine<> Begin();
    void PropertiesCheck(GarmentRecord record);
    void Select(Ref<GltfCustomAsset> asset);

    // These four are parallel, and a placement leaves them all when it is done.
    std::vector<std::string> placement;
    std::vector<Ref<PropertiesChannel>> clothPropertiesSelect;
    std::vector<Ref<TransformChannel>> clothTransformSelect;
    std::vector<Ref<GltfChannel>> clothGltfSelect;
    Ref<ClothPropertiesCreatedEvent> clothPropertiesCreatedEvent;
    Ref<ClothGltfCreatedEvent> clothGltfCreatedEvent;

    GarmentRecord _props;
};

/// When the try-on opens again, loads and puts back on the garment that one placement last had. It must start before
/// the factory does.
class LastStateRestore final : public SceneComponent {
public:
    static void Describe(Type<LastStateRestore>& type);

private:
    void OnStart() override { Begin(); }
    Routine<> Begin();
    bool IsSelected(const Properties& record) const;
    void PropertiesCheck(GarmentRecord record);
    void Load(Ref<GltfCustomAsset> asset);
    void Select(Ref<Transform> garment);

    std::string placement;
    Ref<PropertiesChannel> clothPropertiesSelect;
    Ref<TransformChannel> clothTransformSelect;
    Ref<GltfChannel> clothGltfSelect;
    Ref<TransformChannel> clothTransformLoad;
    Ref<ClothPropertiesCreatedEvent> clothPropertiesCreatedEvent;
    Ref<ClothGltfCreatedEvent> clothGltfCreatedEvent;

    GarmentRecord _props;
    Ref<GltfCustomAsset> _asset;
};

}  // namespace Vorn::VTO
