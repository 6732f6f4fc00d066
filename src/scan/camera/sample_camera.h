#pragma once

#include "platform/camera/cameras.h"
#include "scan/camera/sample_person.h"

namespace Mirrorling {

class RenderTexture;

/// A front camera for machines that have none: it renders the template "SampleRoom", in which a sample person does what
/// a scan asks. A frame is drawn only when the person has moved. With the setting "camera.emptyRoom" nobody is there;
/// "camera.samplePerson" names a binary glTF file of another person with the same skeleton.
class SampleCamera final : public CameraDevice {
public:
    /// This run's one.
    static const std::shared_ptr<SampleCamera>& Shared();

    bool IsFrontFacing() const override { return true; }
    CameraOptics Optics() const override;
    Task<> StartRunning(PreviewFormat format) override;
    void StopRunning() override;
    bool IsRunning() const override { return _room; }
    CameraFrame LatestFrame() override;

    /// Holds until the next request, whether or not the camera runs.
    void Ask(SamplePerson::Act act) { _act = act; }

private:
    SamplePerson::Act _act = SamplePerson::Act::FaceCamera;
    Ref<SceneObject> _room;
    Ref<SamplePerson> _person;
    Ref<RenderTexture> _target;
    CameraFrame _frame;
    double _frameTime = 0;
};

}  // namespace Mirrorling
