#pragma once

#include "engine/scene/engine_event.h"
#include "engine/scene/object_template.h"
#include "tryon/garment_events.h"

namespace Vorn::VTO {

/// Makes and announces one object per garment under its own: first the placeholders, then the catalogue.
class ClothFactory final : public SceneComponent {
public:
    static void Describe(Type<ClothFactory>& type);

    /// When the catalogue couldn't be had, asks for it again and makes its garments. Bound to the try-on's opening.
    void ReadAgain();

private:
    class EmptyClothUrls;

    void OnStart() override { CreateCloth(); }
    Routine<> CreateCloth();
    /// Makes the garments of the catalogue, which is read unless the item table holds it, and raises the finished
    /// channel, also when the catalogue can't be had.
    Routine<> CreateCatalogueGarments();
    void CreatePlaceholder(std::size_t placement, std::string_view type, const std::string& id);
    void CreateGarment(const AssetsSDK::ModelUrlsPtr& urls, const GarmentRecord& properties, const std::string& id);
    Ref<SceneObject> InstantiateBuiltIn(const ObjectTemplate& stored) const;
    Ref<ClothGltfImport> ImporterFor(const std::string& url) const;

    Ref<AssetsServer> server;
    std::string shaderName = "Vorn/ClothDt";
    std::vector<bool> createEmpty{true, true, true};  // these two by placement
    std::vector<Ref<ObjectTemplate>> defaultTemplates{nullptr, nullptr, nullptr};
    Ref<ClothPropertiesCreatedEvent> clothPropertiesCreatedEvent;
    Ref<ClothTransformCreatedEvent> clothTransformCreatedEvent;
    Ref<ClothGltfCreatedEvent> clothGltfCreatedEvent;
    Ref<FactoryFinishedEvent> factoryFinishedEvent;
    /// The catalogue couldn't be had, for want of a network or of a reply that can be read: only the placeholders are
    /// there.
    EngineEvent<> onCatalogueFailed;

    bool _reading = false;
    bool _catalogueFailed = false;
};

/// Reads the garment catalogue ahead of the factory.
class InitVto final : public SceneComponent {
public:
    static void Describe(Type<InitVto>& type);

    void InitServer() { server->Assets().GetItemsIds(0); }

private:
    Ref<AssetsServer> server;
};

}  // namespace Vorn::VTO
