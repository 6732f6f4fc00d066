/*
 * Puts an account into the inherited `configuration`, through a login request or straight from a
 * QR text, and calls ReadConfiguration only after that step, so that the tokens are set before the
 * read.
 */
#include "backend/account/user_configurators.h"

#include "backend/avatars/avatars_server.h"
#include "core/log.h"
#include "core/text.h"

namespace Vorn::AvatarsSDK::Configurations {

MIRRORLING_REGISTER(UserConfigurator);
MIRRORLING_REGISTER(LoginUserConfigurator);
MIRRORLING_REGISTER(UserFromQrConfigurator);

void LoginUserConfigurator::Describe(Type<LoginUserConfigurator>& type) {
    using Self = LoginUserConfigurator;
    type.Extends<UserConfigurator>();
    type.Field("login", &Self::login).Field("password", &Self::password).Field("server", &Self::server);
    type.Method("LoginAndReadConfiguration", +[](Self& self) { self.LoginAndReadConfiguration(); });
    type.Method(
        "LoginAndReadConfiguration", +[](Self& self, std::string json) { self.LoginAndReadConfiguration(json); });
}

Routine<> LoginUserConfigurator::Login() {
    // A failed login ends in a log line, with nothing returned, so a caller can't tell it from a
    // good one.
    if (!co_await configuration->Login(server, login, password)) Log::Message("Can't login user");
}

Routine<> LoginUserConfigurator::LoginAndReadAsync() {
    co_await Login();
    co_await ReadConfiguration();
}

void LoginUserConfigurator::LoginAndReadConfiguration(std::string_view json) {
    // Has to come before the coroutine starts, since Login takes the login and password from these
    // fields.
    Json::Overwrite(*this, json);
    LoginAndReadAsync();
}

void UserFromQrConfigurator::Describe(Type<UserFromQrConfigurator>& type) {
    type.Extends<UserConfigurator>().Method("AuthorizeWithQr", &UserFromQrConfigurator::AuthorizeWithQr);
}

void UserFromQrConfigurator::AuthorizeWithQr(std::string_view qrText) {
    // The text before the first dash is the token: "abc-x" gives "abc".
    configuration->ConnectWithQr(Split(qrText, "-").front());
    ReadConfiguration();
}

}  // namespace Vorn::AvatarsSDK::Configurations
