#pragma once

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "scan/body/blaze_pose_sample.h"
#include "scan/done_events.h"

namespace Vorn::BodyAssistance {

/// The body scan screen. It turns the checks' reports into voice prompts, silhouette colours and arrows, records ten
/// seconds once all checks pass, replays the video and reports it once the user accepts.
class UIBodyAssistant final : public SceneComponent {
public:
    struct AssistantSounds {
        static void Describe(Type<AssistantSounds>& type);

        Ref<AudioClip> intro, comeFurther, comeCloser;
        Ref<AudioClip> armsIntro, armsHigher, armsLower;
        Ref<AudioClip> legsIntro, legsWider, legsCloser;
        Ref<AudioClip> assistantDone, countdown;
    };

    static void Describe(Type<UIBodyAssistant>& type);

    void AcceptVideo();
    void DenyVideo();

private:
    /// The order of `_images`.
    enum SilhouettePart { kHeadImage, kRHandImage, kLHandImage, kBodyImage, kLegsImage };

    void OnCreate() override;
    void OnDestroy() override { _cancellation.Cancel(); }
    void SetupBodyAssistant();

    void PlayStart();
    void OnVisibleChange(Body part, bool visible);
    void OnBodyPos(BodyPos position);
    void OnHandsStatusChanged(HandsStatus status);
    void OnLegsStatusChanged(LegsStatus status);
    Routine<> AnnounceAndRecord();
    void RecordStart();
    Routine<> RecordStop();

    const AssistantSounds& Sounds() const { return isRus ? _rusSounds : _engSounds; }
    /// A prompt gives way to a main clip, and is not repeated until something else has been said.
    void PlaySound(AudioClip* clip);
    /// Holds prompts and reports back for the length of the clip.
    Routine<> PlayMainSound(Ref<AudioClip> clip);

    void EnableAvatar(bool enabled);
    void BodyColor(Color color);
    void ActivateHint(SceneObject* arrows);
    void DeactivateHint() { _hint->SetActive(false); }
    void ActivateButtons(bool active);

    bool isRus = false;
    std::vector<Ref<Image>> _images;
    Color _redColor, _greenColor;
    Ref<SceneObject> _hint;
    std::vector<Ref<SceneObject>> _handsHints;  // higher, lower
    std::vector<Ref<SceneObject>> _legsHints;   // closer, wider
    AssistantSounds _rusSounds, _engSounds;
    Ref<AudioSource> _source;
    Ref<BlazePoseSample> _blazePoseSample;
    Ref<Recorder::DeviceRecEvents> _recorderEvents;
    Ref<BodyAssistantDoneStringObjectEvent> _doneEvent;
    Ref<Label> _timerText, _hintText;
    Ref<SceneObject> _soundIcon, _rotateIcon, _endQuestions;
    Ref<Button> _denyButt, _acceptButt;

    bool _isMainPlaying = false;
    bool _armsIntro = false, _legsIntro = false;  // whether each has been played
    bool _rLegVisible = false, _lLegVisible = false;
    Ref<SceneObject> _lastHint;
    std::string _videoPath;
    Cancellation _cancellation;
};

}  // namespace Vorn::BodyAssistance
