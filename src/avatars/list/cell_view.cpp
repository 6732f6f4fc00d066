/*
 * Draws one list entry at a time in a cell that gets reused for others. SetData first drops what
 * the previous entry left running, then sets the look for the new state and starts an image load
 * or follows a progress channel. Cells share these channels, so a processing message names its
 * avatar and is compared with _avatarId. RefreshCellView is independent of the entry and depends
 * on the cell's place in the list alone.
 */
#include "avatars/list/cell_view.h"

#include "avatars/cache/preview_cache.h"
#include "avatars/percentage.h"
#include "backend/avatars/avatar_configuration.h"
#include "core/log.h"
#include "core/text.h"
#include "framework/math/tes_math.h"

namespace Mirrorling {
namespace {

using AvatarState = AvatarCellData::AvatarState;

const PropertyId kPreview("_Preview"), kPreviewScale("_PreviewScale"), kProgress("_Progress");
const PropertyId kBgColor("_BgColor"), kBgOffsetMin("_BgOffsetMin"), kBgOffsetMax("_BgOffsetMax");
const PropertyId kStrokeAppear("_StrokeAppear"), kBackAppear("_BackAppear");

constexpr float kOffsetMin = 0.085f, kOffsetMax = 0.5f, kFailureOffsetMax = 0.156f;
/// Where the middle of the centred cell lies in the list.
constexpr float kRestingPosition = 32;
constexpr const char* kMinutesBeforeAnyEstimate = "4";

}  // namespace

MIRRORLING_REGISTER(CellView);

void CellView::Describe(Type<CellView>& type) {
    type.Extends<ScrollCell>();
    type.Field("cellImage", &CellView::cellImage).Field("badgeImage", &CellView::badgeImage);
    type.Field("linkedBadge", &CellView::linkedBadge).Field("failImage", &CellView::failImage);
    type.Field("failColor", &CellView::failColor).Field("readyColor", &CellView::readyColor);
    type.Field("progressText", &CellView::progressText).Field("pressed", &CellView::pressed);
    type.Field("uploadAvatarEvent", &CellView::uploadAvatarEvent);
    type.Field("uploadProgressEvent", &CellView::uploadProgressEvent);
    type.Field("processEvent", &CellView::processEvent);
    type.Field("processingProgressEvent", &CellView::processingProgressEvent);
    type.Field("processingFailsEvent", &CellView::processingFailsEvent);
}

void CellView::OnCreate() {
    cellImage->MakeMaterialUnique();
    // The index is read at the press, not here, because the cell shows different entries over
    // time.
    GetButton()->onClick.Add(this, [this] { pressed->Invoke(DataIndex()); });
}

void CellView::SetData(std::shared_ptr<AvatarCellData> entry) {
    _loadImageRoutine.Cancel();
    UnSubscribeFromUploadProgress();
    // Must come before _avatarId changes. The method ignores an id other than the current one, so
    // with the new id the old subscriptions would stay.
    UnSubscribeFromProcessingProgress(_avatarId);
    _avatarId = entry->config ? entry->config->id : "";

    const AvatarState state = entry->state;
    progressText->GetObject().SetActive(state == AvatarState::Upload || state == AvatarState::Processing);
    badgeImage->SetSprite(linkedBadge);
    badgeImage->GetObject().SetActive(state == AvatarState::Linked);
    // Clears the previous entry's picture at once, so that a reused cell doesn't show another
    // avatar while its own image loads.
    Look().SetTexture(kPreview, state == AvatarState::Fail ? failImage : nullptr);
    Look().SetFloat(kProgress, 0);

    switch (state) {
        case AvatarState::Ready:
        case AvatarState::Linked:
            SetBackground(Color::White(), kOffsetMax);
            if (GetObject().IsActiveInHierarchy()) _loadImageRoutine = LoadImage(entry);
            break;
        case AvatarState::Fail: SetBackground(failColor, kFailureOffsetMax); break;
        case AvatarState::Upload:
            SetBackground(readyColor, kOffsetMax);
            FollowUpload();
            break;
        case AvatarState::Processing:
            SetBackground(readyColor, kOffsetMax);
            FollowProcessing();
            break;
    }
}

void CellView::ClearImage() {
    Look().SetTexture(kPreview, nullptr);
    UnSubscribeFromUploadProgress();
}

void CellView::RefreshCellView() {
    if (!cellImage) return;
    const float distance = std::abs(PositionInList() - kRestingPosition);
    // The scale goes from 0.7 at the centre to 0.45 at a distance of 40. The back goes from 1 to 0
    // between 20 and 40, and the stroke from 0 to 1 between 30 and 50, so the two overlap from 30
    // to 40.
    Look().SetFloat(kPreviewScale, TesMath::Remap(distance, 0, 40, 0.7f, 0.45f));
    Look().SetFloat(kStrokeAppear, TesMath::Remap(distance, 30, 50, 0, 1));
    Look().SetFloat(kBackAppear, TesMath::Remap(distance, 20, 40, 1, 0));
}

void CellView::SetBackground(Color color, float offsetMax) {
    Look().SetColor(kBgColor, color);
    Look().SetFloat(kBgOffsetMin, kOffsetMin);
    Look().SetFloat(kBgOffsetMax, offsetMax);
}

// The entry is held by value because the routine suspends: the reference to its previewLoad has to
// stay valid until the load is done.
Routine<> CellView::LoadImage(std::shared_ptr<AvatarCellData> entry) {
    if (!entry->preview && entry->config) {
        Task<Ref<Texture>>& load = entry->previewLoad;
        // A load still running is awaited again instead of being started twice. One that failed or
        // ended without a texture is tried anew the next time a cell takes the entry.
        const bool gaveNothing = load.IsDone() && (load.HasFailed() || !load.Result());
        if (!load || gaveNothing) load = LoadPreview(entry->config->scan_id, entry->imageUrl);
        entry->preview = co_await load;
    }
    Look().SetTexture(kPreview, entry->preview);
}

void CellView::FollowUpload() {
    // Draws the last known progress now, since the next report may take a while.
    UpdateUploadProgress(uploadProgressEvent->Last());
    uploadProgressEvent->OnEvent.Add(this, &CellView::UpdateUploadProgress);
    uploadAvatarEvent->OnSecondaryEvent.Add(this, &CellView::UnSubscribeFromUploadProgress);
}

void CellView::UpdateUploadProgress(float progress) {
    Look().SetFloat(kProgress, progress);
    progressText->SetText(Percentage(progress));
}

void CellView::UnSubscribeFromUploadProgress() {
    uploadProgressEvent->OnEvent.RemoveAll(this);
    uploadAvatarEvent->OnSecondaryEvent.RemoveAll(this);
}

void CellView::FollowProcessing() {
    // Takes the form of a channel message, so avatar "a7" gives "a7&4" and the label starts at
    // "4min". The last real message then overwrites it if it is about this avatar, and is ignored
    // otherwise.
    UpdateProcessingProgress(_avatarId + "&" + kMinutesBeforeAnyEstimate);
    UpdateProcessingProgress(processingProgressEvent->Last().value_or(""));
    processingProgressEvent->OnEvent.Add(this, &CellView::UpdateProcessingProgress);
    processEvent->OnSecondaryEvent.Add(this, &CellView::FinishProcessingProgress);
    // Removes both of this cell's listeners on the channel, the one for FinishProcessingProgress
    // included, which is why that one is added first. Later estimates then no longer overwrite
    // "Wait".
    processEvent->OnSecondaryEvent.Add(this, &CellView::UnSubscribeFromProcessingProgress);
    processingFailsEvent->OnEvent.Add(this, &CellView::UnSubscribeFromProcessingProgress);
}

void CellView::UpdateProcessingProgress(const std::string& payload) {
    const std::vector<std::string> parts = Split(payload, "&");
    // The id is checked before the format, so a malformed message is logged just by a cell that
    // shows the avatar it names.
    if (payload.empty() || parts[0] != _avatarId) return;
    if (parts.size() != 2) return Log::Error("Wrong format");
    progressText->SetText(parts[1] + "min");
}

void CellView::FinishProcessingProgress(const std::string& avatarId) {
    if (avatarId == _avatarId) progressText->SetText("Wait");
}

void CellView::UnSubscribeFromProcessingProgress(const std::string& avatarId) {
    // Another avatar's end or failure arrives here too and must not stop this cell from following
    // its own.
    if (avatarId != _avatarId) return;
    processingProgressEvent->OnEvent.RemoveAll(this);
    processEvent->OnSecondaryEvent.RemoveAll(this);
    processingFailsEvent->OnEvent.RemoveAll(this);
}

}  // namespace Mirrorling
