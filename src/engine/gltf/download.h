#pragma once

#include <memory>
#include <string>

#include "core/files.h"
#include "core/task.h"

namespace Mirrorling {

class HttpTransfer;

/// Whether a "file://" address is read or refused. An address that came from outside must never be read, and even a
/// local one is read only among the app's own files.
enum class LocalFiles { Refuse, Read };

/// The GET of one address, started on construction. A failure is a result, never an exception.
class AwaitableDownload {
public:
    explicit AwaitableDownload(const std::string& url, LocalFiles localFiles = LocalFiles::Refuse);
    virtual ~AwaitableDownload();

    bool IsRunning() const { return !_finished.IsDone(); }
    Task<> Finished() const { return _finished; }

    bool Succeeded() const { return !IsRunning() && Error().empty(); }
    /// It does not hold a remote address, so it may be logged.
    const std::string& Error() const;
    /// Empty unless the download succeeded. It may be moved from.
    Bytes& Data();

protected:
    /// From 0 to 1.
    float Fraction() const;

private:
    struct State;

    static Task<> Run(std::shared_ptr<State> state, std::string url, LocalFiles localFiles);

    std::shared_ptr<State> _state;
    Task<> _finished;
};

/// How an importer gets a model's files. This one fetches them plainly, and reads local files.
class DownloadProvider : public std::enable_shared_from_this<DownloadProvider> {
public:
    using Result = Task<std::shared_ptr<AwaitableDownload>>;

    virtual ~DownloadProvider() = default;

    /// Gives the finished download, whether it succeeded or not.
    virtual Result Request(std::string url);
    /// For a PNG or JPEG file of its own.
    virtual Result RequestTexture(std::string url, bool nonReadable);
};

/// The address of a file that a model names. Throws when a remote model names anything but a web address, or a local
/// one an absolute path.
std::string ResolveModelUri(std::string_view modelUrl, std::string_view uri);

}  // namespace Mirrorling
