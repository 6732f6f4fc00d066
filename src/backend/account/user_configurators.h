#pragma once

#include "backend/account/user_configuration.h"
#include "framework/config/configurable_controller.h"

namespace Vorn::AvatarsSDK::Configurations {

class UserConfigurator : public ConfigurableController<UserConfiguration> {};

/// Logs in with a fixed login and password, and then reads the account whatever came of that.
class LoginUserConfigurator final : public UserConfigurator {
public:
    static void Describe(Type<LoginUserConfigurator>& type);

    Routine<> Login();
    Routine<> LoginAndReadAsync();
    void LoginAndReadConfiguration() { LoginAndReadAsync(); }
    /// `json` may replace "login" and "password" first.
    void LoginAndReadConfiguration(std::string_view json);

private:
    std::string login;
    std::string password;
    Ref<AvatarsServer> server;
};

/// Connects the account with the token of a QR text, "TOKEN-VENDOR".
class UserFromQrConfigurator final : public UserConfigurator {
public:
    static void Describe(Type<UserFromQrConfigurator>& type);

    void AuthorizeWithQr(std::string_view qrText);
};

}  // namespace Vorn::AvatarsSDK::Configurations
