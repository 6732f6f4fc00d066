/*
 * Shows one status message at a time, colored by its Look, and animates the banner around it. The
 * handlers added in OnStart turn events into calls of Announce, which restyles the labels, cancels
 * the running presentation and starts a new one. Upload progress bypasses that path and only
 * rewrites the number label. The presentation runs as a coroutine held in _presentation, so a
 * newer message can stop it at whatever wait it has reached.
 */
#include "avatars/processing/message_rect.h"

#include "avatars/percentage.h"

namespace Mirrorling {
namespace {

constexpr double kSecondsBeforeShrinking = 3;

}  // namespace

MIRRORLING_REGISTER(MessageRect);

void MessageRect::Describe(Type<MessageRect>& type) {
    type.Field("icon", &MessageRect::icon).Field("attention", &MessageRect::attention);
    type.Field("text", &MessageRect::text).Field("number", &MessageRect::number);
    type.Field("readyColor", &MessageRect::readyColor).Field("errorColor", &MessageRect::errorColor);
    type.Field("upload", &MessageRect::upload).Field("progress", &MessageRect::progress);
    type.Field("process", &MessageRect::process).Field("processingFails", &MessageRect::processingFails);
    type.Field("load", &MessageRect::load).Method("ProcessFail", &MessageRect::ProcessFail);
}

void MessageRect::OnStart() {
    _img = GetComponent<Image>();
    _animator = GetComponent<TesAnimator>();
    _group = GetComponent<UiGroup>();
    const std::optional<std::string>& started = upload->LastPrimary();
    // Catches up with an upload that began before this banner started. The last started ID counts
    // as still uploading unless it is also the last finished or the last failed one: with "a"
    // started and "b" finished the message shows, with "a" in both it doesn't.
    if (started && started != upload->LastSecondary() && started != processingFails->Last()) UploadMessage();

    upload->OnPrimaryEvent.Add(this, &MessageRect::UploadMessage);
    upload->OnSecondaryEvent.Add(this, &MessageRect::FinishUpload);
    progress->OnEvent.Add(this, &MessageRect::UploadProgress);
    process->OnSecondaryEvent.Add(this, &MessageRect::AvatarReadyMessage);
    processingFails->OnEvent.Add(this, &MessageRect::ProcessFail);
    load->OnSecondaryEvent.Add(this, &MessageRect::LoadFail);
}

void MessageRect::OnDestroy() {
    if (_animator) _animator->Stop(false);
}

void MessageRect::UploadProgress(float fraction) {
    number->SetText(Percentage(fraction));
}

void MessageRect::Announce(Look look, const std::string& message) {
    SetStyle(look);
    text->SetText(message);
    // Blanks out the percentage of an earlier upload until the next progress report arrives.
    number->SetText("   ");
    number->GetObject().SetActive(look == Look::Normal);
    if (_group) _group->SetBlocksTouches(look == Look::Failure);
    // Left running, the upload's message would go on to shrink the banner and wipe the text of this one.
    _presentation.Cancel();
    // A message that is hiding gives way at once. Waited for, its fade would take this text with it, and this message
    // would then appear a second time.
    _animator->Stop("Hide", false);
    _presentation = Present(look == Look::Normal);
}

void MessageRect::SetStyle(Look look) {
    if (look == Look::Normal) return SetStyleNormal();
    look == Look::Success ? SetStyleSuccess() : SetStyleFail();
}

void MessageRect::SetStyleNormal() {
    _img->SetColor(Color::White());
    text->SetColor(readyColor);
    icon->GetObject().SetActive(false);
}

void MessageRect::SetStyleSuccess() {
    _img->SetColor(readyColor);
    text->SetColor(Color::White());
    icon->GetObject().SetActive(false);
}

void MessageRect::SetStyleFail() {
    _img->SetColor(errorColor);
    text->SetColor(Color::White());
    icon->SetSprite(attention);
    icon->GetObject().SetActive(true);
}

// Success and failure messages hide as soon as they have fully appeared. An upload's message stays
// for three more seconds, then loses its text and shrinks; the number label is left alone, so the
// percentage remains readable. The first wait lets a group that is still playing, such as
// "Minimize", finish before "Appear" begins.
Routine<> MessageRect::Present(bool stays) {
    co_await _animator->Wait();
    _animator->Play("Appear");
    co_await _animator->Wait();
    if (!stays) {
        _animator->Play("Hide");
        co_await _animator->Wait();
        // Hidden, it must not catch the touches meant for what lies behind.
        if (_group) _group->SetBlocksTouches(false);
        co_return;
    }
    co_await Delay(kSecondsBeforeShrinking);
    co_await _animator->Wait();
    HideTextAndIcon();
}

void MessageRect::HideTextAndIcon() {
    text->SetText("");
    icon->GetObject().SetActive(false);
    _animator->Play("Minimize");
}

}  // namespace Mirrorling
