/*
 * Carries out the scan calls as HTTP posts to the configured server. A call builds an `Endpoint`
 * from the server's current URL, sends it with a bearer, and passes the reply through `Read`,
 * which turns both a refused request and an unreadable body into nothing. Most calls on one scan
 * share `ActOnScan`; those with a JSON body share `PostJson`, except the making of an avatar,
 * which needs the user's headers. An upload chains three requests, each needing the result of the
 * one before.
 */
#include "backend/scans/scans_api.h"

#include <algorithm>

#include "backend/avatars/vorn_avatar.h"
#include "backend/endpoint.h"
#include "backend/scans/scan_server.h"
#include "core/log.h"
#include "core/text.h"
#include "framework/web/tes_json.h"

namespace Vorn::ScanSDK {
namespace {

using EmptyResponse = PresignedUrl::EmptyResponse;

/// A reply that can't be read as the record (a page, an empty body, `null`) has failed like a refused request.
template <class Record>
IScansApi::Result<Record> Read(Task<Reply> request) {
    // The task is a by-value parameter, so it lives in the coroutine's frame until the reply has
    // come.
    const Reply reply = co_await request;
    if (!reply) co_return std::nullopt;
    co_return TesJson::TryRead<Record>(*reply);
}

/// A new scan or avatar that comes without its id can't be used, and counts as none.
template <class Record>
IScansApi::Result<Record> WithIds(IScansApi::Result<Record> made) {
    std::optional<Record> record = co_await std::move(made);
    if (!record || record->id.empty()) co_return std::nullopt;
    // Chosen at compile time: `AvatarProperties` has a `scan_id` and must bring both ids, while
    // `ScanProperties` has none and is tested for `id` alone.
    if constexpr (requires { record->scan_id; }) {
        if (record->scan_id.empty()) co_return std::nullopt;
    }
    co_return record;
}

// The list comes wrapped in a `JsonArray`, which is taken off here. An empty list is still a
// success, unlike a failed request.
IScansApi::Result<std::vector<ScanProperties>> ReadScans(Task<Reply> request) {
    auto scans = co_await Read<JsonArray<ScanProperties>>(std::move(request));
    if (!scans) co_return std::nullopt;
    co_return std::move(scans->list);
}

}  // namespace

ScansApi::ScansApi(ScanServer* server) : _server(server) {}

// Not a coroutine itself: the endpoint is built and its post called before this returns, and only
// the reading of the reply is left to the task.
template <class Record>
IScansApi::Result<Record> ScansApi::ActOnScan(std::string_view action, std::string_view scanId,
                                              std::string_view query) {
    // Action "run" and scan "42" give the path "/v2/scans/run/42".
    Endpoint endpoint(_server->Url(), fmt::format("/v2/scans/{}/", action), scanId);
    if (!query.empty()) endpoint = endpoint.WithQuery(query);
    return Read<Record>(endpoint.Post(_server->AuthorizationHeader()));
}

Task<Reply> ScansApi::PostJson(std::string_view path, std::string_view json) {
    return Endpoint(_server->Url(), path).PostJson(json, _server->AuthorizationHeader());
}

// Made with the scan bearer, in contrast to the overload with a user.
IScansApi::Result<ScanProperties> ScansApi::ScanInit(const ScanSDK::ScanInit& scanInit) {
    return WithIds(Read<ScanProperties>(PostJson("/v2/scans/init", Json::WriteRecord(scanInit))));
}

IScansApi::Result<AvatarProperties> ScansApi::ScanInit(const ScanSDK::ScanInit& scanInit, const IUserConfig& user) {
    HeaderList header = user.DeviceHeader();
    // The header list is flat, a sequence of strings, so the account's pieces are appended in
    // their order after the device's. The scan bearer is not sent here.
    for (std::string& piece : user.AuthorizationHeader()) header.push_back(std::move(piece));
    return WithIds(
        Read<AvatarProperties>(Endpoint(_server->Url(), "/v2/user_avatars/init")
                                   .WithQuery(_server->DeviceTypeAppend() + "&" + _server->ConfigNameAppend())
                                   .PostJson(Json::WriteRecord(scanInit), std::move(header))));
}

// Doesn't pass through `WithIds`, so a reply without an id still counts as a scan.
IScansApi::Result<ScanProperties> ScansApi::BakeInit(const ScanSDK::BakeInit& bakeInit) {
    return Read<ScanProperties>(PostJson("/v2/assets/clothes/bake", Json::WriteRecord(bakeInit)));
}

// The scan id, name and bytes are taken by value because they must outlast the awaits below.
IScansApi::Result<EmptyResponse> ScansApi::ScanUploadFile(std::string scanId, std::string fileName, Bytes data,
                                                          HttpProgress onProgress) {
    // Only the text after the last dot is the format: "body.v2.zip" asks for "zip".
    const std::optional<PresignedUrl> target = co_await ScanUploadStart(scanId, Split(fileName, ".").back());
    if (!target) {
        Log::Warning("Cannot upload scan. Scan id: {}", scanId);
        co_return std::nullopt;
    }
    // The target is copied, not moved, since the warning below still needs its key. The bytes are
    // moved, so they can't be sent a second time from here.
    const auto etag = co_await PresignedUrl::UploadFile(*target, std::move(data), std::move(onProgress));
    if (!etag) {
        // Logs the object's key and not the URL, which is signed.
        Log::Warning("Upload File Failed: {}", target->Key());
        co_return std::nullopt;
    }
    // The ETag from the store goes back to the backend to close the upload. When this step fails
    // the bytes are already stored, yet the caller gets nothing, as for the other failures.
    const std::optional<EmptyResponse> done = co_await ScanUploadDone(scanId, *etag);
    if (!done) Log::Warning("ScanUploadDone failed. File: {}", fileName);
    co_return done;
}

IScansApi::Result<PresignedUrl> ScansApi::ScanUploadStart(std::string_view scanId, std::string_view format) {
    return ActOnScan<PresignedUrl>("upload_start", scanId, QueryPair("fmt", format));
}

IScansApi::Result<EmptyResponse> ScansApi::ScanUploadDone(std::string_view scanId, std::string_view etag) {
    return ActOnScan<EmptyResponse>("upload_done", scanId, QueryPair("etag", etag));
}

IScansApi::Result<ScanProperties> ScansApi::ScanRun(std::string_view scanId) {
    return ActOnScan<ScanProperties>("run", scanId);
}

IScansApi::Result<ScanProperties> ScansApi::ScanRestart(std::string_view scanId) {
    return ActOnScan<ScanProperties>("restart", scanId);
}

// Without a configured vendor the query passed on is empty.
IScansApi::Result<std::vector<ScanProperties>> ScansApi::ScanGetList() {
    const Endpoint endpoint(_server->Url(), "/v2/scans/list");
    return ReadScans(endpoint.WithQuery(_server->VendorAppend()).Post(_server->AuthorizationHeader()));
}

IScansApi::Result<ScanProperties> ScansApi::ScanGet(std::string_view scanId) {
    return ActOnScan<ScanProperties>("get", scanId);
}

// `scanFind` is a copy in the coroutine's frame, as its `ref_id` is read again after the await.
IScansApi::Result<ScanProperties> ScansApi::ScanGet(ScanFind scanFind) {
    const auto scans = co_await ReadScans(PostJson("/v2/scans/find", Json::WriteRecord(scanFind)));
    if (!scans) co_return std::nullopt;
    // The reply may hold several scans. The first with exactly this `ref_id` is taken, and a list
    // without one gives nothing.
    const auto match = std::ranges::find(*scans, scanFind.ref_id, &ScanProperties::ref_id);
    if (match == scans->end()) co_return std::nullopt;
    co_return *match;
}

// Takes an avatar's id, not a scan's, and goes with the user's authorization instead of the scan
// bearer.
IScansApi::Result<ScanProperties> ScansApi::ScanGet(std::string_view avatarId, const IUserConfig& user) {
    const Endpoint endpoint(_server->Url(), "/v2/user_avatars/scan/", avatarId);
    return Read<ScanProperties>(endpoint.Post(user.AuthorizationHeader()));
}

IScansApi::Result<EmptyResponse> ScansApi::ScanDelete(std::string_view scanId) {
    return ActOnScan<EmptyResponse>("delete", scanId);
}

IScansApi::Result<ModelUrl> ScansApi::ScanGetModel(std::string_view scanId, ModelFormat format) {
    return ActOnScan<ModelUrl>("model", scanId, QueryPair("fmt", VornAvatar::Format(format)));
}

}  // namespace Vorn::ScanSDK
