#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Sandbox {

/// A moment, as seconds since 1970 on the sandbox's clock, or a duration.
using Seconds = int64_t;

constexpr Seconds Hour = 60 * 60;
constexpr Seconds Day = 24 * Hour;

inline const std::string DefaultVendor = "vorn";

namespace Status {
inline const std::string Inited = "inited";
inline const std::string UploadStart = "upload_start";
inline const std::string UploadDone = "upload_done";
inline const std::string Queued = "calc_queued";
inline const std::string Processing = "calc_processing";
inline const std::string Ready = "calc_ok";
inline const std::string Failed = "calc_failure";
}  // namespace Status

/// A user of the identity service. One with neither a password nor a provider is anonymous.
struct IdentityUser {
    std::string id;
    std::string email;
    std::string passwordHash;
    std::map<std::string, std::string> providers;  // provider id -> the user's id there
};

/// A user of the backend.
struct Account {
    std::string id;
    std::string email;
    std::set<std::string> logins;  // "vendor:user id" of every sign-in that leads here
};

/// Work that the sandbox pretends to be busy with.
struct Job {
    bool running = false;
    Seconds startedAt = 0;
    int polls = 0;
};

struct Scan {
    std::string id;
    std::string status = Status::Inited;
    std::string sample;  // the sample person handed out as its result
    std::string vendorName;
    std::string configName;
    std::string callbackUrl;
    std::string clothesId;  // set when the scan is the bake of a garment
    std::string objectKey;
    std::string etag;
    Seconds createdAt = 0;
    Seconds processedAt = 0;
    Job job;
};

struct Avatar {
    std::string id;
    std::string accountId;
    std::string scanId;
    std::string deviceType;
    std::string deviceId;
    std::string source;
    Job gameExport;
    bool starter = false;  // one of the sample people that a new account is given
};

/// One run of the computation of an avatar's add-on formats.
struct Addon {
    std::string avatarId;
    std::string status = Status::Processing;
    Job job;
};

/// What a constant token opens: the listed avatars or, when none is listed, the whole account.
struct Grant {
    std::string accountId;
    std::set<std::string> avatarIds;
};

struct PushMessage {
    std::map<std::string, std::string> data;
    std::string title;
    std::string body;
};

struct Device {
    std::string accountId;
    std::vector<PushMessage> inbox;
};

/// A job ends after `seconds` or at its `polls`-th status read, whichever comes first. Zero means never.
struct Pace {
    Seconds seconds = 20;
    int polls = 3;
};

/// Everything that outlives a run, apart from stored objects and journals. Tables are keyed by id.
struct State {
    std::string secret;  // from which every key, token and signature is derived
    int port = 0;
    Seconds clockOffset = 0;
    Pace pace;
    size_t starterAvatars = 3;
    std::map<std::string, std::string> remoteConfig;

    std::map<std::string, IdentityUser> identityUsers;
    std::map<std::string, Account> accounts;
    std::vector<Avatar> avatars;  // oldest first
    std::map<std::string, Scan> scans;
    std::map<std::string, Addon> addons;
    std::map<std::string, Grant> grants;    // by the hash of the token
    std::map<std::string, Device> devices;  // by the hash of the push token
    std::map<std::string, std::string> etags;
    std::map<std::string, std::string> shortLinks;
};

std::string WriteState(const State& state);
State ReadState(const std::string& text);

}  // namespace Sandbox
