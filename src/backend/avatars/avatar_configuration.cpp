#include "backend/avatars/avatar_configuration.h"

#include "backend/avatars/avatars_server.h"
#include "backend/endpoint.h"
#include "core/log.h"
#include "framework/web/tes_json.h"

namespace Vorn::AvatarsSDK::Configurations {
namespace {

/// What the backend tells of an avatar found by its scan, as far as it must be there.
struct AvatarOfScan {
    static void Describe(Type<AvatarOfScan>& type) { type.Field("id", &AvatarOfScan::id); }

    std::string id;
};

/// The backend's answer to a deletion: an object, or nothing at all.
struct Deletion {
    static void Describe(Type<Deletion>& /*type*/) {}
};

}  // namespace

MIRRORLING_REGISTER(AvatarConfiguration);

void AvatarConfiguration::Describe(Type<AvatarConfiguration>& type) {
    using Self = AvatarConfiguration;
    type.Field("id", &Self::id).Field("format", &Self::format).Field("scan_id", &Self::scan_id);
    type.Method("ChangeFormat", +[](Self& self, int value) { self.ChangeFormat(value); });
    type.Method("ChangeFormat", +[](Self& self, std::string wireName) { self.ChangeFormat(wireName); });
}

std::string AvatarConfiguration::ToJson() const {
    return Json::WriteObject(*this);
}

void AvatarConfiguration::SetUp(std::string userId, std::string scanId, std::string avatarId, ModelFormat modelFormat) {
    UserId = std::move(userId);
    scan_id = std::move(scanId);
    id = std::move(avatarId);
    format = modelFormat;
}

void AvatarConfiguration::ChangeFormat(std::string_view wireName) {
    format = VornAvatar::Format(wireName).value_or(format);
}

Task<bool> AvatarConfiguration::GetAvatarFromScan(Ref<AvatarsServer> server, Ref<UserConfiguration> user) {
    return GetAvatarFromScan(server, user, scan_id);
}

Task<bool> AvatarConfiguration::GetAvatarFromScan(Ref<AvatarsServer> server, Ref<UserConfiguration> user,
                                                  std::string scanId) {
    const Endpoint endpoint(server->Url(), "/v2/user_avatars/get_by_scan/", scanId);
    const Reply reply = co_await endpoint.Post(user->AuthorizationHeader());
    // A reply that can't be read is a failed request, and leaves the configuration as it was.
    const std::optional<AvatarOfScan> found = reply ? TesJson::TryRead<AvatarOfScan>(*reply) : std::nullopt;
    if (!found || found->id.empty()) {
        Log::Message("Cant get avatarId from scan");
        co_return false;
    }
    Json::Overwrite(*this, TesJson::FormatJsonText<AvatarConfiguration>(*reply));
    co_return true;
}

Task<bool> AvatarConfiguration::Delete(Ref<AvatarsServer> server, Ref<UserConfiguration> user) {
    // The selection, and with it this asset's id, may change while the request is under way.
    const std::string avatarId = id;
    const std::string userId = user->UserId();
    const Endpoint endpoint(server->Url(), "/v2/user_avatars/delete/", avatarId);
    const Reply reply = co_await endpoint.Post(user->AuthorizationHeader());
    // A gateway's page is no answer of the backend's, so the avatar may still be there.
    const bool deleted = reply && (reply->empty() || TesJson::TryRead<Deletion>(*reply));

    const std::shared_ptr<VornAvatar> cached = server->UserAvatar().FindAvatar(userId, avatarId);
    const bool gone = deleted || (cached && cached->IsShared());
    if (gone && cached) server->UserAvatar().Users()[userId].Avatars.Erase(avatarId);
    co_return gone;
}

}  // namespace Vorn::AvatarsSDK::Configurations
