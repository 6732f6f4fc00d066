#pragma once

#include "backend/assets/asset_records.h"
#include "core/task.h"

namespace Vorn::AssetsSDK {

/// The garment catalogue and the catalogue's own avatars, kept in memory once fetched. A failed request, a reply that
/// can't be read (a page, an empty body, `null`, `{}` where a list is due), or nothing to list, gives nothing.
class IAssetsApi {
public:
    template <class T>
    using Listing = Task<std::optional<std::vector<T>>>;

    virtual ~IAssetsApi() = default;

    virtual OrderedMap<std::string, VornAvatar>& Avatars() = 0;
    virtual Listing<std::string> GetDefaultAvatarsIds() = 0;
    virtual Listing<ModelUrlsPtr> GetDefaultAvatarsUrls(ModelFormat format) = 0;
    /// The garments fitted to those avatars; with the flag set, only those that are in the catalogue.
    virtual Listing<ModelUrlsPtr> GetAvatarsItemsUrls(bool onlyWithProperties) = 0;

    /// The garments by id. Callers may add entries of their own.
    virtual OrderedMap<std::string, std::shared_ptr<StaticItem>>& Items() = 0;
    /// Fetches the catalogue unless the table holds more than the caller's own `amountOfDefaultItems` entries.
    virtual Listing<std::string> GetItemsIds(int amountOfDefaultItems) = 0;
    virtual Listing<std::shared_ptr<Properties>> GetItemsProperties() = 0;
    virtual Listing<ModelUrlsPtr> GetItemsUrls() = 0;
};

}  // namespace Vorn::AssetsSDK
