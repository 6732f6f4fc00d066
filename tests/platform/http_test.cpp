#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/worker.h"
#include "platform/http/http_client.h"
#include "support/sandbox.h"
#include "support/test_app.h"
#include "support/test_server.h"

namespace Mirrorling {
namespace {

HttpResponse Send(TestApp& app, HttpRequest request) {
    return app.Await(Service<HttpClient>().Send(std::move(request)));
}

TEST(Http, RefusesLineBreaksAndLocalFiles) {
    TestServer server;
    TestApp app;
    const HttpRequest refused[] = {
        {.url = server.Url("/"), .headers = {{"Name", "a\r\nEvil: 1"}}},
        {.url = server.Url("/"), .headers = {{"Name", "a\nEvil: 1"}}},
        {.url = server.Url("/"), .headers = {{"Evil: 1\r\nName", "a"}}},
        {.url = server.Url("/a\r\nEvil: 1")},
        {.url = "file:///etc/passwd"},
        {.url = ""},
    };
    for (const HttpRequest& request : refused) EXPECT_THROW(Send(app, request), std::invalid_argument);

    // The host of this URL is unset; its path must not be taken for one.
    const std::string hostless = "http:///" + server.Url("/").substr(std::size("http://") - 1);
    EXPECT_EQ(Send(app, {.url = hostless}).result, HttpResult::ConnectionError);
    EXPECT_TRUE(server.Requests().empty());
}

TEST(Http, RedirectsKeepTheBearerAtItsHostAndNeverReachAFile) {
    TestServer home, other;
    TestApp app;
    home.Serve("/near", {"", 302, {{"Location", "/end"}, {"ETag", "of the redirect"}}});
    home.Serve("/far", {"", 302, {{"Location", other.Url("/end")}}});
    home.Serve("/file", {"", 302, {{"Location", "file:///etc/passwd"}}});
    home.Serve("/end", {"home"});
    other.Serve("/end", {"other"});
    const auto get = [&](const char* path) {
        return Send(app, {.url = home.Url(path), .headers = {{"Authorization", "Bearer t"}}});
    };

    EXPECT_EQ(get("/near").Header("ETag"), std::nullopt);
    EXPECT_TRUE(home.Requests("/end").at(0).headers.contains("Authorization"));
    EXPECT_EQ(get("/far").Text(), "other");
    EXPECT_FALSE(other.Requests().at(0).headers.contains("Authorization"));
    const HttpResponse local = get("/file");
    EXPECT_EQ(local.result, HttpResult::ConnectionError);
    EXPECT_EQ(local.Text(), "");
}

TEST(Http, OnlyAWholeReplyFromATrustedServerSucceeds) {
    Sandbox sandbox;
    TestServer plain;
    sandbox.ServeFile("/a.json", std::string(1000, 'a'));
    const HttpRequest request{.url = sandbox.Url("/a.json")};
    {
        TestApp withoutTheCertificate;
        EXPECT_EQ(Send(withoutTheCertificate, request).result, HttpResult::ConnectionError);
    }
    TestApp app({.settingsFile = sandbox.SettingsFile()});
    EXPECT_EQ(Send(app, request).result, HttpResult::Success);

    sandbox.Cut("/a.json", 1);
    EXPECT_EQ(Send(app, request).result, HttpResult::ConnectionError);
    sandbox.Answer("/a.json", {302, "", {{"Location", plain.Url("/")}}});
    EXPECT_EQ(Send(app, request).result, HttpResult::ConnectionError);
    EXPECT_TRUE(plain.Requests().empty());
    sandbox.Stop();
    EXPECT_EQ(Send(app, request).result, HttpResult::ConnectionError);
}

TEST(Http, ARequestSucceedsAfterTheServerHasClosedManyIdleConnections) {
    constexpr int kConnections = 8;
    constexpr std::chrono::seconds kLongerThanTheServerWaits(6);
    Sandbox sandbox;
    sandbox.ServeFile("/a.json", "{}");
    TestApp app({.settingsFile = sandbox.SettingsFile()});
    const HttpRequest request{.url = sandbox.Url("/a.json")};

    sandbox.Stall("/a.json");
    for (int sent = 0; sent < kConnections; ++sent) Service<HttpClient>().Send(request);
    ASSERT_TRUE(app.StepUntil([&] { return sandbox.StalledRequests() == kConnections; }));
    sandbox.ClearFaults();
    ASSERT_TRUE(app.StepUntil([] { return !OutsideWork::Any(); }));

    std::this_thread::sleep_for(kLongerThanTheServerWaits);
    EXPECT_EQ(Send(app, request).error, "");
}

TEST(Http, AStalledRequestReportsProgressEveryFrameAndDoesNotHoldUpTheExit) {
    Sandbox sandbox;
    sandbox.Stall("/slow");
    TestApp app({.settingsFile = sandbox.SettingsFile()});
    int reports = 0;
    Service<HttpClient>().Send({.url = sandbox.Url("/slow")}, [&](float, float) { ++reports; });
    ASSERT_TRUE(app.StepUntil([&] { return sandbox.StalledRequests() == 1; }));

    reports = 0;
    app.Step(3);
    EXPECT_EQ(reports, 3);
    app.Restart();
    EXPECT_FALSE(OutsideWork::Any());
}

}  // namespace
}  // namespace Mirrorling
