/*
 * Gives the client tests a common start: a sandbox server, one account registered with it, an app
 * that takes its settings from that sandbox, and a user already carrying the account's id and
 * access token.
 */
#pragma once

#include <gmock/gmock.h>

#include "backend/account/user_configuration.h"
#include "backend/avatars/avatars_server.h"
#include "support/sandbox.h"
#include "support/test_app.h"

namespace Mirrorling {

/// The clients alone, with no scene, against a sandbox that knows one account with three avatars.
class BackendTest : public testing::Test {
protected:
    static constexpr const char* kEmail = "ada@example.org";
    static constexpr const char* kPassword = "p&ss wörd=1";

    BackendTest() {
        user->id = user->user_id = account.id;
        user->access_token = account.accessToken;
    }

    std::vector<std::string> Targets(const std::string& match = "") const {
        std::vector<std::string> targets;
        for (const Sandbox::Request& request : sandbox.Requests(match)) targets.push_back(request.target);
        return targets;
    }

    // Members are built in the order they stand: the account needs a living sandbox, and the app
    // needs the sandbox's settings file.
    Sandbox sandbox;
    Sandbox::Account account = sandbox.AddAccount(kEmail, kPassword);
    TestApp app{{.settingsFile = sandbox.SettingsFile()}};
    Ref<AvatarsServer> server = Create<AvatarsServer>();
    Ref<UserConfiguration> user = Create<UserConfiguration>();
};

}  // namespace Mirrorling
