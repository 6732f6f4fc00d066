/*
 * Decides whether the text of a field passes as an e-mail address and shows the answer on the
 * field's own labels. OnStart remembers the normal text colour and restores it on every edit, so
 * Validate only has to set the error look. Validate sends a filled field through the static
 * IsEmail, which keeps no state between calls.
 */
#include "accounts/signin/psw_email_validator.h"

// Must come before the include: it maps the library's generic names, such as pcre2_match, to the
// variants that work on 8-bit units, which fits UTF-8 in char strings.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "engine/ui/label.h"
#include "engine/ui/text_field.h"

namespace Vorn::Authorization {
namespace {

// A local part, then either an IPv4 address or a domain. The word characters are spelled out, because this library's
// \w leaves out the marks that many scripts need.
constexpr std::string_view MatchEmailPattern =
    R"((?(DEFINE)(?<word>[\p{L}\p{Nd}\p{Mn}\p{Pc}-])(?<octet>[0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])))"
    R"(^(((?&word)+\.)+(?&word)+|[a-zA-Z]|(?&word){2,}))"
    R"(@(((?&octet)\.){3}(?&octet)|([a-zA-Z](?&word)+\.)+[a-zA-Z]{2,4})$)";

PCRE2_SPTR Units(std::string_view text) {
    return reinterpret_cast<PCRE2_SPTR>(text.data());
}

}  // namespace

MIRRORLING_REGISTER(PswEmailValidator);

void PswEmailValidator::Describe(Type<PswEmailValidator>& type) {
    using Self = PswEmailValidator;
    type.Field("emailField", &Self::emailField).Field("errorColor", &Self::errorColor).Field("onValid", &Self::onValid);
    type.Method("Validate", &Self::Validate);
}

bool PswEmailValidator::IsEmail(std::string_view text) {
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    const std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> pattern(
        pcre2_compile(Units(MatchEmailPattern), MatchEmailPattern.size(), PCRE2_UTF, &error, &errorOffset, nullptr),
        pcre2_code_free);
    const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(pcre2_match_data_create(1, nullptr),
                                                                                    pcre2_match_data_free);
    // Zero counts as a match too. The match data has room for one pair of offsets, and the library
    // returns 0 when a match sets more groups than fit.
    return pcre2_match(pattern.get(), Units(text), text.size(), 0, 0, match.get(), nullptr) >= 0;
}

void PswEmailValidator::OnStart() {
    _textInput = FindLabel("Text");
    _normalColor = _textInput->GetColor();
    emailField->onValueChanged.Add(this, [this] { _textInput->SetColor(_normalColor); });
}

void PswEmailValidator::Validate() {
    const std::string text = emailField->Text();
    // An empty field has no text to colour, so the placeholder carries the refusal instead.
    if (text.empty()) {
        const Ref<Label> placeholder = FindLabel("Placeholder");
        placeholder->SetText(Prompt());
        placeholder->SetColor(errorColor);
    } else if (IsEmail(text)) {
        Accept(text);
        onValid.Invoke();
    } else {
        _textInput->SetColor(errorColor);
    }
}

Ref<Label> PswEmailValidator::FindLabel(std::string_view name) const {
    for (const Ref<Label>& label : emailField->GetObject().GetComponentsInChildren<Label>(Search::All)) {
        if (label->Name() == name) return label;
    }
    return nullptr;
}

}  // namespace Vorn::Authorization
