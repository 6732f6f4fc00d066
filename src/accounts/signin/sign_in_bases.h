/*
 * Gives handlers and sign-in methods a shared life cycle as scene components. AuthRegistrant owns
 * the start and end hooks and calls Register and Deregister, which the two subclasses turn into
 * calls on the configuration. A concrete class then has only the interface's sign-in work left to
 * write.
 */
#pragma once

#include "accounts/signin/auth_configuration.h"
#include "engine/scene/object_template.h"
#include "engine/ui/sprite.h"

namespace Vorn::Authorization {

/// A component that is registered with an `AuthConfiguration` from its start to its end.
class AuthRegistrant : public SceneComponent {
public:
    static void Describe(Type<AuthRegistrant>& type);

private:
    // Final, so that a subclass can't replace the hook and lose its registration.
    void OnStart() final;
    void OnDestroy() final;

    virtual void Register(AuthConfiguration& configuration) = 0;
    virtual void Deregister(AuthConfiguration& configuration) = 0;

    Ref<AuthConfiguration> assignToConfig;
    bool dontDestroyOnLoad = false;
};

class ASignInHandler : public AuthRegistrant, public ISignInHandler {
public:
    static void Describe(Type<ASignInHandler>& type);

private:
    void Register(AuthConfiguration& configuration) final;
    void Deregister(AuthConfiguration& configuration) final { configuration.RemoveSignInHandler(this); }

    bool overrideSignInHandler = false;
};

class ASignInMethod : public AuthRegistrant, public ISignInMethod {
public:
    static void Describe(Type<ASignInMethod>& type);

    const std::string& Title() const override { return title; }
    const Sprite& Icon() const override { return icon; }
    Ref<ObjectTemplate> SignInButtonTemplate() const override { return signInButtonTemplate; }

private:
    // The configuration is handed this very object, so the removal below has to name the same
    // pointer.
    void Register(AuthConfiguration& configuration) final { configuration.AddSignInMethod(this); }
    void Deregister(AuthConfiguration& configuration) final { configuration.RemoveSignInMethod(this); }

    std::string title;
    Sprite icon;
    Ref<ObjectTemplate> signInButtonTemplate;
};

}  // namespace Vorn::Authorization
