/*
 * Runs an HTTPS server on cpp-httplib and translates between its types and ours. For a request,
 * ReadHead and ReadBody fill a Request, the handler given to Serve returns a Reply, and Send hands
 * that back as a content provider the library pulls chunks from. Bind must succeed before Serve,
 * which blocks while it accepts connections on the socket Bind opened.
 */
#include "base/https_server.h"

#include <httplib.h>

namespace Sandbox {
namespace {

constexpr const char* Loopback = "127.0.0.1";
constexpr size_t LargestBody = size_t(1) << 30;
constexpr size_t ChunkSize = 256 * 1024;
constexpr size_t RequestsPerConnection = 1000;
constexpr time_t TimeoutSeconds = 120;  // a client may pause between frames, or in a debugger

// Each job is one connection, which may carry many requests. Threads are detached at once, so no
// connection waits for a free worker and there is no pool to shut down.
class ThreadPerConnection final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> connection) override { std::thread(std::move(connection)).detach(); }
    void shutdown() override {}
};

// Names are lowered because they are looked up that way, as Bearer does with authorization. A
// header sent twice keeps the value read last.
Request ReadHead(const httplib::Request& incoming) {
    Request request{.method = incoming.method, .target = incoming.target};
    for (const auto& [sentName, value] : incoming.headers) {
        std::string name = sentName;
        std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
        // The library lists the two ends of the connection among the headers.
        if (!name.starts_with("remote_") && !name.starts_with("local_")) request.headers[name] = value;
    }
    return request;
}

// False means the body could not be read, and Serve then answers 400 without calling the handler.
bool ReadBody(const httplib::Request& incoming, const httplib::ContentReader& read, Request& request) {
    if (!incoming.has_header("Content-Length") && !incoming.has_header("Transfer-Encoding")) return true;
    if (!incoming.is_multipart_form_data()) {
        return read([&](const char* data, size_t size) {
            request.body.append(data, size);
            return true;
        });
    }
    return read(
        [&](const httplib::MultipartFormData& part) {
            // The first callback opens a part and the second may run several times for it, so
            // content is appended to the newest part.
            request.parts.push_back({part.name});
            return true;
        },
        [&](const char* data, size_t size) {
            if (request.parts.empty()) return false;
            request.parts.back().content.append(data, size);
            return true;
        });
}

void Send(Reply reply, httplib::Response& response) {
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) response.set_header(name, value);

    std::shared_ptr<std::istream> source;
    size_t size = reply.body.size();
    if (reply.file.empty()) {
        source = std::make_shared<std::istringstream>(std::move(reply.body));
    } else {
        source = std::make_shared<std::ifstream>(reply.file, std::ios::binary);
        size = file_size(reply.file);
    }
    if (size == 0 && !reply.cutShort) return;

    // The full size is still announced below: a cut reply of 1000 bytes stops after 500, and the
    // provider's false makes the library drop the connection.
    const size_t end = reply.cutShort ? size / 2 : size;
    // The library calls this after Send has returned, so the stream is shared and held by the
    // lambda.
    const auto provide = [source, end](size_t offset, size_t length, httplib::DataSink& sink) {
        if (offset >= end) return false;
        std::string chunk(std::min({length, end - offset, ChunkSize}), '\0');
        return source->seekg(std::streamoff(offset)).read(chunk.data(), std::ssize(chunk)) &&
               sink.write(chunk.data(), chunk.size());
    };
    // An empty reply that is cut announces one byte, which never comes.
    response.set_content_provider(std::max<size_t>(size, 1), reply.contentType, provide);
}

}  // namespace

class HttpsServer::Listener final : public httplib::SSLServer {
public:
    using SSLServer::SSLServer;

    /// The library's backlog of five makes a burst of connections wait a second for a retry.
    void WidenBacklog() { ::listen(svr_sock_, SOMAXCONN); }
};

HttpsServer::HttpsServer(const Certificate& certificate)
    : _listener(std::make_unique<Listener>(certificate.certificateFile.c_str(), certificate.keyFile.c_str())) {
    if (!_listener->is_valid()) throw std::runtime_error("Cannot load " + certificate.certificateFile.string());
    _listener->new_task_queue = [] { return new ThreadPerConnection; };
    // The default options would let two sandboxes share a port.
    _listener->set_socket_options([](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    _listener->set_tcp_nodelay(true);
    _listener->set_keep_alive_max_count(RequestsPerConnection);
    _listener->set_payload_max_length(LargestBody);
    _listener->set_read_timeout(TimeoutSeconds);
    _listener->set_write_timeout(TimeoutSeconds);
}

// Defined here, where Listener is complete, as unique_ptr needs to delete it.
HttpsServer::~HttpsServer() = default;

int HttpsServer::Bind(int port) {
    if (port == 0) {
        port = _listener->bind_to_any_port(Loopback);
    } else if (!_listener->bind_to_port(Loopback, port)) {
        port = 0;
    }
    if (port <= 0) return 0;
    // Needs the socket that binding has just opened; listening again only changes the backlog.
    _listener->WidenBacklog();
    return port;
}

void HttpsServer::Serve(const std::function<Reply(Request&)>& handler) {
    // Both lambdas hold the handler by reference, so it must live as long as requests are
    // answered.
    const auto withoutBody = [&](const httplib::Request& incoming, httplib::Response& response) {
        Request request = ReadHead(incoming);
        Send(handler(request), response);
    };
    const auto withBody = [&](const httplib::Request& incoming, httplib::Response& response,
                              const httplib::ContentReader& read) {
        Request request = ReadHead(incoming);
        Send(ReadBody(incoming, read, request) ? handler(request) : Reply{.status = 400}, response);
    };
    // A dot would not match line breaks, which a decoded path can contain.
    const std::string anyPath = R"([\s\S]*)";
    _listener->Get(anyPath, withoutBody).Post(anyPath, withBody).Put(anyPath, withBody).Delete(anyPath, withBody);
    if (!_listener->listen_after_bind()) throw std::runtime_error("Cannot accept connections");
}

}  // namespace Sandbox
