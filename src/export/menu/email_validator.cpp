#include "accounts/signin/psw_email_validator.h"
#include "engine/ui/text_field.h"
#include "platform/preferences/preferences.h"

namespace Vorn::GamesExport {

/// The address to which requested exports are sent. It is remembered for the next request.
class EmailValidator final : public Authorization::PswEmailValidator {
private:
    static constexpr std::string_view kPreferenceKey = "email";

    void OnStart() override {
        emailField->SetText(Preferences::Current().GetString(kPreferenceKey));
        PswEmailValidator::OnStart();
    }
    std::string Prompt() const override { return "Please enter your email..."; }
    void Accept(const std::string& address) override { Preferences::Current().SetString(kPreferenceKey, address); }
};

MIRRORLING_REGISTER(EmailValidator);

}  // namespace Vorn::GamesExport
