/*
 * Sends real requests over the loopback network and checks which of them are refused, redirected,
 * repeated or failed. Send hands a request to the HttpClient service and waits for its reply
 * through the app. TestServer and Sandbox give prepared replies, while DroppingServer plays a
 * server that closes the connections it had kept. Its accepting thread starts a thread for each
 * connection, and these share one list of arrived requests under a mutex.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "core/worker.h"
#include "platform/http/http_client.h"
#include "support/sandbox.h"
#include "support/test_app.h"
#include "support/test_server.h"

namespace Mirrorling {
namespace {

// Makes one plain call of starting and waiting, so an exception from either comes out here, where
// the test for refused requests expects it.
HttpResponse Send(TestApp& app, HttpRequest request) {
    return app.Await(Service<HttpClient>().Send(std::move(request)));
}

/// A loopback server that keeps each connection after answering its first request, and closes it without a word when
/// a second request comes on it, as a server does that has just timed the connection out. It counts what arrives.
class DroppingServer {
public:
    DroppingServer() : _listener(socket(AF_INET, SOCK_STREAM, 0)) {
        // Port 0 asks the system for a free port, and getsockname below reads back which one it
        // gave, for Url to use.
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        if (bind(_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(_listener, 8) != 0 ||
            getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            throw std::runtime_error("The dropping server can't listen");
        }
        _port = ntohs(address.sin_port);
        // Started last, when the socket is listening and the members that the thread uses have
        // been built.
        _thread = std::thread([this] { Accept(); });
    }
    ~DroppingServer() {
        // The shutdown makes the waiting accept fail, which ends the accepting thread. That thread
        // is joined first because it is the one that adds to _connections; the list can then be
        // walked without a lock. A connection's thread may still wait in recv, so clients must
        // have closed their connections by now.
        shutdown(_listener, SHUT_RDWR);
        close(_listener);
        _thread.join();
        for (std::thread& connection : _connections) connection.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    /// The request lines that arrived, answered or not.
    std::vector<std::string> Arrived() const {
        const std::lock_guard lock(_mutex);
        return _arrived;
    }

private:
    void Accept() {
        // A negative result ends the loop, as happens once the destructor has shut the listener.
        for (int connection; (connection = accept(_listener, nullptr, nullptr)) >= 0;) {
            _connections.emplace_back([this, connection] { Serve(connection); });
        }
    }
    void Serve(int connection) {
        // Holds what has arrived and hasn't been handled yet. TCP keeps no borders between
        // messages, so one recv may bring part of a request or the start of the next.
        std::string received;
        for (int request = 0;; ++request) {
            std::size_t end;
            while ((end = received.find("\r\n\r\n")) == std::string::npos) {
                char buffer[4096];
                const ssize_t size = recv(connection, buffer, sizeof buffer, 0);
                // Zero means that the client has closed the connection, and a negative size is an
                // error; both end this thread.
                if (size <= 0) return void(close(connection));
                received.append(buffer, size);
            }
            const std::size_t length = received.find("Content-Length: ");
            // A match counts only inside the headers. Without one, find gives npos, the largest
            // value, which also fails the test and makes the body size 0. The literal's size
            // includes its final zero, so 17 - 1 = 16 characters are skipped before the number.
            const std::size_t bodySize =
                length < end ? std::stoul(received.substr(length + std::size("Content-Length: ") - 1)) : 0;
            // The 4 is the blank line after the headers. With end at 120 and a body of 17 bytes,
            // the request is whole at 141 bytes.
            while (received.size() < end + 4 + bodySize) {
                char buffer[4096];
                const ssize_t size = recv(connection, buffer, sizeof buffer, 0);
                if (size <= 0) return void(close(connection));
                received.append(buffer, size);
            }
            {
                const std::lock_guard lock(_mutex);
                // Noted before the connection may be dropped, so a request that gets no answer is
                // counted too.
                _arrived.push_back(received.substr(0, received.find("\r\n")));
            }
            // Takes off exactly one request and keeps any bytes of the next.
            received.erase(0, end + 4 + bodySize);
            if (request > 0) return void(close(connection));
            constexpr std::string_view kReply =
                "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: keep-alive\r\n\r\nok";
            // MSG_NOSIGNAL turns writing to a client that has gone into an error result; the
            // signal sent otherwise would end the whole test process.
            send(connection, kReply.data(), kReply.size(), MSG_NOSIGNAL);
        }
    }

    int _listener;
    int _port = 0;
    std::thread _thread;
    std::vector<std::thread> _connections;
    mutable std::mutex _mutex;
    std::vector<std::string> _arrived;
};

TEST(Http, RefusesLineBreaksAndLocalFiles) {
    TestServer server;
    TestApp app;
    // Line breaks are tried in a header's value, in its name and in the URL, since a break would
    // start a new header line in the request.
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
    // Covers the refused requests as well as the one without a host: none may have reached the
    // server.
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

    // The redirect had an ETag and the final reply has none, so headers of the first must not show
    // up in the second.
    EXPECT_EQ(get("/near").Header("ETag"), std::nullopt);
    EXPECT_TRUE(home.Requests("/end").at(0).headers.contains("Authorization"));
    EXPECT_EQ(get("/far").Text(), "other");
    EXPECT_FALSE(other.Requests().at(0).headers.contains("Authorization"));
    const HttpResponse local = get("/file");
    // A file address given directly throws, but one met in a redirect comes back as a failed reply
    // with no text.
    EXPECT_EQ(local.result, HttpResult::ConnectionError);
    EXPECT_EQ(local.Text(), "");
}

TEST(Http, OnlyAWholeReplyFromATrustedServerSucceeds) {
    Sandbox sandbox;
    TestServer plain;
    sandbox.ServeFile("/a.json", std::string(1000, 'a'));
    const HttpRequest request{.url = sandbox.Url("/a.json")};
    {
        // The settings file is what makes an app accept the sandbox's certificate, so the same
        // request fails without it.
        TestApp withoutTheCertificate;
        EXPECT_EQ(Send(withoutTheCertificate, request).result, HttpResult::ConnectionError);
    }
    TestApp app({.settingsFile = sandbox.SettingsFile()});
    EXPECT_EQ(Send(app, request).result, HttpResult::Success);

    sandbox.Cut("/a.json", 1);
    EXPECT_EQ(Send(app, request).result, HttpResult::ConnectionError);
    // The redirect leads from the encrypted sandbox to a plain server. It has to fail before
    // anything is sent there, which the check of plain's requests confirms.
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

    // Stalled requests stay open side by side, so none can take over a connection that another has
    // finished with. Answered at once, they might all have used a single one.
    sandbox.Stall("/a.json");
    for (int sent = 0; sent < kConnections; ++sent) Service<HttpClient>().Send(request);
    ASSERT_TRUE(app.StepUntil([&] { return sandbox.StalledRequests() == kConnections; }));
    sandbox.ClearFaults();
    ASSERT_TRUE(app.StepUntil([] { return !OutsideWork::Any(); }));

    // The server's patience runs on the real clock, so stepping the app wouldn't make it close
    // anything.
    std::this_thread::sleep_for(kLongerThanTheServerWaits);
    // Comparing the error text rather than the result makes a failure print its cause.
    EXPECT_EQ(Send(app, request).error, "");
}

TEST(Http, APostIsNeverSentAgainOnANewConnectionWhenAKeptOneIsDropped) {
    // Declared before the app and so destroyed after it, as its destructor waits for connections
    // to end.
    DroppingServer server;
    TestApp app;
    // Leaves one connection kept open, which the server will drop at the next request on it.
    EXPECT_EQ(Send(app, {.url = server.Url("/first")}).result, HttpResult::Success);

    HttpRequest post{.method = "POST", .url = server.Url("/v2/user_avatars/init")};
    post.SetBody(R"({"storage":"GCS"})");
    EXPECT_EQ(Send(app, post).result, HttpResult::Success);
    // A GET may be sent again, and is, as each kept connection that it takes is dropped.
    EXPECT_EQ(Send(app, {.url = server.Url("/again")}).result, HttpResult::Success);

    // The POST succeeded and arrived once, so it neither met the dropped connection nor was
    // repeated. The GET must have arrived at least twice: unanswered on a kept connection, then
    // answered on a new one.
    const std::vector<std::string> arrived = server.Arrived();
    EXPECT_EQ(std::ranges::count(arrived, "POST /v2/user_avatars/init HTTP/1.1"), 1);
    EXPECT_GT(std::ranges::count(arrived, "GET /again HTTP/1.1"), 1);
}

TEST(Http, AStalledRequestReportsProgressEveryFrameAndDoesNotHoldUpTheExit) {
    Sandbox sandbox;
    sandbox.Stall("/slow");
    TestApp app({.settingsFile = sandbox.SettingsFile()});
    int reports = 0;
    Service<HttpClient>().Send({.url = sandbox.Url("/slow")}, [&](float, float) { ++reports; });
    ASSERT_TRUE(app.StepUntil([&] { return sandbox.StalledRequests() == 1; }));

    // The frames spent waiting for the request to arrive may have reported too, so the count
    // starts afresh; three steps then make exactly three reports.
    reports = 0;
    app.Step(3);
    EXPECT_EQ(reports, 3);
    // The request is still unanswered here, and the restart must give it up and leave no work
    // behind.
    app.Restart();
    EXPECT_FALSE(OutsideWork::Any());
}

}  // namespace
}  // namespace Mirrorling
