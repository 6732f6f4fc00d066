#include "export/menu/mail_handler.h"

#include "core/app_run.h"
#include "core/url.h"
#include "platform/device/url_opener.h"

namespace Mirrorling {

MIRRORLING_REGISTER(MailHandler);

void MailHandler::Describe(Type<MailHandler>& type) {
    type.Field("selectedAvatar", &MailHandler::selectedAvatar);
    type.Method("SendAvatarIdByMail", &MailHandler::SendAvatarIdByMail);
}

void MailHandler::SendAvatarIdByMail(const std::string& address) {
    const AvatarConfiguration* selected = selectedAvatar->LastPrimary();
    const std::string avatarId = EncodeUrlComponent(selected ? selected->id : "").value_or("");
    Service<UrlOpener>().Open("mailto:" + address + "?subject=ExportFailed&body=Avatar+id+" + avatarId);
}

}  // namespace Mirrorling
