#pragma once

#include "backend/assets/assets_api.h"

namespace Vorn::AssetsSDK {

class AssetsServer;

/// The client of "/v2/assets/". Its requests carry no bearer.
class AssetsApiV2 final : public IAssetsApi, public std::enable_shared_from_this<AssetsApiV2> {
public:
    /// Sets the base of all clients' file URLs back to the configured one, and starts taking it from the remote
    /// configuration.
    explicit AssetsApiV2(AssetsServer* server);

    OrderedMap<std::string, VornAvatar>& Avatars() override { return _avatars; }
    Listing<std::string> GetDefaultAvatarsIds() override;
    Listing<ModelUrlsPtr> GetDefaultAvatarsUrls(ModelFormat format) override;
    Listing<ModelUrlsPtr> GetAvatarsItemsUrls(bool onlyWithProperties) override;

    OrderedMap<std::string, std::shared_ptr<StaticItem>>& Items() override { return _items; }
    Listing<std::string> GetItemsIds(int amountOfDefaultItems) override;
    Listing<std::shared_ptr<Properties>> GetItemsProperties() override;
    Listing<ModelUrlsPtr> GetItemsUrls() override;

    /// Takes the base of file URLs from the remote configuration. File sets made before keep theirs.
    static Task<> LoadCdn();

private:
    /// How long file sets wait for the remote configuration before they are made on the base that is known.
    static constexpr double kCdnPatienceSeconds = 5;

    /// Logs a failure, and leaves the base as it was.
    static Task<> FollowCdn();
    Task<> CdnKnown() const;
    std::vector<std::string> ItemIds() const;
    template <class T>
    Listing<T> GetOfAllItems(T StaticItem::* member);
    Task<bool> CheckStaticItems(int amountOfDefaultItems);

    Task<bool> CheckAvatarsIds();
    Task<> GetBackendIdCache();
    Task<> GetAvatarList();
    /// Throws for an avatar that is already there.
    void AddAvatar(const std::string& avatarId, const std::vector<std::string>& garmentIds);
    void CreateAvatarsUrls(ModelFormat format);

    OrderedMap<std::string, std::shared_ptr<StaticItem>> _items;
    OrderedMap<std::string, VornAvatar> _avatars;
    WeakRef<AssetsServer> _server;
    Task<> _cdnLoad;
};

}  // namespace Vorn::AssetsSDK
