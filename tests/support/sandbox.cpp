/*
 * Turns method calls into HTTP requests to a sandbox program running as a child process, and its
 * JSON answers into plain structs. `Process` holds the child, its state folder and what is learned
 * from it at each start: the URL, the settings and the control token. Tests' own requests go
 * through `Send`, which reports failures as a status, while orders to the sandbox go through
 * `Control`, which adds the token and throws unless the answer is 200.
 */
#include "support/sandbox.h"

#include <unistd.h>

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "support/ready_child.h"

namespace Mirrorling {

using Json = nlohmann::ordered_json;
using Path = std::filesystem::path;

namespace {

// This bounds the wait for data, so a request that a fault holds comes back with status 0 after
// about this long.
constexpr time_t ReplyTimeoutSeconds = 120;

// A file that cannot be opened gives an empty text, not an error.
std::string ReadText(const Path& file) {
    std::ifstream stream(file);
    return {std::istreambuf_iterator<char>(stream), {}};
}

// Counts up to the closing null pointer, which is left out.
std::size_t CountOf(char** variables) {
    std::size_t count = 0;
    while (variables[count]) ++count;
    return count;
}

// Texts lose their quotes and other values stay JSON: {"a": "x", "n": 3, "l": ["y"]} gives x, 3
// and ["y"].
Sandbox::Record ToRecord(const Json& object) {
    Sandbox::Record record;
    for (const auto& [name, value] : object.items()) {
        record.emplace_back(name, value.is_string() ? value.get<std::string>() : value.dump());
    }
    return record;
}

// The braces fill the fields of `Avatar` by position, so the order here has to follow the struct.
// `at` throws when a member is missing.
Sandbox::Avatar ToAvatar(const Json& avatar) {
    return {avatar.at("id"), avatar.at("scanId"), avatar.at("status"), avatar.at("sample")};
}

Sandbox::Account ToAccount(const Json& record) {
    Sandbox::Account account{record.at("id"), record.at("email"), record.at("accessToken")};
    for (const Json& avatar : record.at("avatars")) account.avatars.push_back(ToAvatar(avatar));
    return account;
}

}  // namespace

// The folder belongs to this object and not to the child, so `Stop` and `Start` can alternate and
// each new child finds the state that the last one left.
class Sandbox::Process {
public:
    explicit Process(Path servedFolder) : _servedFolder(std::move(servedFolder)) {
        std::string name = std::filesystem::temp_directory_path() / "mirrorling-sandbox-XXXXXX";
        // `mkdtemp` overwrites the X's in place, so `name` is the real path only after this call.
        if (!mkdtemp(name.data())) throw std::runtime_error("Cannot create " + name);
        folder = name;
    }

    ~Process() {
        // The child has to be gone before its folder is removed, or it could still write there.
        // The error code keeps the destructor from throwing.
        Stop();
        std::error_code ignored;
        remove_all(folder, ignored);
    }

    void Start() {
        // The program is looked for beside the running test's executable, whatever the working
        // directory is.
        const Path program = std::filesystem::canonical("/proc/self/exe").replace_filename("mirrorling-sandbox");
        std::vector<std::string> arguments = {"--state", folder.string()};
        if (!_servedFolder.empty()) arguments.insert(arguments.end(), {"--served", _servedFolder.string()});
        // This returns only once the child has printed its ready line, and the files below are
        // read after that. When the child does not start, it throws and `_child` stays empty.
        _child.emplace(program.string(), arguments, std::vector<std::string>(environ, environ + CountOf(environ)));
        url = _child->Url();
        settings = Json::parse(ReadText(folder / "settings.json")).get<Texts>();
        _controlToken = ReadText(folder / "control-token");
    }

    // The destructor of `ReadyChild` kills the child and waits for it. `url` and `settings` keep
    // their last values, and stopping twice does no harm.
    void Stop() { _child.reset(); }

    Reply Send(const std::string& method, const std::string& target, const std::string& body,
               const Texts& headers) const {
        // Writing to a connection that the sandbox has cut must not end the test.
        signal(SIGPIPE, SIG_IGN);
        // Each call has a client of its own, so no connection is carried over from one request, or
        // one run of the sandbox, to the next.
        httplib::Client client(url);
        client.set_ca_cert_path(settings.at("tls.caFile"));
        // The target goes out exactly as given, which keeps signed URLs intact. Callers have to
        // escape what needs it.
        client.set_url_encode(false);
        client.set_tcp_nodelay(true);
        client.set_read_timeout(ReplyTimeoutSeconds);

        httplib::Request request;
        request.method = method;
        // A full URL of the sandbox is cut down to its path and query: `url` + "/a?b=1" becomes
        // "/a?b=1". Anything else is taken for a path.
        request.path = target.starts_with(url) ? target.substr(url.size()) : target;
        request.body = body;
        request.headers.insert(headers.begin(), headers.end());
        const httplib::Result result = client.send(request);
        // A refused, cut or timed-out connection is a result that tests look for, so it becomes
        // status 0 instead of an exception.
        if (!result) return {};
        // `Texts` holds one value for a name, so a header that is repeated under the same spelling
        // appears once.
        return {result->status, result->body, {result->headers.begin(), result->headers.end()}};
    }

    // `path` has no leading slash: "faults" becomes "/control/faults". The body of a 200 must be
    // JSON for every method, even where the caller drops the result, since parsing an empty one
    // throws.
    Json Control(const std::string& method, const std::string& path, const std::string& body = "") const {
        const Reply reply = Send(method, "/control/" + path, body, {{"Authorization", "Bearer " + _controlToken}});
        if (reply.status != 200) {
            throw std::runtime_error("The sandbox answered " + path + " with " + std::to_string(reply.status) + " " +
                                     reply.body);
        }
        return Json::parse(reply.body);
    }

    Json Post(const std::string& path, const Json& body) const { return Control("POST", path, body.dump()); }

    Path folder;
    std::string url;
    Texts settings;

private:
    Path _servedFolder;
    std::string _controlToken;
    std::optional<ReadyChild> _child;
};

// The first member of that name wins. A missing name and an empty value both give the empty text.
std::string Sandbox::Record::Get(const std::string& name) const {
    const auto found = std::ranges::find(*this, name, &value_type::first);
    return found == end() ? "" : found->second;
}

// `_process` already owns the folder when `Start` runs, so the folder is removed even if that
// throws.
Sandbox::Sandbox(Path servedFolder) : _process(std::make_unique<Process>(std::move(servedFolder))) {
    _process->Start();
}

// Defined here because `Process` must be a complete type where the `unique_ptr` deletes it.
Sandbox::~Sandbox() = default;

void Sandbox::Stop() {
    _process->Stop();
}

// `Start` reads the URL, settings and token anew, so texts obtained from `Url` before this may
// name a port no longer in use.
void Sandbox::Restart() {
    _process->Stop();
    _process->Start();
}

Path Sandbox::SettingsFile() const {
    return _process->folder / "settings.json";
}

// The reference leads into `Process`, and a restart replaces what it shows. Copy a value that has
// to outlast one.
const Sandbox::Texts& Sandbox::Settings() const {
    return _process->settings;
}

std::string Sandbox::Url(const std::string& path) const {
    return _process->url + path;
}

// Read from the state folder at each call, without asking the child.
std::string Sandbox::AdminToken() const {
    return ReadText(_process->folder / "admin-token");
}

Sandbox::Reply Sandbox::Send(const std::string& method, const std::string& target, const std::string& body,
                             const Texts& headers) const {
    return _process->Send(method, target, body, headers);
}

void Sandbox::Fail(const std::string& match, int status, int times) {
    Answer(match, {status, R"({"detail":"Told to fail"})"}, times);
}

void Sandbox::Answer(const std::string& match, const Reply& reply, int times) {
    _process->Post("faults", {{"kind", "answer"},
                              {"match", match},
                              {"status", reply.status},
                              {"body", reply.body},
                              {"headers", reply.headers},
                              {"times", times}});
}

void Sandbox::Cut(const std::string& match, int times) {
    _process->Post("faults", {{"kind", "cut"}, {"match", match}, {"times", times}});
}

void Sandbox::Stall(const std::string& match, int times) {
    _process->Post("faults", {{"kind", "stall"}, {"match", match}, {"times", times}});
}

void Sandbox::FailAtRandom(double share, unsigned seed, const std::string& match) {
    // A share of 0.2 gives 0.1 for errors. The cuts then see only the remaining 0.9 and need a
    // chance of 0.1 / 0.9, about 0.11, to make up the other 0.1. `share` belongs between 0 and 1;
    // at 1 the second chance is 0.5 / 0.5 = 1. The inverted seed gives the two faults different
    // seeds.
    const double half = share / 2;
    _process->Post("faults", {{"kind", "answer"}, {"match", match}, {"chance", half}, {"seed", seed}});
    // The second fault only sees what the first has let through.
    _process->Post("faults", {{"kind", "cut"}, {"match", match}, {"chance", half / (1 - half)}, {"seed", ~seed}});
}

void Sandbox::AnswerAtRandom(double share, unsigned seed, const Reply& reply, const std::string& match) {
    _process->Post("faults", {{"kind", "answer"},
                              {"match", match},
                              {"status", reply.status},
                              {"body", reply.body},
                              {"headers", reply.headers},
                              {"chance", share},
                              {"seed", seed}});
}

// The same kind of fault as `Stall`, narrowed to a method. With `times` 1 and `skip` 1, the first
// matching request passes and the second is held.
void Sandbox::Hold(const std::string& method, const std::string& match, int times, int skip) {
    _process->Post("faults",
                   {{"kind", "stall"}, {"method", method}, {"match", match}, {"times", times}, {"skip", skip}});
}

// `reply` is sent along for every ending, though it only matters for `Answered`.
void Sandbox::Release(Ending ending, const Reply& reply) {
    static const std::map<Ending, const char*> kinds = {
        {Ending::Served, "serve"}, {Ending::Answered, "answer"}, {Ending::Cut, "cut"}};
    _process->Post(
        "release",
        {{"kind", kinds.at(ending)}, {"status", reply.status}, {"body", reply.body}, {"headers", reply.headers}});
}

void Sandbox::Release(Ending ending) {
    Release(ending, {});
}

void Sandbox::ClearFaults() {
    _process->Control("DELETE", "faults");
}

// The answer is a bare JSON number, and the conversion to int throws if it is anything else.
int Sandbox::StalledRequests() const {
    return _process->Control("GET", "stalled");
}

void Sandbox::AdvanceClock(int64_t seconds) {
    _process->Post("clock", {{"seconds", seconds}});
}

void Sandbox::SetJobPace(int seconds, int polls) {
    _process->Post("configure", {{"jobSeconds", seconds}, {"jobPolls", polls}});
}

void Sandbox::SetStarterAvatars(int count) {
    _process->Post("configure", {{"starterAvatars", count}});
}

void Sandbox::SetRemoteConfig(const std::string& key, const std::string& value) {
    _process->Post("configure", {{"remoteConfig", Texts{{key, value}}}});
}

// `path` needs its leading slash, as it is joined straight to "files". The content travels as the
// raw body, not wrapped in JSON.
void Sandbox::ServeFile(const std::string& path, const std::string& content) {
    _process->Control("PUT", "files" + path, content);
}

Sandbox::Account Sandbox::AddAccount(const std::string& email, const std::string& password) {
    return ToAccount(_process->Post("accounts", {{"email", email}, {"password", password}}));
}

Sandbox::Avatar Sandbox::AddAvatar(const std::string& accountId, const std::string& status, const std::string& vendor) {
    return ToAvatar(_process->Post("avatars", {{"accountId", accountId}, {"status", status}, {"vendor", vendor}}));
}

// The id becomes part of the path unescaped, since `Send` encodes nothing.
void Sandbox::SetScanStatus(const std::string& avatarId, const std::string& status) {
    _process->Post("scan-status/" + avatarId, {{"status", status}});
}

void Sandbox::SetAddonStatus(const std::string& avatarId, const std::string& status) {
    _process->Post("addon-status/" + avatarId, {{"status", status}});
}

void Sandbox::Push(const Texts& data, const std::string& title, const std::string& body) {
    _process->Post("push", {{"data", data}, {"title", title}, {"body", body}});
}

// The whole upload object is kept as JSON text, and its URL is also taken out for tests that need
// nothing else.
Sandbox::Slot Sandbox::Presign(const std::string& key) {
    const Json slot = _process->Post("presign", {{"key", key}});
    return {slot.at("upload").dump(), slot.at("upload").at("url"), slot.at("downloadUrl")};
}

std::vector<Sandbox::Account> Sandbox::Accounts() const {
    std::vector<Account> accounts;
    for (const Json& record : _process->Control("GET", "accounts")) accounts.push_back(ToAccount(record));
    return accounts;
}

std::vector<Sandbox::IdentityUser> Sandbox::IdentityUsers() const {
    std::vector<IdentityUser> users;
    for (const Json& user : _process->Control("GET", "identity-users")) {
        users.push_back({user.at("id"), user.at("email"), user.at("anonymous")});
    }
    return users;
}

// This asks the backend as a client would, not over the control path, so a fault that matches
// "/v1/users/me" affects the result. Any status but 200 gives the empty text, including 0 for no
// reply.
std::string Sandbox::AccountOfToken(const std::string& accessToken) const {
    if (accessToken.empty()) return "";
    const Reply reply = Send("GET", "/v1/users/me", "", {{"Authorization", "Bearer " + accessToken}});
    return reply.status == 200 ? Json::parse(reply.body).value("id", "") : "";
}

// The sandbox sends its whole list and the filter is applied here, as a case-sensitive search in
// path and query. An empty `match` is found in every target.
std::vector<Sandbox::Request> Sandbox::Requests(const std::string& match) const {
    std::vector<Request> requests;
    for (const Json& entry : _process->Control("GET", "requests")) {
        const std::string target = entry.at("target");
        if (target.find(match) == std::string::npos) continue;
        requests.push_back({entry.at("method"), target, entry.at("headers"), entry.at("body"), entry.at("formFields"),
                            entry.at("status"), entry.at("reply")});
    }
    return requests;
}

void Sandbox::ForgetRequests() {
    _process->Control("DELETE", "requests");
}

std::vector<Sandbox::Event> Sandbox::Analytics() const {
    std::vector<Event> events;
    for (const Json& entry : _process->Control("GET", "journals/analytics")) {
        events.push_back({entry.at("name"), ToRecord(entry.at("parameters"))});
    }
    return events;
}

std::string Sandbox::AccountOfIdentityUser(const std::string& userId) const {
    return _process->Control("GET", "identity-account/" + userId);
}

std::vector<std::string> Sandbox::AccountsOfEmails() const {
    return _process->Control("GET", "email-accounts");
}

// Serves the named journals in the header, such as `Uploads` and `Merges`. Lists inside an entry
// arrive as JSON text, so "avatarIds" may read ["a","b"] and has to be parsed again.
std::vector<Sandbox::Record> Sandbox::Journal(const std::string& topic) const {
    std::vector<Record> records;
    for (const Json& entry : _process->Control("GET", "journals/" + topic)) records.push_back(ToRecord(entry));
    return records;
}

}  // namespace Mirrorling
