/*
 * Links two buttons to two channels, so that whoever listens there can show the terms or the
 * policy without this component knowing them.
 */
#include "engine/ui/button.h"
#include "framework/events/channels.h"

namespace Vorn::Authorization {

/// Asks, over two channels, for the terms or the privacy policy to be shown.
class CallTermsAndPolicy final : public SceneComponent {
public:
    static void Describe(Type<CallTermsAndPolicy>& type) {
        using Self = CallTermsAndPolicy;
        type.Field("showTermsEvent", &Self::showTermsEvent).Field("showPolicyEvent", &Self::showPolicyEvent);
        type.Field("termsButton", &Self::termsButton).Field("policyButton", &Self::policyButton);
    }

private:
    void OnStart() override {
        // The buttons must be set by the time the component starts, while a channel is first used
        // when its button is clicked.
        termsButton->onClick.Add(this, [this] { showTermsEvent->Invoke(""); });
        policyButton->onClick.Add(this, [this] { showPolicyEvent->Invoke(""); });
    }

    Ref<StringObjectEvent> showTermsEvent;
    Ref<StringObjectEvent> showPolicyEvent;
    Ref<Button> termsButton;
    Ref<Button> policyButton;
};

MIRRORLING_REGISTER(CallTermsAndPolicy);

}  // namespace Vorn::Authorization
