/*
 * Fills a sheet with one row for each offered file and the joined texts, then waits in `Offer`
 * until `Close` resolves `_closing`. Meanwhile `CopyText` and `Save` note their results in
 * `_copied` and `_savedFiles`, from which `Offer` builds its answer. Saving copies the files one
 * after another on a worker.
 */
#include "experiences/sharing/window/share_sheet_view.h"

#include <algorithm>
#include <filesystem>

#include "core/app_run.h"
#include "core/files.h"
#include "core/log.h"
#include "core/text.h"
#include "core/worker.h"
#include "engine/ui/image.h"
#include "platform/device/clipboard.h"

namespace Mirrorling {
namespace {

namespace fs = std::filesystem;

struct FileKind {
    std::string_view extension;
    const char* name;
    const char* icon;
};

// Compares in lower case, so "CLIP.MP4" counts as a video; an extension that is not in the table
// gets the plain file entry.
FileKind KindOf(const fs::path& file) {
    constexpr FileKind kKinds[] = {{".mp4", "Video", "movie"},         {".png", "Picture", "image"},
                                   {".zip", "Zip archive", "archive"}, {".glb", "3D model", "view_in_ar"},
                                   {".fbx", "3D model", "view_in_ar"}, {".usdz", "3D model", "view_in_ar"}};
    const auto* found = std::ranges::find(kKinds, ToLower(file.extension().string()), &FileKind::extension);
    return found != std::end(kKinds) ? *found : FileKind{"", "File", "insert_drive_file"};
}

std::string SizeText(const fs::path& file) {
    std::error_code error;
    const double kilobytes = static_cast<double>(fs::file_size(file, error)) / 1000;
    if (error) return "missing";
    // Kilobytes are rounded up, so a file of 1 byte reads "1 kB". The limit is 999 and not 1000 so
    // that rounding can't give "1000 kB": 998,500 bytes read "999 kB", and 999,000 bytes read "1.0
    // MB".
    return kilobytes < 999 ? fmt::format("{:.0f} kB", std::ceil(kilobytes))
                           : fmt::format("{:.1f} MB", kilobytes / 1000);
}

/// Never replaces a file: a name that is taken gets a number. Gives the name of the copy.
std::string CopyInto(const fs::path& folder, const fs::path& file) {
    fs::path copy = folder / file.filename();
    // If "clip.mp4" and "clip (2).mp4" exist, the copy becomes "clip (3).mp4".
    for (int number = 2; fs::exists(copy); ++number) {
        copy.replace_filename(fmt::format("{} ({}){}", file.stem().string(), number, file.extension().string()));
    }
    WriteFile(copy, ReadBytes(file));
    return copy.filename();
}

template <class T>
Ref<T> PartNamed(const SceneObject& row, std::string_view name) {
    for (const Ref<T>& part : row.GetComponentsInChildren<T>(Search::All)) {
        if (part->Name() == name) return part;
    }
    return nullptr;
}

}  // namespace

MIRRORLING_REGISTER(ShareSheetView);

void ShareSheetView::Describe(Type<ShareSheetView>& type) {
    type.Field("animator", &ShareSheetView::animator).Field("text", &ShareSheetView::text);
    type.Field("fileList", &ShareSheetView::fileList).Field("fileRow", &ShareSheetView::fileRow);
    type.Field("shownWithFiles", &ShareSheetView::shownWithFiles)
        .Field("shownWithText", &ShareSheetView::shownWithText);
    type.Field("onCopied", &ShareSheetView::onCopied).Field("onSaved", &ShareSheetView::onSaved);
    type.Field("onSaveFailed", &ShareSheetView::onSaveFailed);
    type.Method("CopyText", &ShareSheetView::CopyText).Method("Save", &ShareSheetView::Save);
    type.Method("Close", &ShareSheetView::Close);
}

Task<bool> ShareSheetView::Offer(SharePayload payload, std::string saveFolder) {
    _payload = std::move(payload);
    _saveFolder = std::move(saveFolder);
    for (const std::string& path : _payload.files) AddFileRow(path);
    text->SetText(Join(_payload.texts, "\n"));
    for (const Ref<SceneObject>& part : shownWithFiles) part->SetActive(!_payload.files.empty());
    for (const Ref<SceneObject>& part : shownWithText) part->SetActive(!_payload.texts.empty());

    co_await _closing.GetTask();
    animator->Play("Hide");
    co_await animator->Wait();
    // A save may still be running after the slide-out, and its files must count in the answer.
    // None can start by now, since `Save` refuses once `_closing` is done.
    co_await _saving;
    co_return _copied || _savedFiles > 0;
}

void ShareSheetView::AddFileRow(const std::string& path) {
    const Ref<SceneObject> row = Instantiate(*fileRow, fileList);
    const FileKind kind = KindOf(path);
    // `PartNamed` gives null for a missing part, so the row template must hold an Image "Icon" and
    // the Labels "Name" and "Details".
    PartNamed<Image>(*row, "Icon")->SetSprite(Sprite::Icon(kind.icon));
    PartNamed<Label>(*row, "Name")->SetText(fs::path(path).filename());
    PartNamed<Label>(*row, "Details")->SetText(fmt::format("{} · {}", kind.name, SizeText(path)));
}

void ShareSheetView::CopyText() {
    Service<Clipboard>().SetText(Join(_payload.texts, "\n"));
    _copied = true;
    onCopied();
}

void ShareSheetView::Save() {
    // Also true when there are no files, as 0 equals 0, so nothing starts then.
    const bool isSaved = _savedFiles == _payload.files.size();
    if (!isSaved && !_saving.IsRunning() && !_closing.IsDone()) _saving = SaveFiles();
}

Routine<> ShareSheetView::SaveFiles() {
    try {
        std::string name;
        // The count goes up only after a copy has succeeded, so a retry goes on where the last one
        // failed: if the second of three files fails, `_savedFiles` stays 1 and the next `Save`
        // starts with that file.
        for (; _savedFiles < _payload.files.size(); ++_savedFiles) {
            name = co_await RunOnWorker(
                [folder = _saveFolder, file = _payload.files[_savedFiles]] { return CopyInto(folder, file); });
        }
        const std::string folder = fs::path(_saveFolder).filename();
        onSaved(_savedFiles == 1 ? fmt::format("Saved as {}/{}", folder, name) : "Saved in " + folder);
    } catch (const std::exception& failure) {
        Log::Warning("The shared file was not saved: {}", failure.what());
        onSaveFailed();
    }
}

}  // namespace Mirrorling
