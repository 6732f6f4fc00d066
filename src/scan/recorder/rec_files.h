#pragma once

#include <optional>

#include "scan/recorder/device_rec_events.h"

namespace Vorn::Recorder {

/// The capture folder, with a sub-folder for each body part, and its zip. A part's files stay until that part is
/// recorded again. File-system errors are thrown.
class RecFiles final : public Owner {
public:
    static RecFiles& Current();

    /// The hub tells which part is being scanned.
    void Init(DeviceRecEvents& events);

    /// Moves a finished recording into the current part's folder, adds the camera parameters and gives the new path.
    std::string SaveVideo(const std::string& recordedPath, const std::string& bodyType);
    /// The path of the zip to send: a new zip of the capture folder, the last one again when it never reached the
    /// backend and nothing was saved since, or "" when nothing is left to send.
    Routine<std::string> SaveZip();
    /// The zip at `path` never reached the backend. The last one is given again by the next `SaveZip`, or, when
    /// something was saved since, replaced on disk by a new zip; an earlier one is removed, the last one holding all
    /// it did.
    void ForgetZip(const std::string& path);
    Task<std::string> SaveJPG(CameraFrame picture);
    static std::optional<Bitmap> LoadJPG(const std::string& path);

    void ClearDirectory() const;
    static void DeleteAllInDirectory(const std::string& folder);
    static void DeleteFile(const std::string& path);

private:
    std::string MakePartFolder() const;

    Ref<DeviceRecEvents> _recorderEvents;
    int _zipNum = 0;
    int _photoNum = 0;
    std::int64_t _lastTimeTempFolderChanged = 0;  // nanoseconds since 1970
    std::string _lastZip;
    std::string _unsentZip;  // "" when the last zip is on its way or was sent
    Task<> _zipping;
};

/// Where the recordings of the scan are kept, a sub-folder for each body part.
std::string CaptureFolder();

/// When a file or folder was last written, in nanoseconds since 1970.
std::int64_t LastWriteTime(const std::string& path);

}  // namespace Vorn::Recorder
