#pragma once

#include "accounts/signin/sign_in_bases.h"
#include "accounts/signin/social_sign_in_vendors.h"

namespace AuthImplementation {

/// Gives the e-mail form its place among the buttons. The form itself talks to the handler.
class EmailSignInImpl final : public ASignInMethod {
public:
    void SignIn(OnSuccess, OnError) override {}
    void LogOut() override {}
};

/// A provider that the app no longer reaches: it keeps its button, and every sign-in through it fails.
class RetiredSignIn : public ASignInMethod {
public:
    void SignIn(OnSuccess onSuccess, OnError onError) final;
    void LogOut() override { LogObsolete(); }

private:
    virtual void LogObsolete() const;
};

class AppleSignIn final : public RetiredSignIn {
public:
    static constexpr std::string_view VendorName = SocialSignInVendors::Apple;

    void LogOut() override {}

private:
    void LogObsolete() const override;
};

class FacebookSignIn final : public RetiredSignIn {
public:
    static constexpr std::string_view VendorName = SocialSignInVendors::Facebook;

    static void LogUserInfo(std::string_view token, std::string_view email);
    /// Never completes.
    Task<std::string> FetchFbEmail() const { return _email.GetTask(); }

private:
    Completion<std::string> _email;
};

class GoogleSignIn final : public RetiredSignIn {
public:
    static constexpr std::string_view VendorName = SocialSignInVendors::Google;

    static void Describe(Type<GoogleSignIn>& type);

private:
    std::string webClientIdStage;
    std::string webClientIdProd;
};

}  // namespace AuthImplementation
