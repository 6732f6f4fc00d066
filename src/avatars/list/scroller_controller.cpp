/*
 * Keeps the avatar list in step with the channels and turns the cell that comes to rest into the
 * selection. A new avatar arrives as configuration, transform and model; _lastCreatedCell ties the
 * three together, and the model completes the entry and requests a reload. OnUpdate counts that
 * request down, then rebuilds the order and selects. _data holds the entries by id, while
 * _orderedData holds those with a configuration in display order and is as old as the last reload.
 * A selection goes out in the same three steps as a creation.
 */
#include "avatars/list/scroller_controller.h"

#include <ctime>

#include "avatars/factory/self_fabricate.h"
#include "avatars/loading/gltf_custom_asset.h"
#include "core/clock.h"
#include "core/date_time.h"
#include "platform/preferences/preferences.h"
#include "ui/animation/tes_animator.h"

namespace Mirrorling {
namespace {

using AvatarState = AvatarCellData::AvatarState;

constexpr std::string_view kMenuId = "avatars";
constexpr const char* kFirstSightFormat = "%m/%d/%Y %H:%M:%S";
constexpr float kCellWidth = 66;
constexpr float kPreloadDistance = 1000;
constexpr float kTapScrollSeconds = 0.15f;

// A status that isn't listed here ends as Fail.
AvatarState StateOf(std::string_view status) {
    using namespace ScanStatus;
    if (status == LinkOk || status == LinkDone) return AvatarState::Linked;
    if (status == CalcOk || status == Embedded) return AvatarState::Ready;
    if (status == UploadDone || status == CalcQueued || status == CalcProcessing) return AvatarState::Processing;
    return status == UploadStart ? AvatarState::Upload : AvatarState::Fail;
}

/// The local time at which this device first listed the scan.
std::string FirstSightTime(const std::string& scanId) {
    Preferences& preferences = Preferences::Current();
    const std::string key = "LinkedAvatar/" + scanId;
    // Written only when the key is missing, so later runs read the same time and the avatar keeps
    // its age.
    if (!preferences.HasKey(key)) {
        const auto now = static_cast<std::time_t>(Clock::Utc());
        std::tm local{};
        char text[32];
        std::strftime(text, sizeof text, kFirstSightFormat, localtime_r(&now, &local));
        preferences.SetString(key, text);
    }
    return preferences.GetString(key);
}

/// Of the backend's form or that of a first sight. A text that is neither counts as long ago.
double SecondsOf(const std::string& createdAt) {
    std::tm local{};
    // Lets mktime work out daylight saving for the date. With 0 it would take a summer time for
    // standard time and be an hour off.
    local.tm_isdst = -1;
    if (strptime(createdAt.c_str(), kFirstSightFormat, &local)) return static_cast<double>(std::mktime(&local));
    return ParseDateTime(createdAt).value_or(0);
}

// The order of the names is the order in the list, because BuildOrder sorts by their values.
enum class Group { InProgress, Linked, Own, Embedded };

Group GroupOf(const std::string& avatarId, AvatarState state, const ScanMetaData* scan) {
    // Tested before the id and the scan, so work in progress comes first whatever avatar it
    // belongs to.
    if (state == AvatarState::Upload || state == AvatarState::Processing) return Group::InProgress;
    if (avatarId == kEmbeddedAvatarId) return Group::Embedded;
    return scan && scan->status.starts_with("link") ? Group::Linked : Group::Own;
}

}  // namespace

MIRRORLING_REGISTER(ScrollerController);

void ScrollerController::Describe(Type<ScrollerController>& type) {
    using Self = ScrollerController;
    type.Field("scroller", &Self::scroller).Field("cellViewTemplate", &Self::cellViewTemplate);
    type.Field("preloadCells", &Self::preloadCells).Field("defaultPreview", &Self::defaultPreview);
    type.Field("server", &Self::server).Field("menuAppearance", &Self::menuAppearance);
    type.Field("createAvatarConfiguration", &Self::createAvatarConfiguration);
    type.Field("createAvatarTransform", &Self::createAvatarTransform);
    type.Field("createAvatarGltf", &Self::createAvatarGltf);
    type.Field("uploadAvatarEvent", &Self::uploadAvatarEvent);
    type.Field("processingAvatarEvent", &Self::processingAvatarEvent);
    type.Field("processingFailsEvent", &Self::processingFailsEvent);
    type.Field("_allAvatarsLoadedEvent", &Self::_allAvatarsLoadedEvent).Field("pressed", &Self::pressed);
    type.Field("selectAvatarConfig", &Self::selectAvatarConfig);
    type.Field("selectAvatarTransform", &Self::selectAvatarTransform);
    type.Field("selectAvatarGltf", &Self::selectAvatarGltf);
    type.Method("RequestReload", &Self::RequestReload);
}

void ScrollerController::OnStart() {
    using Self = ScrollerController;
    GetComponent<TesAnimator>()->Play("Hide");
    // The menu may have been opened before this object started, so the last id is replayed before
    // listening for new ones.
    Show(menuAppearance->LastPrimary().value_or(""));
    menuAppearance->OnPrimaryEvent.Add(this, &Self::Show);
    menuAppearance->OnSecondaryEvent.Add(this, &Self::Hide);

    processingAvatarEvent->OnPrimaryEvent.Add(this, &Self::ProcessingButton);
    processingAvatarEvent->OnSecondaryEvent.Add(this, &Self::OnAvatarProcessed);
    processingFailsEvent->OnEvent.Add(this, &Self::FailButton);
    createAvatarConfiguration->OnPrimaryEvent.Add(this, &Self::AddConfig);
    createAvatarConfiguration->OnSecondaryEvent.Add(this, &Self::RemoveButton);
    createAvatarTransform->OnPrimaryEvent.Add(this, &Self::AddTransformToData);
    createAvatarGltf->OnPrimaryEvent.Add(this, &Self::AddGltfAndFinish);
    pressed->OnEvent.Add(this, &Self::SnapToButton);
    _allAvatarsLoadedEvent->OnEvent.Add(this, &Self::OnAllAvatarsLoaded);

    scroller->onSnapped.Add(this, [this](int dataIndex) { OnSelectAvatar(EntryAt(dataIndex)); });
    scroller->onScrolled.Add(this, [this] { scroller->RefreshCells(); });
    scroller->onCellVisibilityChanged.Add(this, &Self::OnCellVisibilityChanged);
    scroller->onCellWillRecycle.Add(this, [](ScrollCell* cell) { dynamic_cast<CellView&>(*cell).WillRecycle(); });

    // With preloadCells, 1000 at a cell width of 66 is about 15 cells on either side.
    const float lookAhead = preloadCells ? kPreloadDistance : scroller->GetRect().ParentRect()->Width() / 2;
    scroller->SetLookAhead(lookAhead, lookAhead);
    scroller->SetSource(this);
    ReloadScroller(0);
}

// A request sets the counter to 2. The first frame takes it to 1, the second to 0, which reloads
// and selects, the third to -1, which redraws the cells, and the fourth to -2, where it rests. A
// request in between starts again at 2.
void ScrollerController::OnUpdate() {
    if (_refreshRequested == kIdle) return;
    --_refreshRequested;
    if (_refreshRequested == 0) {
        ReloadScroller(0);
        SelectAfterReload();
    } else if (_refreshRequested == -1) {
        scroller->RefreshCells();
    }
}

void ScrollerController::Show(const std::string& menuId) {
    if (menuId == kMenuId) GetComponent<TesAnimator>()->Play("Appear");
}

void ScrollerController::Hide(const std::string& menuId) {
    if (menuId == kMenuId) GetComponent<TesAnimator>()->Play("Hide");
}

void ScrollerController::AddConfig(Ref<AvatarConfiguration> config) {
    const std::string& id = config->id;
    const AvatarConfiguration* selected = selectAvatarConfig->LastPrimary();
    // An avatar created again while it is selected has to become the current one again, with its
    // new object and model.
    _select = selected && selected->id == id;
    ScanMetaData* scan = config->UserId.empty() ? nullptr : GetScanFromData(config);
    if (!scan) {
        // The transform and the model that follow must not go to the entry before.
        _lastCreatedCell = nullptr;
        return;
    }
    // A freshly linked avatar is selected once. Moving the status on in the server's record keeps
    // a later creation from selecting it again, and the first-sight time ranks it among the linked
    // ones by when it got here.
    if (scan->status == ScanStatus::LinkOk) {
        _select = true;
        scan->status = ScanStatus::LinkDone;
        scan->created_at = FirstSightTime(scan->id);
    }

    // Fills in an entry that ChangeButtonState may have made earlier, rather than replacing it, so
    // that a cell holding it sees the change.
    Entry& entry = _data[id];
    if (!entry) entry = std::make_shared<AvatarCellData>();
    // The last upload event counts over the scan's status: primary "A" with secondary "B" or none
    // means that A is uploading, while "A" in both leaves it to the status.
    const bool uploading = uploadAvatarEvent->LastPrimary() == id && uploadAvatarEvent->LastSecondary() != id;
    entry->state = uploading ? AvatarState::Upload : StateOf(scan->status);
    entry->config = config;
    // With a preview already set, the cell has nothing to fetch for the embedded avatar.
    if (id == kEmbeddedAvatarId) {
        entry->preview = defaultPreview;
    } else if (const auto* url = server->Last()->UserAvatar().Previews().Find(id)) {
        entry->imageUrl = *url;
    }
    _lastCreatedCell = entry;
}

void ScrollerController::AddTransformToData(Ref<Transform> transform) {
    if (_lastCreatedCell) _lastCreatedCell->transform = transform;
}

void ScrollerController::AddGltfAndFinish(Ref<GltfCustomAsset> asset) {
    if (!_lastCreatedCell) return;
    _lastCreatedCell->asset = asset;
    if (_select) _currentCell = _lastCreatedCell;
    RequestReload();
}

Routine<> ScrollerController::RemoveButton(Ref<AvatarConfiguration> config) {
    // The other listeners hear of the deletion first.
    co_await NextFrame();
    // Checked after the wait, since the entry may have gone in the meantime.
    if (!_data.Contains(config->id)) co_return;
    // A copy, not a reference: it is still compared below, after the map has erased its own.
    const Entry entry = _data[config->id];
    createAvatarTransform->InvokeSecondary(entry->transform);
    createAvatarGltf->InvokeSecondary(entry->asset);
    _data.Erase(config->id);
    // SelectAfterReload would otherwise select an entry that is no longer in the list.
    if (_currentCell == entry) _currentCell = nullptr;
    if (_lastCreatedCell == entry) _lastCreatedCell = nullptr;
    ReloadScroller(scroller->ScrollPosition() / scroller->ScrollableLength());

    co_await NextFrame();
    // An emptied list gives null here, which OnSelectAvatar ignores.
    OnSelectAvatar(EntryAt(0));
    co_await WaitFrames(2);
    scroller->RefreshCells();
}

void ScrollerController::OnAllAvatarsLoaded(Ref<AvatarConfiguration> config) {
    // This reloads right now, so a pending request is dropped. It would reload and select a second
    // time.
    _refreshRequested = kIdle;
    ReloadScroller(0);
    if (!config) return OnSelectAvatar(EntryAt(0));
    if (const Entry* entry = _data.Find(config->id)) OnSelectAvatar(*entry);
}

void ScrollerController::OnAvatarProcessed(const std::string& avatarId) {
    // Without this, ChangeButtonState would add an entry for an avatar the list doesn't know.
    if (!_data.Contains(avatarId)) return;
    ChangeButtonState(avatarId, AvatarState::Ready);
    OnSelectAvatar(_data[avatarId]);
}

void ScrollerController::ChangeButtonState(const std::string& avatarId, AvatarState state) {
    Entry& entry = _data[avatarId];
    if (!entry) {
        entry = std::make_shared<AvatarCellData>();
        RequestReload();
    }
    entry->state = state;
    // Redraws just the cell that shows the entry, if there is one. An entry already listed keeps
    // its place until the next reload, even when its new state belongs to another group.
    if (auto* cell = dynamic_cast<CellView*>(scroller->CellAt(IndexOf(entry)))) cell->SetData(entry);
}

void ScrollerController::ReloadScroller(float position) {
    BuildOrder();
    scroller->Reload(position);
}

void ScrollerController::BuildOrder() {
    // The time is negated so that the newest comes first within a group: created at 200 and 100
    // gives -200 before -100. A multimap, because equal or unreadable dates give equal keys and a
    // map would drop all but one of those entries.
    std::multimap<std::pair<Group, double>, Entry> byGroupAndAge;
    for (const auto& [id, entry] : _data) {
        // A push message may be about an avatar that was deleted, or is another account's. It gets no cell.
        if (!entry->config) continue;
        const ScanMetaData* scan = GetScanFromData(entry->config);
        const double created = scan ? SecondsOf(scan->created_at) : 0;
        byGroupAndAge.insert({{GroupOf(id, entry->state, scan), -created}, entry});
    }
    _orderedData.clear();
    for (const auto& [rank, entry] : byGroupAndAge) _orderedData.push_back(entry);
}

// Null when there is no configuration, record or scan. The pointer owns nothing and is good only
// as long as the record keeps its scan, so don't store it.
ScanMetaData* ScrollerController::GetScanFromData(const AvatarConfiguration* config) const {
    const auto avatar = config ? server->Last()->UserAvatar().FindAvatar(config->UserId, config->id) : nullptr;
    return avatar ? avatar->Scan.get() : nullptr;
}

ScrollerController::Entry ScrollerController::EntryAt(int dataIndex) const {
    // An index outside the list gives null, which the callers have to expect, for example after
    // the last entry was removed.
    return dataIndex >= 0 && dataIndex < std::ssize(_orderedData) ? _orderedData[dataIndex] : nullptr;
}

int ScrollerController::IndexOf(const Entry& entry) const {
    // Compares pointers, not contents, so it finds this very entry and no other with equal data.
    const auto found = std::ranges::find(_orderedData, entry);
    return found == _orderedData.end() ? -1 : static_cast<int>(found - _orderedData.begin());
}

float ScrollerController::GetCellViewSize(int /*dataIndex*/) {
    return kCellWidth;
}

ScrollCell& ScrollerController::GetCellView(ScrollList& list, int dataIndex) {
    return list.TakeCell(*cellViewTemplate, dataIndex);
}

void ScrollerController::OnCellVisibilityChanged(ScrollCell* cell) {
    auto& view = dynamic_cast<CellView&>(*cell);
    if (!view.IsShown()) return view.ClearImage();
    if (const Entry entry = EntryAt(view.DataIndex())) view.SetData(entry);
}

// Selects nothing itself. The selection follows from onSnapped.
void ScrollerController::SnapToButton(int dataIndex) {
    scroller->JumpAndSnap(dataIndex, ScrollTween::EaseOutQuad, kTapScrollSeconds);
}

ScrollerController::Entry ScrollerController::FirstChoice() const {
    // The last one created would depend on how fast the server answers, and would be the embedded avatar for a user who
    // has just one of their own.
    for (const auto& [id, entry] : _data) {
        const bool viewable = entry->state == AvatarState::Ready || entry->state == AvatarState::Linked;
        if (viewable && entry->config) return entry;
    }
    // One that can't be shown would leave the stage empty, although the embedded avatar is still to come.
    return nullptr;
}

void ScrollerController::SelectAfterReload() {
    const Entry current = _currentCell;
    if (!current) return OnSelectAvatar(FirstChoice());
    // The configurations are compared as objects, so a new one under the same id doesn't count as
    // selected and goes out in full through OnSelectAvatar.
    if (current != _lastCreatedCell || selectAvatarConfig->LastPrimary() != current->config) {
        return OnSelectAvatar(current);
    }
    // Made anew under the configuration that is selected: only its object and model are new, and they are selected
    // directly. A detour over another entry would start that one's download.
    if (const int index = IndexOf(current); index >= 0) scroller->JumpTo(index);
    // The same transform means that nothing was made anew, so there is nothing to announce.
    if (selectAvatarTransform->LastPrimary() == current->transform) return;
    selectAvatarTransform->InvokePrimary(current->transform);
    selectAvatarGltf->InvokePrimary(current->asset);
}

void ScrollerController::OnSelectAvatar(Entry entry) {
    if (!entry || !entry->config) return;
    // Comes before the check below, so the list moves to the entry even if it is already selected.
    if (const int index = IndexOf(entry); index >= 0) scroller->JumpTo(index);
    const bool selected = _currentCell && selectAvatarConfig->LastPrimary() == entry->config;
    // Stops a repeated selection from announcing the same avatar twice. The embedded one is let
    // through: SelfFabricate sets up the configuration it holds instead of making one, so an equal
    // configuration doesn't prove that the object and model are the same.
    if (selected && entry->config->id != kEmbeddedAvatarId) return;
    // Set before the events go out, so that a listener that calls back in here finds the new entry
    // as the current one.
    _currentCell = entry;
    selectAvatarConfig->InvokePrimary(entry->config);
    selectAvatarTransform->InvokePrimary(entry->transform);
    selectAvatarGltf->InvokePrimary(entry->asset);
}

}  // namespace Mirrorling
