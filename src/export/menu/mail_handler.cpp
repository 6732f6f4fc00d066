/*
 * Builds a mailto link with the selected avatar's id in its body, and opens it only if the address
 * yields a valid link.
 */
#include "export/menu/mail_handler.h"

#include "core/app_run.h"
#include "core/log.h"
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
    // Encoding keeps an "&" in the id from starting another parameter. With no avatar selected, or
    // an id that can't be encoded, the mail still opens, with the id left blank.
    const std::string avatarId = EncodeUrlComponent(selected ? selected->id : "").value_or("");
    // The address comes from content, and must not bring parameters of its own.
    const auto link = LinkToOpen("mailto:" + address + "?subject=ExportFailed&body=Avatar+id+" + avatarId);
    if (link) {
        Service<UrlOpener>().Open(*link);
    } else {
        Log::Warning("The address \"{}\" is no plain address, so no mail is written", address);
    }
}

}  // namespace Mirrorling
