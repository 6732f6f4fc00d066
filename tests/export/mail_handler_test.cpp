/*
 * Builds a mail handler in a scene and puts a scripted opener in place of the real one, so the
 * links it would open are kept as text and can be compared.
 */
#include "export/menu/mail_handler.h"

#include <gmock/gmock.h>

#include "avatars/avatar_events.h"
#include "support/scripted_devices.h"
#include "support/test_app.h"

namespace Mirrorling {
namespace {

TEST(MailHandler, WritesOnlyToItsOneAddressWithTheAvatarsId) {
    TestApp app({.content = {{"mail.scene", R"(
        object Mail { MailHandler { selectedAvatar: @avatarEvents/configurationSelect } }
    )"}}});
    auto& opener =
        static_cast<Testing::ScriptedUrlOpener&>(Provide<UrlOpener>(std::make_unique<Testing::ScriptedUrlOpener>()));
    app.AddScene("mail");
    const auto avatar = Create<AvatarConfiguration>();
    avatar->id = "f2b0";
    // Must come before the mails, because the id in their body is that of the avatar last selected
    // here.
    app.Asset<AvatarConfigurationSelectEvent>("avatarEvents/configurationSelect")->InvokePrimary(avatar);
    const auto mail = app.Component<MailHandler>();

    for (const char* address :
         {"help@x.example", "help@x.example?attach=/home/a/.ssh/id_rsa&cc=b@y.example", "help@x.example,b@y.example"}) {
        mail->SendAvatarIdByMail(address);
    }
    // Three calls leave two links: neither the attach and cc parts nor the second recipient
    // reaches the opener, while the avatar's id stands in both.
    EXPECT_THAT(opener.opened, testing::ElementsAre("mailto:help@x.example?subject=ExportFailed&body=Avatar+id+f2b0",
                                                    "mailto:help@x.example?body=Avatar+id+f2b0"));
}

}  // namespace
}  // namespace Mirrorling
