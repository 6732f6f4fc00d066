/*
 * Fetches catalogs and files, and keeps copies of what came from a URL or was listed in a catalog.
 * FetchCatalog asks the server first and falls back on its copy, since a catalog can change at the
 * same source. FetchFile looks at its copy first, since the name is the hash of the content.
 */
#include "engine/remote/content_cache.h"

#include <fmt/core.h>

#include "core/app_run.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/url.h"
#include "core/worker.h"
#include "platform/http/http_client.h"

namespace Mirrorling::ContentCache {
namespace {

std::string PathOf(std::string_view name) {
    return fmt::format("{}/ContentCache/{}", Folders::Current().data, name);
}

bool IsUrl(std::string_view source) {
    return source.starts_with("https://") || source.starts_with("http://");
}

// For "content/catalog.json" this is "content/files/" and the hash. The query goes first, as it
// may contain slashes. Without a slash, rfind gives npos, which wraps to 0 with the 1 added,
// leaving just "files/" and the hash.
std::string SourceOf(const CatalogFile& file, const std::string& catalogSource) {
    const std::string catalog = IsUrl(catalogSource) ? WithoutQuery(catalogSource) : catalogSource;
    return catalog.substr(0, catalog.rfind('/') + 1) + "files/" + file.sha256;
}

Task<Bytes> Download(std::string name, std::string source, std::function<void(float)> progress) {
    if (!IsUrl(source)) co_return co_await RunOnWorker([source] { return ReadBytes(source); });
    const HttpProgress report = [progress](float, float downloaded) { progress(downloaded); };
    HttpResponse reply = co_await Service<HttpClient>().Send({.url = source}, report);
    if (!reply.Succeeded()) throw std::runtime_error(fmt::format("{}: {}", name, reply.error));
    co_return std::move(reply.body);
}

}  // namespace

Task<Catalog> FetchCatalog(std::string source) {
    if (!IsUrl(source)) co_return Catalog::Parse(ReadText(source), source);

    // Without its query, the source names the same copy even when the query changes, and errors
    // don't show the query.
    const std::string name = WithoutQuery(source);
    const std::string copy = PathOf(Sha256(AsBytes(name)) + ".json");
    const HttpResponse reply = co_await Service<HttpClient>().Send({.url = source});
    // Only a failed connection leads to the copy. An error that the server answers with is
    // reported below.
    if (reply.result == HttpResult::ConnectionError && FileExists(copy)) co_return Catalog::Parse(ReadText(copy), name);
    if (!reply.Succeeded()) throw std::runtime_error(fmt::format("{}: {}", name, reply.error));

    // Parsed before it is stored, so a malformed reply throws here and leaves the last good copy
    // in place.
    Catalog catalog = Catalog::Parse(AsText(reply.body), name);
    co_await RunOnWorker([copy, body = reply.body] { Log::Guard([&] { WriteFile(copy, body); }); });
    co_return catalog;
}

Task<std::string> FetchFile(CatalogFile file, std::string catalogSource, std::function<void(float)> progress) {
    const std::string path = PathOf(file.sha256);
    // The content is hashed on every call, so a damaged or half-written copy is downloaded again.
    const auto isCached = [path, file] { return FileExists(path) && Sha256(ReadBytes(path)) == file.sha256; };
    if (!co_await RunOnWorker(isCached)) {
        Bytes bytes = co_await Download(file.name, SourceOf(file, catalogSource), progress);
        co_await RunOnWorker([path, file, bytes = std::move(bytes)] {
            // Checked before writing, so a wrong download never takes the place of a cached file.
            if (Sha256(bytes) != file.sha256)
                throw std::runtime_error(file.name + ": not the file that its catalog lists");
            WriteFile(path, bytes);
        });
    }
    // A cached file has reported nothing so far, and would otherwise count as missing.
    progress(1);
    co_return path;
}

}  // namespace Mirrorling::ContentCache
