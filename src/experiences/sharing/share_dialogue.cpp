/*
 * Takes the path of a finished capture from the recorder's events, shows the dialogue and offers
 * the file with the current text at once. Requests from the share hub and the share button end in
 * the same `Share`, which reads the stored `_path` and `_text`. Cancelling hides the dialogue,
 * tells the recorder and deletes the file.
 */
#include "experiences/sharing/share_dialogue.h"

#include "core/app_run.h"
#include "core/files.h"
#include "core/log.h"
#include "platform/share/share_sheet.h"

namespace Vorn::Recorder {

MIRRORLING_REGISTER(ShareDialogue);

void ShareDialogue::Describe(Type<ShareDialogue>& type) {
    type.Field("_events", &ShareDialogue::_events).Field("_shareEvents", &ShareDialogue::_shareEvents);
    type.Field("_dialogue", &ShareDialogue::_dialogue);
    type.Field("_shareBtn", &ShareDialogue::_shareBtn).Field("_cancelBtn", &ShareDialogue::_cancelBtn);
    type.Field("shownWithText", &ShareDialogue::shownWithText);
    type.Method("ShareText", &ShareDialogue::ShareStoredText);
}

void ShareDialogue::OnStart() {
    _events->OnReplay.Add(this, &ShareDialogue::OpenDialogue);
    _events->OnPrevScreenshot.Add(this, &ShareDialogue::OpenDialogue);
    _shareEvents->ChangeShareText.Add(this, &ShareDialogue::ChangeText);
    _shareEvents->ShareAll.Add(this, &ShareDialogue::ShareAll);
    _shareEvents->ShareMedia.Add(this, &ShareDialogue::ShareMedia);
    _shareEvents->ShareText.Add(this, &ShareDialogue::ShareText);
    _cancelBtn->onClick.Add(this, &ShareDialogue::Cancel);
    _shareBtn->GetObject().SetActive(true);
    _shareBtn->onClick.Add(this, &ShareDialogue::ShareAll);
}

void ShareDialogue::OpenDialogue(const std::string& path) {
    _dialogue->SetActive(true);
    _path = path;
    ShareAll();
}

void ShareDialogue::ChangeText(const std::string& text) {
    _text = text;
    if (shownWithText) shownWithText->SetActive(!text.empty());
}

void ShareDialogue::ShareText(const std::string& text) {
    // The text stays stored, so a later `ShareAll` sends it too.
    ChangeText(text);
    ShareStoredText();
}

// Empty parts are left out: with a path but no text, `Share(true, true)` offers just the file.
Task<> ShareDialogue::Share(bool media, bool text) {
    // Held in a local because this component may be destroyed while the sheet is open; after the
    // wait only `hub` is used.
    const Ref<ShareEvents> hub = _shareEvents;
    hub->OnSharing();
    SharePayload payload;
    if (media && !_path.empty()) payload.files.push_back(_path);
    if (text && !_text.empty()) payload.texts.push_back(_text);
    co_await Service<ShareSheet>().Share(std::move(payload));
    hub->OnSharingDone("");
}

void ShareDialogue::Cancel() {
    _dialogue->SetActive(false);
    _events->ReplayEnd();
    _events->PrevScreenshotEnd();
    DeleteFile();
}

void ShareDialogue::DeleteFile() {
    // Clears `_path` before deleting, so `OnDestroy` after a `Cancel` finds nothing left to
    // delete.
    const std::string path = std::exchange(_path, "");
    // Only a file that the recorder wrote, and never a folder, whatever reached the dialogue.
    if (!path.empty() && _events && _events->IsMadeFile(path) && !RemovePath(path))
        Log::Error("Cannot delete {}", path);
}

}  // namespace Vorn::Recorder
