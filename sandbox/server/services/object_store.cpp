// The object store, and the backend's admin endpoint that hands out slots in it.
#include "services/object_store.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "base/crypto.h"
#include "router.h"
#include "services/samples.h"
#include "services/services.h"

namespace Sandbox {
namespace {

// None of these characters has a special meaning in a URL's path, so keys go into URLs as they
// are.
constexpr std::string_view KeyCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_./";

// Ties a permission to one method, one key and one expiry, so changing any of them calls for a new
// signature. Newlines part the fields, and a valid key cannot contain one.
std::string Signature(const World& world, const std::string& method, const std::string& key,
                      const std::string& expires) {
    return Sign(world.state.secret, fmt::format("object\n{}\n{}\n{}", method, key, expires));
}

/// Rounded to whole days, so that asking twice gives the same URL.
std::string Expiry(const World& world) {
    // At 100000 seconds, with days of 86400, this is (1 + 1) * 86400 + 604800 = 777600. A URL thus
    // lasts between seven and eight days.
    return std::to_string((world.Now() / Day + 1) * Day + SignedUrlLifetime);
}

void RequireSignature(World& world, const Request& request, const std::string& expires, const std::string& signature) {
    // The store's own routes run without the world's lock, so it is taken here. It is released on
    // return, before Store writes the file.
    const std::lock_guard lock(world.mutex);
    if (!SameSecret(signature, Signature(world, request.method, request.argument, expires))) {
        throw Refusal(403, "The signature does not match");
    }
    // Checked after the signature, which proves that the text was made by Expiry and is therefore
    // a number.
    if (std::stoll(expires) <= world.Now()) throw Refusal(403, "The signature has expired");
}

void RequireSignedUrl(World& world, const Request& request) {
    RequireSignature(world, request, request.Query("expires"), request.Query("signature"));
}

Reply Store(World& world, const Request& request, const std::string& bytes, int status) {
    const std::string& key = request.argument;
    // The file is written first, without the lock. The ETag recorded further down is what tells
    // UploadDone that the object has arrived, so it must not appear before the bytes do.
    WriteFile(ObjectFile(world, key), bytes);
    const std::string etag = Md5(bytes);
    world.journal.Append("uploads", {{"key", key},
                                     {"method", request.method},
                                     {"size", bytes.size()},
                                     {"etag", etag},
                                     {"file", ObjectFile(world, key).string()}});
    const std::lock_guard lock(world.mutex);
    world.state.etags[key] = etag;
    world.Save();
    // The header has the ETag in quotes, while the state keeps it bare. UploadDone compares with
    // the bare one.
    return {.status = status, .headers = {{"ETag", '"' + etag + '"'}}};
}

Reply Put(World& world, const Request& request) {
    RequireSignedUrl(world, request);
    return Store(world, request, request.body, 200);
}

Reply PostForm(World& world, const Request& request) {
    if (request.parts.empty() || request.parts.back().name != "file") throw Refusal(400, "The file must come last");
    Fields form;
    // Stops before the last part, which is the file, so its bytes are not copied into the form.
    for (size_t i = 0; i + 1 < request.parts.size(); ++i) form[request.parts[i].name] = request.parts[i].content;
    // The signature is checked against the key in the path, so the form's key must be the same
    // one.
    if (form.Get("key") != request.argument) throw Refusal(403, "The key does not match");
    // The "policy" field holds just the expiry as text, the value that PresignUpload signed for a
    // POST.
    RequireSignature(world, request, form.Get("policy"), form.Get("x-amz-signature"));
    return Store(world, request, request.parts.back().content, 204);
}

Reply Get(World& world, const Request& request) {
    RequireSignedUrl(world, request);
    const std::lock_guard lock(world.mutex);
    // Results are sample files that were never uploaded and have no ETag, so they are answered
    // before the ETag is looked up.
    if (const auto result = ResultFile(world, request.argument)) return FileReply(*result);
    Reply reply = FileReply(ObjectFile(world, request.argument));
    reply.headers["ETag"] = '"' + Find(world.state.etags, request.argument) + '"';
    return reply;
}

Reply AdminUploadSlots(World& world, const Request& request) {
    world.RequireKey(Key::Admin, request.Bearer());
    const Json body = request.Object();
    const std::string bucket = body.at("bucket_type");
    Json slots = Json::object();
    // One bad file name refuses the whole request, since PresignUpload checks each key. A name
    // given twice yields one slot.
    for (const std::string name : body.at("fnames")) slots[name] = PresignUpload(world, "admin/" + bucket + "/" + name);
    return JsonReply(slots);
}

}  // namespace

std::string SignedUrl(const World& world, const std::string& method, const std::string& key) {
    const std::string expires = Expiry(world);
    return world.Url(
        fmt::format("/objects/{}?expires={}&signature={}", key, expires, Signature(world, method, key, expires)));
}

// Signs twice, because the method is part of the signature: the URL's query allows the PUT, and
// the params allow the POST, which does not look at the query.
Json PresignUpload(const World& world, const std::string& key) {
    ObjectFile(world, key);  // refuses a bad key now, not at the upload
    const std::string policy = Expiry(world);
    return {{"url", SignedUrl(world, "PUT", key)},
            {"params",
             {{"key", key},
              {"x-amz-algorithm", "HMAC-SHA256"},
              {"x-amz-credential", "sandbox"},
              {"x-amz-date", Timestamp(world.Now())},
              {"policy", policy},
              {"x-amz-signature", Signature(world, "POST", key, policy)}}}};
}

Path ObjectFile(const World& world, const std::string& key) {
    const auto file = Below(world.stateFolder / "objects", key);
    if (!file || key.find_first_not_of(KeyCharacters) != std::string::npos) throw Refusal(400, "Bad object key");
    return *file;
}

void RemoveObject(World& world, const std::string& key) {
    // Only a recorded object is removed. A scan without an upload passes an empty key, which stops
    // here and never reaches ObjectFile.
    if (world.state.etags.erase(key)) std::filesystem::remove(ObjectFile(world, key));
}

void AddObjectStoreRoutes(Router& router) {
    // These three handlers take the world's lock themselves, just around the steps that need the
    // state, so a long transfer to disk does not hold up other requests.
    router.AddUnlocked("PUT", "/objects/{*}", Put);
    router.AddUnlocked("POST", "/objects/{*}", PostForm);
    router.AddUnlocked("GET", "/objects/{*}", Get);
    router.Post("/v2/admin/s3/upload", AdminUploadSlots);
}

}  // namespace Sandbox
