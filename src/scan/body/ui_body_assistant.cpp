/*
 * Leads the user through a body scan by reacting to the events of the pose checks. Once the pose
 * sample is initialised, the reports arrive in the handlers here, which choose clips, colours and
 * arrows; `_isMainPlaying` decides which of them are heeded. A good leg position pauses the checks
 * and starts the chain of announcement, countdown, recording and replay. The user then either
 * accepts the video, which raises the done event, or denies it, which resumes the checks.
 */
#include "scan/body/ui_body_assistant.h"

#include "core/app_run.h"
#include "scan/recorder/countdown.h"
#include "scan/recorder/rec_files.h"

namespace Vorn::BodyAssistance {
namespace {

constexpr int kRecordingSeconds = 10;

/// Lasts for the app run.
struct LastReportedVideo {
    // Stays 0 until the first video is accepted.
    std::int64_t writeTime = 0;
};

}  // namespace

MIRRORLING_REGISTER(UIBodyAssistant);

void UIBodyAssistant::AssistantSounds::Describe(Type<AssistantSounds>& type) {
    type.Field("intro", &AssistantSounds::intro)
        .Field("comeFurther", &AssistantSounds::comeFurther)
        .Field("comeCloser", &AssistantSounds::comeCloser)
        .Field("armsIntro", &AssistantSounds::armsIntro)
        .Field("armsHigher", &AssistantSounds::armsHigher)
        .Field("armsLower", &AssistantSounds::armsLower)
        .Field("legsIntro", &AssistantSounds::legsIntro)
        .Field("legsWider", &AssistantSounds::legsWider)
        .Field("legsCloser", &AssistantSounds::legsCloser)
        .Field("assistantDone", &AssistantSounds::assistantDone)
        .Field("countdown", &AssistantSounds::countdown);
}

void UIBodyAssistant::Describe(Type<UIBodyAssistant>& type) {
    type.Field("isRus", &UIBodyAssistant::isRus)
        .Field("images", &UIBodyAssistant::_images)
        .Field("redColor", &UIBodyAssistant::_redColor)
        .Field("greenColor", &UIBodyAssistant::_greenColor)
        .Field("hint", &UIBodyAssistant::_hint)
        .Field("handsHints", &UIBodyAssistant::_handsHints)
        .Field("legsHints", &UIBodyAssistant::_legsHints)
        .Field("rusSounds", &UIBodyAssistant::_rusSounds)
        .Field("engSounds", &UIBodyAssistant::_engSounds)
        .Field("source", &UIBodyAssistant::_source)
        .Field("blazePoseSample", &UIBodyAssistant::_blazePoseSample)
        .Field("recorderEvents", &UIBodyAssistant::_recorderEvents)
        .Field("doneEvent", &UIBodyAssistant::_doneEvent)
        .Field("timerText", &UIBodyAssistant::_timerText)
        .Field("hintText", &UIBodyAssistant::_hintText)
        .Field("soundIcon", &UIBodyAssistant::_soundIcon)
        .Field("rotateIcon", &UIBodyAssistant::_rotateIcon)
        .Field("endQuestions", &UIBodyAssistant::_endQuestions)
        .Field("denyButt", &UIBodyAssistant::_denyButt)
        .Field("acceptButt", &UIBodyAssistant::_acceptButt);
}

void UIBodyAssistant::OnCreate() {
    // The checks are fetched from the sample only after it has reported its initialisation, so
    // subscribing to them waits for this event.
    _blazePoseSample->OnInit.Add(this, &UIBodyAssistant::SetupBodyAssistant);
    _denyButt->onClick.Add(this, &UIBodyAssistant::DenyVideo);
    _acceptButt->onClick.Add(this, &UIBodyAssistant::AcceptVideo);
}

void UIBodyAssistant::SetupBodyAssistant() {
    BodyAssistant& checks = _blazePoseSample->GetAssistant();
    checks.OnStart.Add(this, &UIBodyAssistant::PlayStart);
    checks.OnVisibleStatus.Add(this, &UIBodyAssistant::OnVisibleChange);
    checks.OnBodyPos.Add(this, &UIBodyAssistant::OnBodyPos);
    checks.OnHandsStatus.Add(this, &UIBodyAssistant::OnHandsStatusChanged);
    checks.OnLegsStatus.Add(this, &UIBodyAssistant::OnLegsStatusChanged);
}

void UIBodyAssistant::PlayStart() {
    PlayMainSound(Sounds().intro);
    EnableAvatar(true);
}

void UIBodyAssistant::OnVisibleChange(Body part, bool visible) {
    // A report that arrives during a main clip is dropped, not kept for later, and the leg flags
    // below miss it too.
    if (_isMainPlaying) return;
    const auto paint = [&](SilhouettePart image, bool seen) {
        _images.at(image)->SetColor(seen ? _greenColor : _redColor);
    };
    switch (part) {
        case Body::Head: paint(kHeadImage, visible); break;
        case Body::RHand: paint(kRHandImage, visible); break;
        case Body::LHand: paint(kLHandImage, visible); break;
        case Body::Body: paint(kBodyImage, visible); break;
        case Body::LLeg: _lLegVisible = visible; break;
        case Body::RLeg: _rLegVisible = visible; break;
    }
    // Both legs share one image, so it turns green only when the last heeded reports of both said
    // visible. It is painted on each heeded report, whichever part that was about; as both flags
    // start false, a first report about the head paints the legs red.
    paint(kLegsImage, _lLegVisible && _rLegVisible);
}

void UIBodyAssistant::OnBodyPos(BodyPos position) {
    // There is no check for a main clip here, since PlaySound itself drops the prompt while one
    // plays.
    if (position != BodyPos::Ok)
        return PlaySound(position == BodyPos::Closer ? Sounds().comeCloser : Sounds().comeFurther);
    // The exchange sets the flag and returns its old value, so only the first good position gets
    // past this line. Nothing here resets the flag, not even a denied video.
    if (std::exchange(_armsIntro, true)) return;
    // Lowered first, because PlaySound would otherwise drop the arms clip if the intro were still
    // playing. A good position thus cuts the intro short.
    _isMainPlaying = false;
    EnableAvatar(false);
    PlayMainSound(Sounds().armsIntro);
}

void UIBodyAssistant::OnHandsStatusChanged(HandsStatus status) {
    if (_isMainPlaying) return;
    if (status != HandsStatus::ArmsOk) {
        const bool higher = status == HandsStatus::ArmsHigher;
        ActivateHint(_handsHints.at(higher ? 0 : 1));
        PlaySound(higher ? Sounds().armsHigher : Sounds().armsLower);
    } else if (!std::exchange(_legsIntro, true)) {
        DeactivateHint();
        PlayMainSound(Sounds().legsIntro);
    }
}

void UIBodyAssistant::OnLegsStatusChanged(LegsStatus status) {
    // Unlike the corrections below, a good leg position is acted on even during a main clip.
    if (status == LegsStatus::LegsOk) {
        AnnounceAndRecord();
    } else if (!_isMainPlaying) {
        const bool closer = status == LegsStatus::LegsCloser;
        ActivateHint(_legsHints.at(closer ? 0 : 1));
        PlaySound(closer ? Sounds().legsCloser : Sounds().legsWider);
    }
}

Routine<> UIBodyAssistant::AnnounceAndRecord() {
    DeactivateHint();
    EnableAvatar(false);
    _soundIcon->SetActive(true);
    // Needed for the closing clip to be heard, since PlaySound ignores requests while this is set.
    _isMainPlaying = false;
    // The sample stays paused through the recording and the replay; DenyVideo is what resumes it.
    _blazePoseSample->Pause(true);
    PlaySound(Sounds().assistantDone);
    // The recording starts only after the time the closing clip takes, so the user hears it to the
    // end first.
    co_await Delay(Sounds().assistantDone->Length());
    RecordStart();
}

void UIBodyAssistant::RecordStart() {
    _soundIcon->SetActive(false);
    _rotateIcon->SetActive(true);
    _hintText->SetText("");
    PlaySound(Sounds().countdown);
    // The callback uses `this`, so the countdown is given the cancellation that OnDestroy
    // triggers.
    Recorder::Countdown::CountdownTimer(_timerText, kRecordingSeconds, [this] { RecordStop(); }, _cancellation);
    _recorderEvents->StartRecord();
}

Routine<> UIBodyAssistant::RecordStop() {
    _endQuestions->SetActive(true);
    _rotateIcon->SetActive(false);
    // The path is known only once the recorder has finished. The buttons are turned on after that,
    // so accepting works with the new path.
    _videoPath = co_await _recorderEvents->StopRecord();
    _recorderEvents->Replay(_videoPath);
    ActivateButtons(true);
}

void UIBodyAssistant::AcceptVideo() {
    ActivateButtons(false);
    _recorderEvents->ReplayEnd();
    const std::int64_t written = Recorder::LastWriteTime(_videoPath);
    // Stores the new write time and compares it with the one before. If the last was 0 and this
    // file has 500, the path is reported; accepting the same unchanged file again compares 500
    // with 500 and reports an empty path. The stored time outlives this screen, so the comparison
    // also holds when the screen is opened anew.
    const bool isNew = std::exchange(AppState<LastReportedVideo>().writeTime, written) != written;
    _doneEvent->Invoke(isNew ? _videoPath : "");
}

void UIBodyAssistant::DenyVideo() {
    _endQuestions->SetActive(false);
    _hintText->SetText("Follow the voice instructions");
    BodyColor(_redColor);
    // The flags are cleared before the sample resumes at the end, so the checks don't go on from
    // the results of the denied attempt.
    _blazePoseSample->GetAssistant().ClearFlags();
    _recorderEvents->ReplayEnd();
    ActivateButtons(false);
    _blazePoseSample->Pause(false);
}

void UIBodyAssistant::PlaySound(AudioClip* clip) {
    // The clip the source holds serves as the memory of what was said last. It is compared whether
    // or not it is still sounding, so three equal reports in a row give one prompt.
    if (_isMainPlaying || _source->Clip() == clip) return;
    _source->Stop();
    _source->SetClip(clip);
    _source->Play();
}

Routine<> UIBodyAssistant::PlayMainSound(Ref<AudioClip> clip) {
    // Must come before the flag is set, or PlaySound would refuse this very clip.
    PlaySound(clip);
    _isMainPlaying = true;
    co_await Delay(clip->Length());
    _isMainPlaying = false;
}

void UIBodyAssistant::EnableAvatar(bool enabled) {
    for (const auto& image : _images) image->SetEnabled(enabled);
}

void UIBodyAssistant::BodyColor(Color color) {
    for (const auto& image : _images) image->SetColor(color);
}

void UIBodyAssistant::ActivateHint(SceneObject* arrows) {
    _hint->SetActive(true);
    // DeactivateHint hides only the common hint object and leaves `_lastHint` as it is, so the
    // arrows shown before can still be found and switched off here.
    if (_lastHint && _lastHint != arrows) _lastHint->SetActive(false);
    _lastHint = arrows;
    _lastHint->SetActive(true);
}

void UIBodyAssistant::ActivateButtons(bool active) {
    _denyButt->GetObject().SetActive(active);
    _acceptButt->GetObject().SetActive(active);
}

}  // namespace Vorn::BodyAssistance
