#include "backend/avatars/user_avatar_api_v2.h"

#include <fmt/core.h>

#include "backend/avatars/avatars_server.h"
#include "core/clock.h"
#include "core/text.h"
#include "framework/web/tes_json.h"

namespace Vorn::AvatarsSDK {
namespace {

constexpr std::string_view kPreviewQuery = "fmt=vto";
constexpr int kNotFound = 404;

struct Link {
    static void Describe(Type<Link>& type) { type.Field("url", &Link::url); }

    std::string url;
};

using PreviewLinkUrl = Link;

struct AvatarsRequestBody {
    static void Describe(Type<AvatarsRequestBody>& type) {
        type.Field("avatars_ids", &AvatarsRequestBody::avatars_ids);
    }

    std::vector<std::string> avatars_ids;
};

/// A scan record without a status is none: a `{}` tells nothing of the scan.
std::optional<ScanMetaData> ReadScan(std::string_view reply) {
    std::optional<ScanMetaData> scan = TesJson::TryRead<ScanMetaData>(reply);
    return scan && !scan->status.empty() ? scan : std::nullopt;
}

std::optional<ModelFormat> DressedTwin(ModelFormat format) {
    if (format == ModelFormat::UndressedGlb) return ModelFormat::Glb;
    if (format == ModelFormat::UndressedVto) return ModelFormat::Vto;
    return std::nullopt;
}

}  // namespace

UserAvatarApiV2::Access UserAvatarApiV2::Access::Own(const UserConfiguration& user) {
    return {.header = user.AuthorizationHeader(), .shared = false};
}

UserAvatarApiV2::Access UserAvatarApiV2::Access::Shared(std::string_view token) {
    return {.header = BearerHeader(token), .shared = true};
}

UserAvatarApiV2::UserAvatarApiV2(AvatarsServer* server) : _server(server) {}

Task<std::optional<std::vector<std::string>>> UserAvatarApiV2::GetAvatarsIds(Ref<UserConfiguration> configuration) {
    const std::string userId = configuration->UserId();
    if (!co_await CheckAvatarsIds(configuration)) co_return std::nullopt;
    co_return CachedIds(userId);
}

Task<std::optional<std::vector<ModelUrlsPtr>>> UserAvatarApiV2::GetAvatarsUrls(Ref<UserConfiguration> configuration,
                                                                               ModelFormat format) {
    const std::string userId = configuration->UserId();
    const Access access = Access::Own(*configuration);
    if (!co_await CheckAvatarsIds(configuration)) co_return std::nullopt;
    co_await CheckAvatarsLoaders(userId, access, format);
    std::vector<ModelUrlsPtr> urls = CachedUrls(userId, format);
    if (urls.empty()) co_return std::nullopt;
    co_return urls;
}

Task<ModelUrlsPtr> UserAvatarApiV2::GetAvatarUrls(Ref<UserConfiguration> configuration, ModelFormat format,
                                                  std::string avatarId) {
    co_return (co_await LookUpAvatarUrls(std::move(configuration), format, std::move(avatarId))).urls;
}

Task<IUserAvatarApi::ModelLookup> UserAvatarApiV2::LookUpAvatarUrls(Ref<UserConfiguration> configuration,
                                                                    ModelFormat format, std::string avatarId) {
    const std::string userId = configuration->UserId();
    Access access = Access::Own(*configuration);
    access.unanswered = std::make_shared<bool>(false);
    ModelLookup lookup;
    const std::shared_ptr<VornAvatar> avatar = co_await CheckUserAvatar(configuration, access, avatarId);
    if (avatar && (avatar->Scan->status == ScanStatus::CalcOk || avatar->Scan->status == ScanStatus::Embedded)) {
        lookup.urls = co_await AddAvatarLoader(userId, access, format, avatarId);
    }
    lookup.unanswered = *access.unanswered;
    co_return lookup;
}

Task<ModelUrlsPtr> UserAvatarApiV2::GetOtherUserAvatarUrls(Ref<UserConfiguration> configuration, std::string token,
                                                           ModelFormat format, std::string avatarId) {
    co_return (
        co_await LookUpOtherUserAvatarUrls(std::move(configuration), std::move(token), format, std::move(avatarId)))
        .urls;
}

Task<IUserAvatarApi::ModelLookup> UserAvatarApiV2::LookUpOtherUserAvatarUrls(Ref<UserConfiguration> configuration,
                                                                             std::string token, ModelFormat format,
                                                                             std::string avatarId) {
    const std::string userId = configuration->UserId();
    Access access = Access::Shared(token);
    access.unanswered = std::make_shared<bool>(false);
    ModelLookup lookup;
    if (co_await CheckUserAvatar(configuration, access, avatarId)) {
        lookup.urls = co_await AddAvatarLoader(userId, access, format, avatarId);
    }
    lookup.unanswered = *access.unanswered;
    co_return lookup;
}

Task<std::shared_ptr<ScanMetaData>> UserAvatarApiV2::GetAvatarScanData(Ref<UserConfiguration> configuration,
                                                                       std::string avatarId) {
    co_return (co_await ReadAvatarScan(std::move(configuration), std::move(avatarId))).scan;
}

Task<IUserAvatarApi::ScanRead> UserAvatarApiV2::ReadAvatarScan(Ref<UserConfiguration> configuration,
                                                               std::string avatarId) {
    const std::string userId = configuration->UserId();
    const Access access = Access::Own(*configuration);
    const WebRequest request = co_await AvatarEndpoint("scan", access, avatarId).SendEmpty(access.header);
    if (!Requests::Success(request)) co_return ScanRead{.gone = request.status == kNotFound};
    std::optional<ScanMetaData> read = ReadScan(request.Text());
    if (!read) co_return ScanRead{};
    const auto scan = std::make_shared<ScanMetaData>(std::move(*read));
    if (const auto avatar = FindAvatar(userId, avatarId)) avatar->Scan = scan;
    co_return ScanRead{.scan = scan};
}

Task<std::string> UserAvatarApiV2::GetParametricData(Ref<UserConfiguration> configuration, ModelFormat format,
                                                     std::string avatarId) {
    return GetParametricLink(Access::Own(*configuration), format, std::move(avatarId));
}

Task<std::string> UserAvatarApiV2::GetParametricDataWithToken(std::string token, ModelFormat format,
                                                              std::string avatarId) {
    return GetParametricLink(Access::Shared(token), format, std::move(avatarId));
}

Endpoint UserAvatarApiV2::AvatarEndpoint(std::string_view action, const Access& access,
                                         std::string_view avatarId) const {
    const std::string path = fmt::format("/v2/user_avatars/{}{}/", action, access.shared ? "_with_token" : "");
    return {_server->Url(), path, avatarId};
}

Task<Reply> UserAvatarApiV2::Ask(Endpoint endpoint, Access access) {
    const WebRequest request = co_await endpoint.SendEmpty(access.header);
    if (Requests::Success(request)) co_return request.Text();
    if (!IsRefusal(request)) access.MarkUnanswered();
    co_return std::nullopt;
}

std::vector<std::string> UserAvatarApiV2::CachedIds(const std::string& userId) const {
    std::vector<std::string> ids;
    if (const VornUser* user = _users.Find(userId)) {
        for (const auto& [id, avatar] : user->Avatars) ids.push_back(id);
    }
    return ids;
}

std::vector<ModelUrlsPtr> UserAvatarApiV2::CachedUrls(const std::string& userId, ModelFormat format) {
    std::vector<ModelUrlsPtr> resolved;
    for (const std::string& avatarId : CachedIds(userId)) {
        if (ModelUrlsPtr urls = CachedUrls(userId, format, avatarId)) resolved.push_back(std::move(urls));
    }
    return resolved;
}

ModelUrlsPtr UserAvatarApiV2::CachedUrls(const std::string& userId, ModelFormat format, const std::string& avatarId) {
    const std::shared_ptr<VornAvatar> avatar = FindAvatar(userId, avatarId);
    return avatar ? avatar->UrlsOf(format) : nullptr;
}

Task<bool> UserAvatarApiV2::CheckAvatarsIds(Ref<UserConfiguration> configuration) {
    const std::string userId = configuration->UserId();
    const VornUser* user = _users.Find(userId);
    if (!user || !user->timeOfLastSuccesseIdRequest) co_await GetAvatarList(configuration);
    // A single avatar looked up meanwhile also makes the user known: only a list that was read counts.
    user = _users.Find(userId);
    co_return user && user->timeOfLastSuccesseIdRequest;
}

Task<> UserAvatarApiV2::GetAvatarList(Ref<UserConfiguration> configuration) {
    const std::string userId = configuration->UserId();
    const Reply reply = co_await Endpoint(_server->Url(), "/v2/user_avatars/scans/list")
                            .WithQuery(configuration->UserAppend())
                            .Post(configuration->AuthorizationHeader());
    if (!reply) co_return;
    std::optional<JsonArray<ScansAndAvatarsData>> read = TesJson::TryRead<JsonArray<ScansAndAvatarsData>>(*reply);
    if (!read) co_return;  // as if the request had failed

    std::vector<ScansAndAvatarsData>& entries = read->list;
    VornUser& user = _users[userId];
    if (user.timeOfLastSuccesseIdRequest) co_return;  // another request was answered meanwhile
    for (ScansAndAvatarsData& entry : entries) {
        if (!EqualsIgnoringCase(entry.scan.metadata.vendor_name, _server->Vendor())) continue;
        user.Avatars[entry.avatar.id] = std::make_shared<VornAvatar>(std::move(entry.scan));
    }
    user.timeOfLastSuccesseIdRequest = static_cast<float>(Clock::Now());
}

Task<std::shared_ptr<VornAvatar>> UserAvatarApiV2::CheckUserAvatar(Ref<UserConfiguration> configuration, Access access,
                                                                   std::string avatarId) {
    const std::string userId = configuration->UserId();
    if (const auto* cached = _users[userId].Avatars.Find(avatarId)) co_return *cached;

    Endpoint endpoint = AvatarEndpoint("get", access, avatarId);
    if (!access.shared) endpoint = endpoint.WithQuery(configuration->UserAppend());
    const Reply reply = co_await Ask(endpoint, access);
    if (!reply) co_return nullptr;
    std::optional<ScanMetaData> scan = ReadScan(*reply);
    if (!scan) {
        access.MarkUnanswered();
        co_return nullptr;
    }

    // The formats are resolved side by side, and a record that came meanwhile may hold URLs already.
    if (auto meanwhile = FindAvatar(userId, avatarId)) co_return meanwhile;
    const auto avatar = std::make_shared<VornAvatar>(std::move(*scan));
    if (access.shared) avatar->Scan->status = ScanStatus::LinkOk;
    _users[userId].Avatars[avatarId] = avatar;
    co_return avatar;
}

Task<> UserAvatarApiV2::CheckAvatarsLoaders(std::string userId, Access access, ModelFormat format) {
    if (!CachedUrls(userId, format).empty()) co_return;
    const std::vector<std::string> avatarIds = CachedIds(userId);
    if (_previews.size() != avatarIds.size()) co_await GetPreviewLinks(access, avatarIds);
    for (const std::string& avatarId : avatarIds) co_await AddAvatarLoader(userId, access, format, avatarId);
}

Task<ModelUrlsPtr> UserAvatarApiV2::AddAvatarLoader(std::string userId, Access access, ModelFormat format,
                                                    std::string avatarId) {
    if (ModelUrlsPtr cached = CachedUrls(userId, format, avatarId)) co_return cached;

    std::optional<std::string> url = co_await GetModelLink(access, VornAvatar::Format(format), avatarId);
    if (const std::optional<ModelFormat> dressed = DressedTwin(format); !url && dressed) {
        if (const ModelUrlsPtr known = CachedUrls(userId, *dressed, avatarId)) {
            url = known->GetMainUrl();
        } else {
            url = co_await GetModelLink(access, VornAvatar::Format(*dressed), avatarId);
        }
    }
    if (!url) co_return nullptr;

    const std::string preview = co_await GetPreviewLink(access, avatarId);
    const std::shared_ptr<VornAvatar> avatar = FindAvatar(userId, avatarId);
    if (!avatar) co_return nullptr;
    _previews[avatarId] = preview;
    avatar->UrlsOf(format) = std::make_shared<AvatarData>(*url, preview);
    co_return avatar->UrlsOf(format);
}

Task<std::optional<std::string>> UserAvatarApiV2::GetModelLink(Access access, std::string wireFormat,
                                                               std::string avatarId) {
    const Endpoint endpoint = AvatarEndpoint("model", access, avatarId).WithQuery(QueryPair("format", wireFormat));
    const Reply reply = co_await Ask(endpoint, access);
    if (!reply) co_return std::nullopt;
    std::optional<Link> link = TesJson::TryRead<Link>(*reply);
    if (!link || link->url.empty()) {
        access.MarkUnanswered();
        co_return std::nullopt;
    }
    co_return std::move(link->url);
}

Task<std::string> UserAvatarApiV2::GetPreviewLink(Access access, std::string avatarId) {
    if (const std::string* known = _previews.Find(avatarId)) co_return *known;
    const Reply reply =
        co_await AvatarEndpoint("preview", access, avatarId).WithQuery(kPreviewQuery).Post(access.header);
    // A reply that can't be read is a failed request, which leaves the avatar without a preview.
    const std::optional<PreviewLinkUrl> link = reply ? TesJson::TryRead<PreviewLinkUrl>(*reply) : std::nullopt;
    co_return link ? link->url : "";
}

Task<> UserAvatarApiV2::GetPreviewLinks(Access access, std::vector<std::string> avatarIds) {
    const AvatarsRequestBody body{std::move(avatarIds)};
    const Reply reply = co_await Endpoint(_server->Url(), "/v2/user_avatars/preview_many")
                            .WithQuery(kPreviewQuery)
                            .PostJson(Json::WriteRecord(body), access.header);
    if (!reply) co_return;
    // A reply that can't be read is a failed request: the previews are then asked for one by one.
    const auto previews = TesJson::TryRead<OrderedMap<std::string, std::string>>(*reply);
    if (!previews) co_return;
    for (const auto& [avatarId, url] : *previews) _previews[avatarId] = url;
}

Task<std::string> UserAvatarApiV2::GetParametricLink(Access access, ModelFormat format, std::string avatarId) {
    if (format != ModelFormat::Vto && format != ModelFormat::UndressedVto) co_return "";
    const char* wireFormat = format == ModelFormat::UndressedVto ? "dat_undressed" : "dat";
    co_return (co_await GetModelLink(access, wireFormat, avatarId)).value_or("");
}

}  // namespace Vorn::AvatarsSDK
