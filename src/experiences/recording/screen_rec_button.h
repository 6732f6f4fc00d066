#pragma once

#include "engine/ui/button.h"
#include "experiences/recording/record_button.h"

namespace Vorn::Recorder {

/// The target onto which the finger slides to keep a recording going. It is engaged while a finger is on it, and stays
/// so when it is hidden under that finger.
class ScreenRecLock final : public SceneComponent, public HoverHandler {
public:
    static void Describe(Type<ScreenRecLock>& type);

    bool IsActive() const { return _isActive; }

    void OnPointerEnter(const PointerEvent&) override { SetEngaged(true); }
    void OnPointerExit(const PointerEvent&) override { SetEngaged(false); }

private:
    void OnEnable() override { SetEngaged(false); }
    void SetEngaged(bool engaged);

    Ref<Image> _lock;
    Color _blackColor = Color::Black();
    Ref<Button> _lockButton;

    bool _isActive = false;
};

/// Records while it is held, or until the next press when the finger was lifted on the lock.
class ScreenRecButton final : public RecordButton, public HoverHandler {
public:
    static void Describe(Type<ScreenRecButton>& type);

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override { _touchIn = false; }

private:
    void OnDisable() override;
    Routine<> RecordIfHeld();
    void ShowLook(bool recording) override;
    void ShowProgress(float progress) override;
    bool IsLetGo() const override { return !_touch && !_lock->IsActive(); }

    Ref<ScreenRecLock> _lock;
    Ref<SceneObject> _buttonRecCircle;
    Ref<Material> _circleMat;

    Task<> _holding;
    bool _touch = false;    // the finger that pressed is still down
    bool _touchIn = false;  // and has not left the button
};

}  // namespace Vorn::Recorder
