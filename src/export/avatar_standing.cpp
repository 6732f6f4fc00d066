/*
 * Sorts the text of a scan status into one of five standings; the tests run in order and the first
 * match decides.
 */
#include "export/avatar_standing.h"

#include "backend/avatars/user_avatar_api.h"
#include "core/text.h"

namespace Vorn::GamesExport {

AvatarStanding StandingOf(std::string_view scanStatus) {
    if (scanStatus == ScanStatus::Embedded) return AvatarStanding::Embedded;
    // Before the next test, which "upload_failure" would pass too.
    if (scanStatus == "inited" || scanStatus.ends_with("failure")) return AvatarStanding::Failed;
    if (Contains(scanStatus, "processing") || Contains(scanStatus, "upload") || scanStatus == ScanStatus::CalcQueued) {
        return AvatarStanding::Computing;
    }
    // A status with both "link" and "processing" never gets here. Text that no test knows counts
    // as `Ready`, so a new status that must block exports needs its own test.
    return Contains(scanStatus, "link") ? AvatarStanding::Linked : AvatarStanding::Ready;
}

std::string CachedScanStatus(const AvatarsServer& server, const UserConfiguration& user, const std::string& avatarId) {
    const std::shared_ptr<VornAvatar> avatar = server.UserAvatar().FindAvatar(user.UserId(), avatarId);
    return avatar ? avatar->Scan->status : "";
}

}  // namespace Vorn::GamesExport
