#pragma once

#include "core/maths.h"
#include "engine/scene/engine_event.h"
#include "engine/scene/scene_component.h"

namespace Mirrorling {
class Label;
class TextField;
}  // namespace Mirrorling

namespace Vorn::Authorization {

/// Checks the address in a text field, and marks a bad one until the next edit.
class PswEmailValidator : public SceneComponent {
public:
    static void Describe(Type<PswEmailValidator>& type);

    /// The text is taken as it is, untrimmed.
    static bool IsEmail(std::string_view text);

    void Validate();

    EngineEvent<> onValid;

protected:
    void OnStart() override;
    /// What the placeholder says once an empty field has been refused.
    virtual std::string Prompt() const { return "Enter your Email"; }
    /// Sees a valid address before `onValid` is raised.
    virtual void Accept(const std::string& /*address*/) {}

    Ref<TextField> emailField;

private:
    Ref<Label> FindLabel(std::string_view name) const;

    Color errorColor;
    Color _normalColor;
    Ref<Label> _textInput;
};

}  // namespace Vorn::Authorization
