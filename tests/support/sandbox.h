#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Mirrorling {

/// A `mirrorling-sandbox` of one test's own, on a free port with a temporary state folder. It ends with this object,
/// or with the thread that made it. Every method waits for the sandbox and throws when it refuses.
///
/// A `match` is any part of a request's path and query; the empty text matches every request.
class Sandbox {
public:
    using Texts = std::map<std::string, std::string>;

    struct Reply {
        int status = 0;  // 0: no complete reply came
        std::string body;
        Texts headers;
    };

    struct Request {
        std::string method;
        std::string target;  // path and query, as sent
        Texts headers;       // by lower-case name
        std::string body;    // the first 16 KiB
        std::vector<std::string> formFields;
        int status = 0;
        std::string reply;  // the first 16 KiB; empty for files
    };

    struct Avatar {
        std::string id;
        std::string scanId;
        std::string status;
        std::string sample;
    };

    struct Account {
        std::string id;
        std::string email;
        std::string accessToken;
        std::vector<Avatar> avatars;
    };

    struct IdentityUser {
        std::string id;
        std::string email;
        bool anonymous = false;
    };

    /// The members of a JSON object in their order. Values that are not texts appear as JSON.
    struct Record : std::vector<std::pair<std::string, std::string>> {
        std::string Get(const std::string& name) const;
    };

    struct Event {
        std::string name;
        Record parameters;
    };

    struct Slot {
        std::string uploadJson;  // as the backend answers an upload start
        std::string uploadUrl;
        std::string downloadUrl;
    };

    static constexpr int Always = -1;

    /// Serves the built sample content, or `servedFolder` in its place.
    explicit Sandbox(std::filesystem::path servedFolder = {});
    ~Sandbox();

    /// Kills the program, so that connections are refused. The state stays.
    void Stop();
    /// Starts it again, on the same port unless that has been taken. Faults and the list of requests are gone.
    void Restart();

    std::filesystem::path SettingsFile() const;
    const Texts& Settings() const;
    std::string Url(const std::string& path = "") const;
    std::string AdminToken() const;

    /// Sends a request as any client could. `target` is a path or one of the sandbox's URLs.
    Reply Send(const std::string& method, const std::string& target, const std::string& body = "",
               const Texts& headers = {}) const;

    /// Answers with an error status without acting on the request.
    void Fail(const std::string& match, int status = 500, int times = Always);
    /// Answers with that reply without acting on the request.
    void Answer(const std::string& match, const Reply& reply, int times = Always);
    /// Acts on the request, then closes the connection halfway through the reply.
    void Cut(const std::string& match, int times = Always);
    /// Holds requests until `ClearFaults`.
    void Stall(const std::string& match, int times = Always);
    /// Fails or cuts about that share of the requests, repeatably for a seed and an order of requests.
    void FailAtRandom(double share, unsigned seed, const std::string& match = "");
    /// Answers about that share of the requests with that reply, without acting on them, repeatably for a seed.
    void AnswerAtRandom(double share, unsigned seed, const Reply& reply, const std::string& match = "");
    /// Holds the requests of that method only ("DELETE"), until `ClearFaults` or `Release`. The first `skip` of them
    /// go by untouched.
    void Hold(const std::string& method, const std::string& match, int times = Always, int skip = 0);
    /// How `Release` ends the held requests.
    enum class Ending {
        Served,    // as if they had never been held
        Answered,  // with a reply, and the service never sees them
        Cut,       // the service acts, and only half of its reply is sent
    };
    /// Lets the requests held so far go on, each ended that way (an answer with `reply`), and keeps the faults.
    void Release(Ending ending, const Reply& reply);
    void Release(Ending ending = Ending::Served);
    void ClearFaults();
    int StalledRequests() const;

    /// Moves the sandbox's clock on, which ends jobs and expires tokens and signed URLs.
    void AdvanceClock(int64_t seconds);
    /// Computations end after `seconds` or at the `polls`-th status read (at first 20 and 3). Zero means never.
    void SetJobPace(int seconds, int polls);
    /// How many sample avatars the accounts opened from now on start with (at first 3).
    void SetStarterAvatars(int count);
    void SetRemoteConfig(const std::string& key, const std::string& value);
    /// Serves `content` at `path` ("/designers.json"), in place of any built file.
    void ServeFile(const std::string& path, const std::string& content);

    /// A user whom both the identity service and the backend know.
    Account AddAccount(const std::string& email, const std::string& password);
    /// A queued or processing avatar goes on at the job pace.
    Avatar AddAvatar(const std::string& accountId, const std::string& status = "calc_ok",
                     const std::string& vendor = "vorn");
    /// The scan stays at this status. "calc_ok" and "calc_failure" are pushed to the owner's devices.
    void SetScanStatus(const std::string& avatarId, const std::string& status);
    void SetAddonStatus(const std::string& avatarId, const std::string& status);
    /// Sends a message to every registered device.
    void Push(const Texts& data, const std::string& title = "", const std::string& body = "");
    Slot Presign(const std::string& key);

    std::vector<Account> Accounts() const;
    /// The identity service's users.
    std::vector<IdentityUser> IdentityUsers() const;
    /// The id of the backend account that an access token names, or empty when the backend refuses it.
    std::string AccountOfToken(const std::string& accessToken) const;
    /// The requests that have been answered, oldest first.
    std::vector<Request> Requests(const std::string& match = "") const;
    void ForgetRequests();
    std::vector<Event> Analytics() const;
    /// "name", "email", "feedback", "user_id".
    std::vector<Record> Feedback() const { return Journal("feedback"); }
    /// "key", "method", "size", "etag", and the "file" that holds the bytes.
    std::vector<Record> Uploads() const { return Journal("uploads"); }
    /// "scan_id" and "reason" of the scans whose recording was not acceptable.
    std::vector<Record> Rejections() const { return Journal("rejections"); }
    std::vector<Record> CrashReports() const { return Journal("crashes"); }
    /// "kind" ("account", "avatar" or "scan"), "caller" (an account id), "callerLogins" and "avatarIds" (JSON lists)
    /// of every deletion, across restarts of the sandbox.
    std::vector<Record> Deletions() const { return Journal("deletions"); }
    /// "source" and "target" (account ids), "sourceLogins", "targetLogins", the "avatarIds" handed over and the sample
    /// people "dropped" because the target had them already (JSON lists) of every merge of one account into another,
    /// across restarts of the sandbox.
    std::vector<Record> Merges() const { return Journal("merges"); }

    /// The id of the account that an identity user signs in to, or the empty text while it has none.
    std::string AccountOfIdentityUser(const std::string& userId) const;
    /// The ids of the accounts that an e-mail and its password lead to.
    std::vector<std::string> AccountsOfEmails() const;

private:
    std::vector<Record> Journal(const std::string& topic) const;

    class Process;
    std::unique_ptr<Process> _process;
};

}  // namespace Mirrorling
