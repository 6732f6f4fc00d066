/*
 * Takes a model from its lookup to a zip on disk, and tells the user through `ExportNotice` when
 * that fails. `Run` has `Fetch` await the lookup and download the bytes, writes them as the only
 * file in `Folder()` and packs that folder if needed. Both methods turn exceptions into a notice
 * and `nullopt`, so a caller that gets `nullopt` has nothing more to report.
 */
#include "export/files/model_download.h"

#include "core/log.h"
#include "core/settings.h"
#include "core/url.h"
#include "export/files/export_files.h"
#include "framework/web/requests.h"

namespace Vorn::GamesExport {
namespace {

// This text and `kNoConnection` end in a line break because `Fetch` appends the avatar's id.
constexpr const char* kFormatNotFound =
    "Model with such format not found.\nYour avatar could be outdated.\nPlease, make a new scan.\n\n"
    "Your avatar's id is\n";
constexpr const char* kNoConnection = "Failed, please check your internet connection.\nYour avatar's id is\n";
constexpr const char* kCannotSave = "The model could not be saved.\nPlease free some space and try again.";

}  // namespace

std::optional<ModelFile> FormatChoice::Find(std::span<const FormatChoice> choices, std::string_view buttonId) {
    const auto found = std::ranges::find(choices, buttonId, &FormatChoice::buttonId);
    if (found != choices.end()) return found->file;
    Log::Error("No export or delete in popupSettings");
    return std::nullopt;
}

void ExportNotice::Show(std::string body) const {
    if (!popup) return;
    settings->body = std::move(body);
    popup->CreatePopup(settings);
}

std::string ModelDownload::Folder() {
    return Folders::Current().data + "/tempModel";
}

std::string ModelDownload::ZipPath() {
    return Folders::Current().data + "/model.zip";
}

Task<std::optional<std::string>> ModelDownload::Run(Task<AvatarsSDK::IUserAvatarApi::ModelLookup> lookup,
                                                    ModelFile file) const {
    std::optional<Bytes> bytes = co_await Fetch(std::move(lookup));
    if (!bytes) co_return std::nullopt;
    try {
        const std::string path =
            co_await WriteAlone(Folder(), fmt::format("model.{}", file.extension), std::move(*bytes));
        // A "zip" file is returned as it is, "tempModel/model.zip"; a "glb" is written as
        // "tempModel/model.glb" and packed into "model.zip" outside that folder, so the zip can't
        // take in itself.
        if (file.extension == "zip") co_return path;
        co_await Pack(Folder(), ZipPath());
        co_return ZipPath();
    } catch (const std::exception&) {
        Log::Exception();
        RemoveTree(Folder());
        _notice.Show(kCannotSave);
        co_return std::nullopt;
    }
}

Task<std::optional<Bytes>> ModelDownload::Fetch(Task<AvatarsSDK::IUserAvatarApi::ModelLookup> lookup) const {
    try {
        // Awaited inside the `try`, so a lookup that throws ends in the notice below too.
        const AvatarsSDK::IUserAvatarApi::ModelLookup found = co_await lookup;
        const AvatarsSDK::ModelUrlsPtr& model = found.urls;
        if (!model) {
            // Only a backend that answered can say that there is no such model: offline, the scan may well be fine.
            if (found.unanswered) Log::Message("The model of avatar {} can't be looked up now", _avatarId);
            _notice.Show((found.unanswered ? kNoConnection : kFormatNotFound) + _avatarId);
            co_return std::nullopt;
        }
        WebRequest request = co_await Requests::Get(model->GetMainUrl());
        if (Requests::Success(request)) co_return std::move(request.body);
        Log::Error("Can't load model with url: {}", WithoutQuery(model->GetMainUrl()));
    } catch (const std::exception&) {
        // The backend's reply could not be read, or held no usable URL.
        Log::Exception();
    }
    // Reached by a failed download as well as by an exception.
    _notice.Show(kNoConnection + _avatarId);
    co_return std::nullopt;
}

}  // namespace Vorn::GamesExport
