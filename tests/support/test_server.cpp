/*
 * Answers HTTP requests from a table of replies, then from a folder, and else with a 404, while
 * keeping a record of what was asked. Requests are handled on the server's threads and the test
 * calls in from its own, so the replies, the record and the hold flag are touched only under one
 * mutex.
 */
#include "support/test_server.h"

#include <httplib.h>

#include <condition_variable>

#include "core/files.h"

namespace Mirrorling {

struct TestServer::State {
    void Answer(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex);
        // `seen` must be filled before the wait below: the wait gives up the mutex, and another
        // request may then grow the vector and move its elements.
        Request& seen = requests.emplace_back(
            Request{request.method, request.path, {request.headers.begin(), request.headers.end()}, request.body});
        for (const auto& [name, file] : request.files) {
            seen.sections[name] = file.filename + '|' + file.content_type + '|' + file.content;
        }
        // The reply is looked up after the wait, so one that a test serves during a hold still
        // counts.
        released.wait(lock, [this] { return !holding; });

        Reply reply{"Not found", 404};
        if (replies.contains(request.path)) {
            reply = replies[request.path];
        } else if (!folder.empty() && FileExists(folder + request.path)) {
            reply = {ReadText(folder + request.path)};
        }
        response.status = reply.status;
        response.headers.insert(reply.headers.begin(), reply.headers.end());
        response.set_content(reply.body, "application/octet-stream");
    }

    std::string folder;
    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable released;
    bool holding = false;
    std::map<std::string, Reply> replies;
    std::vector<Request> requests;
};

TestServer::TestServer(std::string folder) : _state(std::make_unique<State>()) {
    _state->folder = std::move(folder);
    httplib::Server& server = _state->server;
    const httplib::Server::Handler answer = std::bind_front(&State::Answer, _state.get());
    server.Get(".*", answer).Post(".*", answer).Put(".*", answer).Delete(".*", answer);
    server.set_keep_alive_max_count(1);  // an idle connection would hold up `Stop`
    // Binding comes before the thread starts, so the port is known, or the failure thrown, while
    // there is nothing to join.
    _state->port = server.bind_to_any_port("127.0.0.1");
    if (_state->port < 0) throw std::runtime_error("The test server found no port");
    _state->thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
}

TestServer::~TestServer() {
    Stop();
}

void TestServer::Stop() {
    // A held request would never return from its handler, and the join would wait for it forever.
    // A second call does no harm, as when the destructor follows a test's own `Stop`.
    Release();
    _state->server.stop();
    if (_state->thread.joinable()) _state->thread.join();
}

std::string TestServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_state->port) + path;
}

void TestServer::Serve(const std::string& path, Reply reply) {
    const std::lock_guard lock(_state->mutex);
    _state->replies[path] = std::move(reply);
}

void TestServer::Hold() {
    const std::lock_guard lock(_state->mutex);
    _state->holding = true;
}

void TestServer::Release() {
    {
        // Changed under the mutex, so that a handler can't miss the notice between checking the
        // flag and falling asleep.
        const std::lock_guard lock(_state->mutex);
        _state->holding = false;
    }
    _state->released.notify_all();
}

std::vector<TestServer::Request> TestServer::Requests(const std::string& prefix) const {
    const std::lock_guard lock(_state->mutex);
    // A copy, so the test can read it while more requests come in.
    std::vector<Request> found = _state->requests;
    std::erase_if(found, [&](const Request& request) { return !request.path.starts_with(prefix); });
    return found;
}

}  // namespace Mirrorling
