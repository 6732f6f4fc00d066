#pragma once

#include "avatars/avatar_events.h"
#include "core/task.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/animation/tes_animator.h"

namespace Mirrorling {

/// The status banner: it follows a scan from its upload to the finished avatar, and reports failures. Its object
/// carries the background image, an animator with the groups "Appear", "Hide" and "Minimize", and a group that lets
/// touches through except while a failure shows, which content may let the user tap.
class MessageRect final : public SceneComponent {
public:
    static void Describe(Type<MessageRect>& type);

private:
    enum class Look { Normal, Success, Failure };

    void OnStart() override;
    void OnDestroy() override;

    void UploadMessage() { Announce(Look::Normal, "Uploading avatar"); }
    void FinishUpload() { Announce(Look::Success, "Processing started"); }
    void AvatarReadyMessage() { Announce(Look::Success, "Your new avatar is ready!"); }
    void ProcessFail() { Announce(Look::Failure, "Something went wrong"); }
    void LoadFail() { ProcessFail(); }
    void UploadProgress(float fraction);

    void Announce(Look look, const std::string& message);
    void SetStyle(Look look);
    void SetStyleNormal();
    void SetStyleSuccess();
    void SetStyleFail();
    /// Only the upload's message stays on screen, shrunk to its percentage.
    Routine<> Present(bool stays);
    void HideTextAndIcon();

    Ref<Image> icon;
    Sprite attention;
    Ref<Label> text, number;
    Color readyColor, errorColor;
    Ref<StringTwoStateEvent> upload, process;
    Ref<FloatObjectEvent> progress;
    Ref<StringObjectEvent> processingFails;
    Ref<AvatarTransformLoadEvent> load;

    Ref<Image> _img;
    Ref<TesAnimator> _animator;
    Ref<UiGroup> _group;
    Routine<> _presentation;
};

}  // namespace Mirrorling
