/*
 * Writes downloaded bytes to folders on disk and zips them. `PathIn` checks a name before anything
 * is written, `WriteAlone` leaves a folder with just that file, and `Pack` turns a folder into a
 * zip. A refused name or a folder that can't be deleted is thrown, and so reaches whoever awaits
 * the task.
 */
#include "export/files/export_files.h"

#include <filesystem>

#include "core/app_run.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/worker.h"
#include "platform/share/share_sheet.h"
#include "platform/zip/zip_writer.h"

namespace Vorn::GamesExport {
namespace {

std::string PathIn(const std::string& folder, std::string_view name) {
    const std::optional<std::string> component = SafePathComponent(name);
    if (!component) throw std::runtime_error("The export's file name is not acceptable");
    return folder + "/" + *component;
}

Task<> WriteOnWorker(std::string path, Bytes bytes) {
    return RunOnWorker([path = std::move(path), bytes = std::move(bytes)] { WriteFile(path, bytes); });
}

}  // namespace

Task<std::string> WriteAlone(std::string folder, std::string fileName, Bytes bytes) {
    // Comes before the folder is touched, so a refused name leaves the old contents in place.
    const std::string path = PathIn(folder, fileName);
    if (std::filesystem::exists(folder)) {
        if (!RemoveTree(folder)) throw std::runtime_error("Cannot delete " + folder);
        Log::Message("delete dir {}", folder);
    }
    MakeFolder(folder);
    Log::Message("Directory created: {}", folder);
    co_await WriteOnWorker(path, std::move(bytes));
    Log::Message("File write to path: {}", path);
    co_return path;
}

Task<> Pack(std::string folder, std::string zipPath) {
    if (FileExists(zipPath) && RemovePath(zipPath)) Log::Message("Delete file {}", zipPath);
    // Captured by copy: this is no coroutine, so `folder` and `zipPath` are gone once it returns,
    // while the worker may still need them.
    return RunOnWorker([folder, zipPath] { ZipFolder(folder, zipPath); });
}

namespace ShareGameExport {

std::string TempFolder() {
    return Folders::Current().data + "/tempGameExport";
}

std::string TempPackingFolder() {
    return Folders::Current().data + "/tempFormatExport";
}

Task<std::string> SaveZip(Bytes bytes, std::string name) {
    const std::string path = PathIn(TempFolder(), name);
    co_await WriteOnWorker(path, std::move(bytes));
    co_return path;
}

Task<std::string> PackAndSaveZip(Bytes bytes, std::string name) {
    // "avatar.v2.glb" gives "avatar.zip". Without a dot, `find` gives `npos` and the whole name is
    // used.
    const std::string zipPath = PathIn(Folders::Current().data, name.substr(0, name.find('.')) + ".zip");
    co_await WriteAlone(TempPackingFolder(), name, std::move(bytes));
    co_await Pack(TempPackingFolder(), zipPath);
    co_return zipPath;
}

Task<> Share(std::string path) {
    co_await Service<ShareSheet>().Share({.files = {std::move(path)}});
}

void Clear() {
    RemoveTree(TempFolder());
}

}  // namespace ShareGameExport
}  // namespace Vorn::GamesExport
