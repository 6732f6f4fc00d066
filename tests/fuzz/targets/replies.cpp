// The servers' replies, through the real clients. The first part of an input names a conversation, and the others are
// the replies to its requests in turn.

#include "avatars/cache/model_cache.h"
#include "backend/assets/assets_server.h"
#include "backend/avatars/avatar_configuration.h"
#include "backend/avatars/avatars_server.h"
#include "backend/scans/scan_server.h"
#include "core/date_time.h"
#include "fuzz/targets/small_run.h"
#include "platform/identity/identity_client.h"
#include "platform/push/http/http_push_client.h"
#include "platform/remote_config/remote_config.h"

namespace Mirrorling::Fuzz {
namespace {

using namespace Vorn;

// Answers both the login and the refresh. The escapes in the token reach the JSON parser as they
// stand, because this is a raw string.
constexpr std::string_view kUser = R"({"id": "u1", "user_id": "u1", "access_token": "a\u00e9\"", "refresh_token": "r",
    "email": "ada@example.org", "full_name": null})";
constexpr std::string_view kScan = R"({"id": "s1", "vendor_id": "v", "status": "calc_ok", "eta_minutes": 2,
    "processed_at": "2024-05-01T12:30:00.25+02:00", "metadata": {"vendor_name": "vorn"}})";
constexpr std::string_view kAvatar = R"({"id": "a1", "user_id": "u1", "scan_id": "s1", "source": "scan"})";
constexpr std::string_view kLink = R"({"url": "https://host.example/a1/model.glb?signature=1", "ttl_sec": 60})";
constexpr std::string_view kBareLink = R"("https://host.example/a1/preview.png")";
constexpr std::string_view kCdn = R"({"cdn_path": "https://cdn.example"})";
constexpr std::string_view kTokens =
    R"({"localId": "u1", "email": "ada@example.org", "idToken": "i", "refreshToken": "r", "expiresIn": "1"})";

// The refresh is sent only when the login succeeded, so a refused first reply leaves the second
// unused.
Task<bool> SignIn() {
    const auto server = Create<AvatarsServer>();
    const auto user = Create<UserConfiguration>();
    co_return co_await user->SocialLogin(server, "token", "vendor") && co_await user->Refresh(server);
}

/// A scan's id and time name its folder and file in the cache.
void CacheModelOf(const ScanMetaData& scan) {
    // The result is dropped: a malformed time only has to be survived here.
    ParseDateTime(scan.processed_at);
    if (const std::optional<std::string> folder = Avatars::ScanCacheFolder(scan.id)) {
        // Skips the cache root and the slash after it. What remains must be a single folder name,
        // such as "s1", since a slash or ".." would lead elsewhere.
        const std::string_view name = std::string_view(*folder).substr(Avatars::CacheRoot().size() + 1);
        Require(!name.empty() && name != ".." && name.find('/') == name.npos, "a scan's folder lies in the cache");
    }
}

Task<bool> ListAvatars() {
    const auto server = Create<AvatarsServer>();
    const auto user = Create<UserConfiguration>();
    const auto urls = co_await server->UserAvatar().GetAvatarsUrls(user, ModelFormat::UndressedVto);
    // Doesn't depend on `urls`: avatars that were listed before a later request failed are checked
    // as well.
    for (const auto& [id, avatar] : server->UserAvatar().Users()[user->UserId()].Avatars) CacheModelOf(*avatar->Scan);
    co_return urls.has_value();
}

Task<bool> OpenSharedAvatar() {
    const auto server = Create<AvatarsServer>();
    const auto user = Create<UserConfiguration>();
    co_return co_await server->UserAvatar().GetOtherUserAvatarUrls(user, "token", ModelFormat::Glb, "a1") != nullptr;
}

Task<bool> ListGarments() {
    const auto server = Create<AssetsSDK::AssetsServer>();
    co_return (co_await server->Assets().GetAvatarsItemsUrls(true)).has_value();
}

Task<bool> UploadScan() {
    const auto server = Create<ScanServer>();
    const auto user = Create<UserConfiguration>();
    ScanSDK::IScansApi& scans = server->Scans();
    const auto avatar = co_await scans.ScanInit(server->DefaultScanInit(), *user);
    // Each step is sent only if the one before it succeeded, and the id in the first reply goes
    // into most of the later requests. A mutated id is thereby carried through the rest of the
    // conversation.
    co_return avatar&& co_await scans.ScanUploadFile(avatar->scan_id, "scan.zip", Bytes(1), {}) &&
        co_await scans.ScanRun(avatar->scan_id) && co_await scans.ScanGetList() &&
        co_await Create<AvatarConfiguration>()->GetAvatarFromScan(Create<AvatarsServer>(), user, avatar->scan_id);
}

Task<bool> Identify() {
    IdentityClient& identity = Service<IdentityClient>();
    co_await identity.SignInAnonymously();
    co_await identity.IdToken();
    co_await identity.FetchProvidersForEmail("ada@example.org");
    // A refused link is an ordinary outcome, which the seed provokes with its last reply, so it
    // doesn't decide the result. An IdentityError from the calls above isn't caught here and fails
    // the whole task.
    try {
        co_await identity.Link(Credential::Google("token"));
    } catch (const IdentityError&) {
    }
    co_return identity.CurrentUser() != nullptr;
}

Task<bool> ReceivePush() {
    // SmallRun provides no push client, so the conversation brings its own.
    PushClient& push = Provide<PushClient>(std::make_unique<HttpPushClient>("https://host.example"));
    co_await push.RequestPermission();
    co_await WaitFrames(2);
    co_return !(co_await push.GetToken()).empty();
}

Task<bool> Configure() {
    co_await Service<RemoteConfig>().FetchAndActivate();
    co_return !Service<RemoteConfig>().GetString("MinimalVersion").empty();
}

struct Conversation {
    std::string_view name;
    // A function rather than a task, because the clients must not be created before Run has set up
    // the services they use.
    Task<bool> (*hold)();
    std::string soundReplies;
};

// Replies are matched to requests by order alone, so a client that sends one more request, or
// sends them in another order, needs its seed changed here. A lone "!" is a refusal with an empty
// body. "garments" is listed twice to give two seeds; Run finds the first entry for both, which is
// harmless as long as they share a function.
const std::vector<Conversation>& Conversations() {
    static const std::vector<Conversation> conversations = {
        {"user", SignIn, JoinParts({kUser, kUser})},
        {"avatars", ListAvatars,
         JoinParts({fmt::format(R"([{{"scan": {}, "avatar": {}}}])", kScan, kAvatar), R"({"a2": "https://p"})", "!",
                    kLink, kBareLink})},
        {"shared", OpenSharedAvatar, JoinParts({kScan, kBareLink, kLink})},
        // A new assets client asks the remote configuration for the CDN first.
        {"garments", ListGarments,
         JoinParts({kCdn, R"([{"id": "tee", "base": "b", "layer": 1, "placement": "torso", "title": {"eng": "Tee"}}])",
                    R"({"cache": []})", R"(["maya"])", R"([{"id": "tee"}])"})},
        {"garments", ListGarments,
         JoinParts({kCdn, R"([{"id": "tee"}])", R"({"cache": [{"aid": "maya", "clothes": ["tee"]}]})"})},
        {"scan", UploadScan,
         JoinParts({kAvatar, R"({"url": "https://host.example/up", "params": [["key", "k"], ["x-amz-date", "d"]]})",
                    "{}", "{}", kScan, fmt::format("[{}]", kScan), kAvatar})},
        {"identity", Identify,
         JoinParts({kTokens, R"({"id_token": "i", "refresh_token": "r", "expires_in": "3600"})",
                    R"({"registered": true, "allProviders": ["password"]})",
                    R"(!{"error": {"message": "EMAIL_EXISTS : taken"}})"})},
        {"push", ReceivePush,
         JoinParts({R"({"token": "t"})", R"({"messages": [{"data": {"k": "v"}, "notification": {"title": "Hi"}}]})"})},
        {"config", Configure, R"({"MinimalVersion": "1.0.0", "cdn_path": "https://host.example"})"},
    };
    return conversations;
}

std::vector<std::string> Seeds() {
    std::vector<std::string> seeds;
    // The replies are joined already, so this gives one flat list: name, first reply, second
    // reply. Run takes off the name and hands on the rest as it is.
    for (const Conversation& entry : Conversations()) seeds.push_back(JoinParts({entry.name, entry.soundReplies}));
    return seeds;
}

bool Run(std::string_view input) {
    // Also moves `input` on to the replies, which the run below is built from. An unknown name is
    // refused before the cost of a run.
    const auto conversation = std::ranges::find(Conversations(), TakePart(input), &Conversation::name);
    if (conversation == Conversations().end()) return false;
    SmallRun run(input);
    // A task that failed with an exception gives no value and counts as refused, just like one
    // that answered false.
    return run.Await(conversation->hold()).value_or(false);
}

}  // namespace

const Target kReplies{"replies", Seeds, Run};

}  // namespace Mirrorling::Fuzz
