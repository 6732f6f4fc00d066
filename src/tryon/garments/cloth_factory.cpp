/*
 * Turns records into garment objects in the scene and announces each on three channels.
 * Placeholders come first: an empty one and a built-in one for each placement that asks for it,
 * both entered in the server's item table. Then the catalogue is read, and the entries of that
 * table which are not placeholders become garments by the same path. A failed read still reports
 * the factory as finished, and can be repeated without making the placeholders again.
 */
#include "tryon/garments/cloth_factory.h"

#include "core/log.h"
#include "engine/render/renderer.h"
#include "tryon/garments/catalogue.h"
#include "tryon/garments/garment_asset.h"
#include "ui/animation/tes_animator.h"

/// Flags are packed in a vector, so they can't be read in place.
template <>
struct Mirrorling::Coding<std::vector<bool>> {
    static void Read(std::vector<bool>& target, const Value& value, Reader&) {
        // Makes a second read replace the flags instead of adding to them.
        target.clear();
        for (const Value& item : value.AsList()) target.push_back(item.AsBool());
    }
};

namespace Vorn::VTO {
namespace {

using AssetsSDK::Placement;
using AssetsSDK::StaticItem;

// An item that is null or has no record is not a placeholder; it goes on to CreateGarment, which
// logs and skips it.
bool IsPlaceholder(const std::shared_ptr<StaticItem>& item) {
    return item && item->Properties &&
           (item->Properties->type == kEmptyType || item->Properties->type == kEmbeddedType);
}

}  // namespace

MIRRORLING_REGISTER(ClothFactory);
MIRRORLING_REGISTER(InitVto);

/// The files of a placeholder: none.
class ClothFactory::EmptyClothUrls final : public FileSet {
public:
    EmptyClothUrls() : FileSet("", "") {}

    // These filters throw, so callers have to leave placeholders out before they ask for files by
    // kind.
    std::vector<std::string> GetFromExtensionUrls(std::string_view) const override { NotImplemented(); }
    std::vector<std::string> GetTextureUrls() const override { NotImplemented(); }
    std::vector<std::string> GetModelUrls() const override { NotImplemented(); }

private:
    [[noreturn]] static void NotImplemented() {
        throw std::logic_error("Filtering a placeholder's files is not implemented");
    }
};

void ClothFactory::Describe(Type<ClothFactory>& type) {
    type.Field("server", &ClothFactory::server).Field("shaderName", &ClothFactory::shaderName);
    type.Field("createEmpty", &ClothFactory::createEmpty).Field("defaultTemplates", &ClothFactory::defaultTemplates);
    type.Field("clothPropertiesCreatedEvent", &ClothFactory::clothPropertiesCreatedEvent);
    type.Field("clothTransformCreatedEvent", &ClothFactory::clothTransformCreatedEvent);
    type.Field("clothGltfCreatedEvent", &ClothFactory::clothGltfCreatedEvent);
    type.Field("factoryFinishedEvent", &ClothFactory::factoryFinishedEvent);
    type.Field("onCatalogueFailed", &ClothFactory::onCatalogueFailed).Method("ReadAgain", &ClothFactory::ReadAgain);
}

void ClothFactory::ReadAgain() {
    // Refused while a read is running and after one that succeeded, as either would lead to
    // garments made twice.
    if (_catalogueFailed && !_reading) CreateCatalogueGarments();
}

Routine<> ClothFactory::CreateCloth() {
    // Nothing is announced in the frame of the call, which leaves other components time to
    // subscribe.
    co_await NextFrame();
    for (std::size_t placement = 0; placement < createEmpty.size(); ++placement) {
        // The position in the list is the placement: flags {false, true} make one placeholder, for
        // the torso, with id "1".
        if (createEmpty[placement]) CreatePlaceholder(placement, kEmptyType, std::to_string(placement));
    }
    for (std::size_t placement = 0; placement < defaultTemplates.size(); ++placement) {
        // Checks the template here, so that CreateGarment can dereference it for the built-in
        // type.
        if (defaultTemplates[placement]) CreatePlaceholder(placement, kEmbeddedType, EmbeddedId(placement));
    }
    co_await CreateCatalogueGarments();
}

Routine<> ClothFactory::CreateCatalogueGarments() {
    // Set before the first wait, so that a second request in the meantime is turned away.
    _reading = true;
    auto& items = server->Assets().Items();
    // Counted before the read, while the catalogue's entries are not yet in the table.
    const auto placeholders =
        std::ranges::count_if(items, [](const auto& entry) { return IsPlaceholder(entry.second); });
    std::optional<std::vector<std::string>> ids;
    try {
        ids = co_await server->Assets().GetItemsIds(static_cast<int>(placeholders));
    } catch (const std::exception& error) {
        Log::Error("The garment catalogue can't be read: {}", error.what());
    }
    // Reached after success and failure alike, because the error is caught above. Otherwise one
    // failure would block every later try.
    _reading = false;
    _catalogueFailed = !ids;

    // After a failure the table holds no catalogue garment, so none is made twice.
    for (const auto& [id, item] : OrderedMap(items)) {
        if (!IsPlaceholder(item)) CreateGarment(item ? item->Urls : nullptr, item ? item->Properties : nullptr, id);
    }
    // Counts the whole table, including entries that were skipped for a missing record or a bad
    // placement.
    factoryFinishedEvent->Invoke(static_cast<int>(items.size()));
    // Comes last, with the reading flag already cleared, so a listener may ask for a new read at
    // once.
    if (_catalogueFailed) onCatalogueFailed();
}

void ClothFactory::CreatePlaceholder(std::size_t placement, std::string_view type, const std::string& id) {
    const auto record = std::make_shared<Properties>(Properties{
        .id = id,
        .size = "0",
        .layer = placement == static_cast<std::size_t>(Placement::torso) ? 1 : 0,
        .placement = std::string(PlacementName(placement)),
        .type = std::string(type),
        .model = id,
    });
    const auto urls = std::make_shared<EmptyClothUrls>();
    // Entered under its id, which differs between the two kinds ("1" and "default_1"), so both can
    // stand for one placement.
    server->Assets().Items()[id] = std::make_shared<StaticItem>(StaticItem{record, urls});
    CreateGarment(urls, record, id);
}

void ClothFactory::CreateGarment(const AssetsSDK::ModelUrlsPtr& urls, const GarmentRecord& properties,
                                 const std::string& id) {
    // A bad entry is logged and left out, and the caller's loop goes on with the next one.
    if (!urls || !properties) return Log::Error("Can't get loader for {} garment", id);
    const std::optional<Placement> placement = ParsePlacement(properties->placement);
    if (!placement) return Log::Error("Can't parse {} placement, garment will not be created", properties->placement);

    // The built-in type comes only from CreatePlaceholder, since catalogue entries of that type
    // are filtered out before. Its placement name parses back to the index whose template was
    // checked.
    const Ref<SceneObject> garment =
        properties->type == kEmbeddedType
            ? InstantiateBuiltIn(*defaultTemplates.at(static_cast<std::size_t>(*placement)))
            : SceneObject::Create(id, &GetTransform());
    garment->AddComponent<TesAnimator>();
    // A template may already carry the component, and then that one is used.
    const Ref<GltfCustomAsset> asset = garment->GetOrAddComponent<GltfCustomAsset>();
    asset->SetImporter(ImporterFor(urls->GetMainUrl()));

    // Record, transform and asset go out in this order with no wait between them, so listeners can
    // match the three as one garment.
    clothPropertiesCreatedEvent->Invoke(properties);
    clothTransformCreatedEvent->Invoke(&garment->GetTransform());
    clothGltfCreatedEvent->Invoke(asset);
}

Ref<SceneObject> ClothFactory::InstantiateBuiltIn(const ObjectTemplate& stored) const {
    const Ref<SceneObject> garment = Instantiate(stored, &GetTransform());
    // A model of the content would otherwise wait until the garment first shows.
    for (const Ref<GltfAsset>& model : garment->GetComponentsInChildren<GltfAsset>()) {
        // Skips models that have no importer or already show a scene.
        if (model->GetImporter() && !model->CurrentScene()) model->InstantiateMainScene();
    }
    for (const Ref<Renderer>& renderer : garment->GetComponentsInChildren<Renderer>()) {
        // Changes the shared material, so other renderers that use it get the shader too.
        if (Material* material = renderer->SharedMaterial()) material->SetShader(Shader::Find(shaderName));
    }
    return garment;
}

Ref<ClothGltfImport> ClothFactory::ImporterFor(const std::string& url) const {
    // Reuses the importer announced earlier for this URL. A new one enters the cache only when its
    // garment is announced at the end of CreateGarment.
    if (Ref<ClothGltfImport> cached = ClothGltfCreatedEvent::GetFromCache(url)) return cached;
    return Create<ClothGltfImport>(url, std::make_shared<CustomDownloadProvider>(),
                                   std::make_unique<ClothMaterialGenerator>(shaderName));
}

void InitVto::Describe(Type<InitVto>& type) {
    type.Field("server", &InitVto::server).Method("InitServer", &InitVto::InitServer);
}

}  // namespace Vorn::VTO
