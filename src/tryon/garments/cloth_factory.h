#pragma once

#include "engine/scene/object_template.h"
#include "tryon/garment_events.h"

namespace Vorn::VTO {

/// Makes and announces one object per garment under its own: first the placeholders, then the catalogue.
class ClothFactory final : public SceneComponent {
public:
    static void Describe(Type<ClothFactory>& type);

private:
    class EmptyClothUrls;

    void OnStart() override { CreateCloth(); }
    Routine<> CreateCloth();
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
