#include "core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "core/app_run.h"
#include "core/partial_files.h"
#include "core/settings.h"

namespace Mirrorling {
namespace {

namespace fs = std::filesystem;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

constexpr std::size_t kLongestName = 200;  // leaves room for prefixes and suffixes within a file system's 255

[[noreturn]] void Fail(const char* action, const std::string& path, int error = errno) {
    throw std::system_error(error, std::generic_category(), action + path);
}

template <class Buffer>
Buffer ReadAll(const std::string& path) {
    const File file(std::fopen(path.c_str(), "rbe"), &std::fclose);
    struct stat status;
    if (!file || fstat(fileno(file.get()), &status) != 0) Fail("Cannot read ", path);
    if (!S_ISREG(status.st_mode)) Fail("Cannot read ", path, EINVAL);
    Buffer buffer(status.st_size, 0);
    if (!buffer.empty() && std::fread(buffer.data(), buffer.size(), 1, file.get()) != 1)
        Fail("Cannot read ", path, EIO);
    return buffer;
}

bool WriteAll(int descriptor, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes = bytes.subspan(written);
    }
    return true;
}

}  // namespace

std::optional<std::string> SafePathComponent(std::string_view name) {
    const auto forbidden = [](unsigned char c) { return c < ' ' || c == 0x7F || c == '/' || c == '\\'; };
    if (name.empty() || name.size() > kLongestName || name == "." || name == "..") return std::nullopt;
    if (std::any_of(name.begin(), name.end(), forbidden)) return std::nullopt;
    return std::string(name);
}

bool FileExists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

Bytes ReadBytes(const std::string& path) {
    return ReadAll<Bytes>(path);
}
std::string ReadText(const std::string& path) {
    return ReadAll<std::string>(path);
}

void MakeFolder(const std::string& path) {
    std::error_code error;
    if (path.empty() || fs::is_directory(path, error)) return;
    MakeFolder(fs::path(path).parent_path());
    if (mkdir(path.c_str(), S_IRWXU) != 0 && errno != EEXIST) Fail("Cannot make the folder ", path);
}

void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const fs::path folder = fs::path(path).parent_path();
    MakeFolder(folder);
    std::string partial = folder / (std::string(kPartialMark) + "-XXXXXX");
    const int descriptor = mkostemp(partial.data(), O_CLOEXEC);
    if (descriptor < 0) Fail("Cannot write ", path);
    const bool written = WriteAll(descriptor, bytes);
    if (close(descriptor) == 0 && written && std::rename(partial.c_str(), path.c_str()) == 0) return;
    const int error = errno;
    unlink(partial.c_str());
    Fail("Cannot write ", path, error);
}

void WriteFile(const std::string& path, std::string_view text) {
    WriteFile(path, AsBytes(text));
}

bool RemovePath(const std::string& path) {
    std::error_code error;
    fs::remove(path, error);
    return !error;
}

bool RemoveTree(const std::string& path) {
    // The entry is judged by the folder that holds it, so a link is removed and never followed.
    fs::path entry = fs::path(path).lexically_normal();
    if (!entry.has_filename()) entry = entry.parent_path();
    const fs::path name = entry.filename();
    const Folders* folders = FindService<Folders>();
    std::error_code error;
    if (!folders || name.empty() || name == "." || name == ".." || !IsWithin(entry.parent_path(), folders->data)) {
        return !fs::exists(fs::symlink_status(path, error));
    }
    fs::remove_all(entry, error);
    return !error;
}

bool IsWithin(const std::string& path, const std::string& folder) {
    std::error_code error;
    const fs::path inner = fs::weakly_canonical(fs::absolute(path, error), error);
    if (error) return false;
    const fs::path outer = fs::weakly_canonical(fs::absolute(folder, error), error);
    if (error || folder.empty()) return false;
    const fs::path relative = inner.lexically_relative(outer);
    return !relative.empty() && *relative.begin() != "..";
}

const std::string& InstallFolder() {
    static const std::string folder = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    return folder;
}

}  // namespace Mirrorling
