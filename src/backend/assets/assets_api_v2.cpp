/*
 * Answers queries about garments and default avatars from two tables in memory, which are filled
 * from the backend when first needed. Each query that returns a listing first awaits
 * CheckStaticItems, CheckAvatarsIds or both, and gives nothing when a check fails. Before
 * fetching, both checks wait a while for the remote configuration, because file sets are built on
 * the base that `Cdn()` holds at that moment. Ids from replies have to pass CanNameFolder before
 * they enter a table.
 */
#include "backend/assets/assets_api_v2.h"

#include "backend/assets/assets_server.h"
#include "backend/assets/cdn_urls.h"
#include "backend/endpoint.h"
#include "core/app_run.h"
#include "core/clock.h"
#include "core/log.h"
#include "core/settings.h"
#include "framework/web/tes_json.h"
#include "platform/remote_config/remote_config.h"

namespace Vorn::AssetsSDK {
namespace {

// Each entry pairs an avatar's id with the ids of its garments, so this one reply does the work of
// GetAvatarList's request per avatar.
struct BackendCache {
    struct Cache {
        static void Describe(Type<Cache>& type) { type.Field("aid", &Cache::aid).Field("clothes", &Cache::clothes); }

        std::string aid;
        std::vector<std::string> clothes;
    };

    static void Describe(Type<BackendCache>& type) { type.Field("cache", &BackendCache::cache); }

    std::vector<Cache> cache;
};

struct FittedGarment {
    static void Describe(Type<FittedGarment>& type) { type.Field("id", &FittedGarment::id); }

    std::string id;
};

// Handed out by reference: the constructor and LoadCdn assign through it, and file sets made later
// get the new base.
std::string& Cdn() {
    struct CdnBase {
        std::string url;
    };
    return AppState<CdnBase>().url;
}

void RegisterItemOfAvatar(VornAvatar& vtoAvatar, const std::string& itemId, const std::string& avatarId) {
    // An id listed twice for one avatar leaves one entry, with the later file set in place of the
    // earlier.
    if (CanNameFolder(itemId)) vtoAvatar.Items[itemId] = std::make_shared<AvatarsItem>(Cdn(), itemId, avatarId);
}

/// Nothing for a failed request and for a reply that can't be read as the record: both are failures alike.
template <class Record>
std::optional<Record> ReadReply(const Reply& reply) {
    return reply ? TesJson::TryRead<Record>(*reply) : std::nullopt;
}

}  // namespace

AssetsApiV2::AssetsApiV2(AssetsServer* server) : _server(server) {
    // Set before the load starts, so that there is a base to fall back on and a remote one isn't
    // overwritten by it.
    Cdn() = "https://" + Settings::Current().Text("cdn.host");
    _cdnLoad = FollowCdn();
}

IAssetsApi::Listing<std::string> AssetsApiV2::GetDefaultAvatarsIds() {
    if (!co_await CheckAvatarsIds()) co_return std::nullopt;
    std::vector<std::string> ids;
    for (const auto& [id, avatar] : _avatars) ids.push_back(id);
    co_return ids;
}

IAssetsApi::Listing<ModelUrlsPtr> AssetsApiV2::GetDefaultAvatarsUrls(ModelFormat format) {
    if (!co_await CheckAvatarsIds()) co_return std::nullopt;
    // Has to come before the loop, which would otherwise collect null pointers for a format not
    // asked for until now.
    CreateAvatarsUrls(format);
    std::vector<ModelUrlsPtr> fileSets;
    for (auto& [id, avatar] : _avatars) fileSets.push_back(avatar.UrlsOf(format));
    co_return fileSets;
}

IAssetsApi::Listing<ModelUrlsPtr> AssetsApiV2::GetAvatarsItemsUrls(bool onlyWithProperties) {
    // The catalogue is fetched only when the filter needs it; without the flag, its failure can't
    // spoil the answer.
    if (onlyWithProperties && !co_await CheckStaticItems(0)) co_return std::nullopt;
    if (!co_await CheckAvatarsIds()) co_return std::nullopt;
    std::vector<ModelUrlsPtr> fileSets;
    for (const auto& [avatarId, avatar] : _avatars) {
        for (const auto& [garmentId, urls] : avatar.Items) {
            // A garment fitted to two avatars gives two file sets, one for each.
            if (!onlyWithProperties || _items.Contains(garmentId)) fileSets.push_back(urls);
        }
    }
    co_return fileSets;
}

IAssetsApi::Listing<std::string> AssetsApiV2::GetItemsIds(int amountOfDefaultItems) {
    if (!co_await CheckStaticItems(amountOfDefaultItems)) co_return std::nullopt;
    co_return ItemIds();
}

template <class T>
IAssetsApi::Listing<T> AssetsApiV2::GetOfAllItems(T StaticItem::* member) {
    if (!co_await CheckStaticItems(0)) co_return std::nullopt;
    std::vector<T> values;
    for (const auto& [id, item] : _items) {
        // Entries that callers added may lack this member, so the result can be shorter than the
        // list of ids.
        if (item && (*item).*member) values.push_back((*item).*member);
    }
    co_return values;
}

IAssetsApi::Listing<std::shared_ptr<Properties>> AssetsApiV2::GetItemsProperties() {
    return GetOfAllItems(&StaticItem::Properties);
}

IAssetsApi::Listing<ModelUrlsPtr> AssetsApiV2::GetItemsUrls() {
    return GetOfAllItems(&StaticItem::Urls);
}

Task<> AssetsApiV2::LoadCdn() {
    RemoteConfig& remote = Service<RemoteConfig>();
    co_await remote.FetchAndActivate(0);
    if (const std::string path = remote.GetString("cdn_path"); !path.empty()) Cdn() = path;
    Log::Message("cdn string = {}", Cdn());
}

Task<> AssetsApiV2::FollowCdn() {
    try {
        // An exception stops here, so the load counts as done and those waiting in CdnKnown go on
        // with the old base.
        co_await LoadCdn();
    } catch (const std::exception& error) {
        Log::Error("The CDN stays at {}: {}", Cdn(), error.what());
    }
}

Task<> AssetsApiV2::CdnKnown() const {
    // The limit runs from each call: one made at clock 100 stops waiting at 105, or sooner if the
    // load ends. Either way the caller goes on, and isn't told which it was.
    const double until = Clock::Now() + kCdnPatienceSeconds;
    const Task<> load = _cdnLoad;
    co_await WaitWhile([load, until] { return !load.IsDone() && Clock::Now() < until; });
}

std::vector<std::string> AssetsApiV2::ItemIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, item] : _items) {
        // Callers can reach the table through Items(), so a null entry is possible; it doesn't
        // count as a garment.
        if (item) ids.push_back(id);
    }
    return ids;
}

Task<bool> AssetsApiV2::CheckStaticItems(int amountOfDefaultItems) {
    // With 2 entries of the caller's own, a table of 2 is fetched for (2 > 2 fails), and a table
    // of 3 is taken as already loaded. With 0, a single entry of whatever origin is enough.
    if (std::ssize(ItemIds()) > amountOfDefaultItems) co_return true;
    co_await CdnKnown();
    const Reply reply = co_await Endpoint(_server->Url(), "/v2/assets/clothes/list")
                            .WithQuery("download=false&" + _server->Append())
                            .PostJson(_server->Params());
    // Only a list is a catalogue, an empty one too; any other reply fails as a refused request does.
    std::optional<JsonArray<Properties>> catalogue = ReadReply<JsonArray<Properties>>(reply);
    if (!catalogue) co_return false;

    for (Properties& garment : catalogue->list) {
        if (!CanNameFolder(garment.id)) continue;
        std::shared_ptr<StaticItem>& item = _items[garment.id];
        // An entry already there is kept and only its contents are replaced, so whoever holds the
        // pointer sees the new data.
        if (!item) item = std::make_shared<StaticItem>();
        item->Urls = std::make_shared<StaticItemUrls>(Cdn(), garment.id);
        // Comes last, because the move empties the garment whose id the lines above still use.
        item->Properties = std::make_shared<Properties>(std::move(garment));
    }
    // Counts the caller's own entries too: an empty catalogue still succeeds when the table holds
    // some.
    co_return !ItemIds().empty();
}

Task<bool> AssetsApiV2::CheckAvatarsIds() {
    // Emptiness is tested anew after every wait, since the step before, or another call in the
    // meantime, may have filled the table. The cache goes first, and the list with its many
    // requests is the last resort.
    if (_avatars.empty()) co_await CdnKnown();
    if (_avatars.empty()) co_await GetBackendIdCache();
    if (_avatars.empty()) co_await GetAvatarList();
    co_return !_avatars.empty();
}

Task<> AssetsApiV2::GetBackendIdCache() {
    const Endpoint endpoint(_server->Url(), "/v2/assets/avatars/cache/get");
    const Reply reply = co_await endpoint.WithQuery("reset=true&" + _server->Append()).Post();
    const std::optional<BackendCache> cached = ReadReply<BackendCache>(reply);
    // The failure isn't reported: the table stays empty, which sends CheckAvatarsIds on to the
    // list.
    if (!cached) co_return;
    for (const BackendCache::Cache& entry : cached->cache) AddAvatar(entry.aid, entry.clothes);
}

Task<> AssetsApiV2::GetAvatarList() {
    const Reply reply =
        co_await Endpoint(_server->Url(), "/v2/assets/avatars/list").WithQuery(_server->Append()).Post();
    const std::optional<JsonArray<std::string>> avatarIds = ReadReply<JsonArray<std::string>>(reply);
    if (!avatarIds) co_return;
    for (const std::string& avatarId : avatarIds->list) {
        // Asked one after another, so 3 avatars cost 4 requests, counting the list itself.
        const Reply fitted = co_await Endpoint(_server->Url(), "/v2/assets/avatars/clothes/list/", avatarId)
                                 .WithQuery("download=false&" + _server->Append())
                                 .Post();
        // An avatar whose garments can't be had is listed without any.
        std::vector<std::string> garmentIds;
        // `value_or` returns by value, and the loop keeps that temporary alive through its member;
        // a reference to a temporary's inside would dangle here.
        for (const FittedGarment& garment :
             ReadReply<JsonArray<FittedGarment>>(fitted).value_or(JsonArray<FittedGarment>()).list) {
            garmentIds.push_back(garment.id);
        }
        AddAvatar(avatarId, garmentIds);
    }
}

void AssetsApiV2::AddAvatar(const std::string& avatarId, const std::vector<std::string>& garmentIds) {
    // Tested before the duplicate check, so an unusable id is passed over silently and never
    // throws.
    if (!CanNameFolder(avatarId)) return;
    if (_avatars.Contains(avatarId)) throw std::runtime_error("The default avatar " + avatarId + " is listed already");
    VornAvatar& avatar = _avatars[avatarId];
    for (const std::string& garmentId : garmentIds) RegisterItemOfAvatar(avatar, garmentId, avatarId);
}

void AssetsApiV2::CreateAvatarsUrls(ModelFormat format) {
    for (auto& [id, avatar] : _avatars) {
        // Only empty slots are filled, so file sets already handed out stay the same objects on
        // later calls.
        if (ModelUrlsPtr& urls = avatar.UrlsOf(format); !urls) urls = std::make_shared<AvatarUrls>(Cdn(), id);
    }
}

}  // namespace Vorn::AssetsSDK
