/*
 * Stands in for a camera by handing out one picture that a test can swap, and only between start
 * and stop. The second camera wraps another and passes running and frames through to it until a
 * test covers its lens.
 */
#pragma once

#include <set>

#include "platform/camera/cameras.h"

namespace Mirrorling {

/// Shows whatever picture a test gives it.
class ScriptedCamera : public CameraDevice {
public:
    bool IsFrontFacing() const override { return front; }
    CameraOptics Optics() const override { return optics; }
    Task<> StartRunning(PreviewFormat) override {
        _running = true;
        co_return;
    }
    void StopRunning() override { _running = false; }
    bool IsRunning() const override { return _running; }
    CameraFrame LatestFrame() override { return _running ? picture : nullptr; }
    bool SupportsLock(CameraLock lock) const override { return lock != CameraLock::Focus; }
    // Insert and erase return different types, so both are cast to void to share one conditional.
    void SetLock(CameraLock lock, bool locked) override { locked ? void(locks.insert(lock)) : void(locks.erase(lock)); }

    bool front = true;
    CameraOptics optics;
    CameraFrame picture = std::make_shared<Bitmap>(36, 48, Color::Black());
    std::set<CameraLock> locks;

private:
    bool _running = false;
};

/// Another camera, with a lens that a test can cover.
class CoverableCamera final : public ScriptedCamera {
public:
    explicit CoverableCamera(std::shared_ptr<CameraDevice> inner) : _inner(std::move(inner)) {}

    // Only running and frames come from the inner camera; facing, optics and locks stay this
    // object's own.
    Task<> StartRunning(PreviewFormat format) override { return _inner->StartRunning(format); }
    void StopRunning() override { _inner->StopRunning(); }
    bool IsRunning() const override { return _inner->IsRunning(); }
    // A covered lens gives this object's own picture, black unless a test replaces it, even while
    // the inner camera is stopped.
    CameraFrame LatestFrame() override { return covered ? picture : _inner->LatestFrame(); }

    bool covered = false;

private:
    std::shared_ptr<CameraDevice> _inner;
};

}  // namespace Mirrorling
