/*
 * Scrolls a row of cells that are made for the entries in view and used again for others. Drags,
 * jumps and coasting change the position in `_motion` and then call Scrolled, which moves the
 * container, brings the cells up to date and tells the listeners. OnLateUpdate drives a jump if
 * there is one and coasting otherwise, after a reload that is due. Cells pass between `_shown` and
 * `_waiting` through Show and Recycle. Callbacks may reload or jump in the middle of this, which
 * is why the order of steps matters.
 */
#include "engine/ui/scroll_list.h"

#include "core/clock.h"
#include "core/log.h"

namespace Mirrorling {
namespace {

constexpr float kArrivedDistance = 0.5f;
/// A new cell starts in the frame after it was made, and may replace its material then.
constexpr int kFramesUntilCellsHaveStarted = 2;

float Ease(ScrollTween tween, float t) {
    if (tween == ScrollTween::EaseInOutQuad) return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    return t * (2 - t);
}

}  // namespace

MIRRORLING_REGISTER(ScrollCell);
MIRRORLING_REGISTER(ScrollList);

void ScrollCell::Describe(Type<ScrollCell>& type) {
    type.Field("button", &ScrollCell::button);
}

Button* ScrollCell::GetButton() const {
    return button ? button : GetObject().GetComponentInChildren<Button>(Search::All);
}

float ScrollCell::PositionInList() const {
    UiRect* container = GetRect().ParentRect();
    // The container's x is minus the scroll position: -300 and a cell at 450 give 150.
    return (container ? container->AnchoredPosition().x : 0) + GetRect().AnchoredPosition().x;
}

void ScrollList::Describe(Type<ScrollList>& type) {
    type.Field("spacing", &ScrollList::spacing).Field("snapping", &ScrollList::snapping);
    type.Field("snapWatchOffset", &ScrollList::snapWatchOffset).Field("snapVelocity", &ScrollList::snapVelocity);
    type.Field("snapSeconds", &ScrollList::snapSeconds);
    type.Method("Snap", &ScrollList::Snap);
    type.Method(
        "Next", +[](ScrollList& list) {
            list.JumpAndSnap(list.IndexAt(list.ScrollPosition() + kArrivedDistance) + 1, ScrollTween::EaseInOutQuad,
                             list.snapSeconds);
        });
}

UiRect& ScrollList::Container() {
    if (!_container) {
        _container = &UiRect::Of(*SceneObject::Create("Cells", &GetTransform()));
        _container->SetAnchors({0, 0}, {0, 1});
    }
    return *_container;
}

void ScrollList::SetSource(ScrollListSource* source) {
    _source = source;
    _needsReload = true;
}

void ScrollList::Reload(float fraction) {
    // Cleared first, because handlers called below may jump, which would otherwise start another
    // reload.
    _needsReload = false;
    while (!_shown.empty()) Recycle(_shown.rbegin()->first);

    std::vector<float> sizes(_source ? std::max(0, _source->GetNumberOfCells()) : 0);
    for (size_t i = 0; i < sizes.size(); ++i) sizes[i] = _source->GetCellViewSize(static_cast<int>(i));
    _track = CellTrack(sizes, spacing);
    // A fraction that is not a number, such as 0 / 0, counts as the start.
    _motion.Place(std::isnan(fraction) ? 0 : Clamp01(fraction) * ScrollableLength());
    Scrolled();
}

ScrollCell& ScrollList::TakeCell(const SceneObject& cellTemplate, int dataIndex) {
    const auto fits = [&](const Ref<ScrollCell>& cell) { return cell && cell->_origin == &cellTemplate; };
    Ref<ScrollCell> cell;
    if (const auto waiting = std::ranges::find_if(_waiting, fits); waiting != _waiting.end()) {
        cell = *waiting;
        _waiting.erase(waiting);
    } else {
        cell = Instantiate(cellTemplate, &Container().GetTransform())->GetComponent<ScrollCell>();
        cell->_origin = &cellTemplate;
        const bool stretches = cell->GetRect().SizingOf(UiRect::kY) != Sizing::Fixed;
        cell->GetRect().SetAnchors({0, stretches ? 0 : 0.5f}, {0, stretches ? 1 : 0.5f});
        cell->GetRect().SetPivot(Vec2(0.5f));
    }
    cell->SetName("Cell " + std::to_string(dataIndex));
    return *cell;
}

void ScrollList::SetLookAhead(float before, float after) {
    _lookAheadBefore = before;
    _lookAheadAfter = after;
}

Rect ScrollList::TouchArea() {
    const Rect area = GetRect().LocalRect();
    return {area.x - _lookAheadBefore, area.y, area.width + _lookAheadBefore + _lookAheadAfter, area.height};
}

void ScrollList::RefreshCells() {
    // Runs over a copy, since a cell may change `_shown` while it refreshes.
    for (const auto& [dataIndex, cell] : std::map(_shown)) {
        if (cell) Log::Guard([&] { cell->RefreshCellView(); });
    }
}

ScrollCell* ScrollList::CellAt(int dataIndex) const {
    const auto found = _shown.find(dataIndex);
    return found != _shown.end() ? found->second.Get() : nullptr;
}

float ScrollList::ScrollPositionOf(int dataIndex) const {
    // An empty list has -1 as its last index. The outer max turns that into 0, where std::clamp
    // would get bounds it does not allow.
    return _track.SlotStart(std::max(0, std::min(dataIndex, Count() - 1)));
}

void ScrollList::JumpTo(int dataIndex, ScrollTween tween, float seconds, std::function<void()> onComplete) {
    if (_needsReload) Reload();
    // Without a new callback the earlier one stays, and runs when this jump ends.
    if (onComplete) _onJumpComplete = std::move(onComplete);
    StartJump({ScrollPosition(), dataIndex, tween, tween == ScrollTween::Immediate ? 0 : seconds});
}

void ScrollList::JumpAndSnap(int dataIndex, ScrollTween tween, float seconds) {
    SetSnapping(false);
    JumpTo(dataIndex, tween, seconds, [this] {
        SetSnapping(true);
        Snap();
    });
}

void ScrollList::Snap() {
    if (_needsReload) Reload();
    if (Count() == 0 || _motion.IsHeld()) return;
    // A list that rests on a cell keeps it, however narrow the cell is.
    int dataIndex = IndexAt(ScrollPosition() + kArrivedDistance);
    const bool arrived = std::abs(ScrollPositionOf(dataIndex) - ScrollPosition()) < kArrivedDistance;
    // At position 1050, a width of 400 and an offset of 0.5 watch 1250, so slots 400 wide give
    // index 3.
    if (!arrived) dataIndex = IndexAt(ScrollPosition() + GetRect().Width() * snapWatchOffset);
    StartJump({ScrollPosition(), dataIndex, ScrollTween::EaseOutQuad, arrived ? 0 : snapSeconds, 0, true});
}

void ScrollList::StartJump(Jump jump) {
    // A jump ends on an entry and needs no snap afterwards, unless a finger holds the list and may
    // still move it.
    _needsSnap = _motion.IsHeld();
    _jump = jump;
    if (jump.seconds <= 0) AdvanceJump(0);
}

void ScrollList::AdvanceJump(float seconds) {
    _jump->elapsed += seconds;
    const Jump jump = *_jump;
    const bool arrives = jump.elapsed >= jump.seconds;
    // Cleared before the callbacks, so that a jump started by one of them survives. The copy above
    // serves the rest of this step.
    if (arrives) _jump.reset();
    // Looked up anew in each step, as a reload may shift the entry. A jump without duration
    // arrives at once, so the division below never sees zero seconds.
    const float target = ScrollPositionOf(jump.dataIndex);
    _motion.Place(arrives ? target : Lerp(jump.from, target, Ease(jump.tween, jump.elapsed / jump.seconds)));
    Scrolled();
    if (!arrives) return;
    // While a callback waits, `onSnapped` is held back, as the callback may snap by itself.
    if (jump.snaps && !_onJumpComplete && Count() > 0) onSnapped(std::min(jump.dataIndex, Count() - 1));
    CompleteJump();
}

void ScrollList::CompleteJump() {
    if (const std::function<void()> onComplete = std::exchange(_onJumpComplete, nullptr)) onComplete();
}

void ScrollList::OnBeginDrag(const PointerEvent&) {
    // Grabbing comes before CompleteJump, whose callback may call Snap: that returns while the
    // list is held, and `_needsSnap` makes up for it after the release.
    _motion.Grab();
    _jump.reset();
    CompleteJump();
    _needsSnap = true;
}

void ScrollList::OnDrag(const PointerEvent& event) {
    _motion.SetLength(ScrollableLength());
    _motion.Drag(-event.delta.x, Clock::Delta());
    Scrolled();
}

void ScrollList::OnLateUpdate() {
    if (_needsReload) Reload();
    if (_jump) {
        AdvanceJump(Clock::Delta());
    } else {
        Coast(Clock::Delta());
    }
    // Also needed when nothing scrolled: the width, the look-ahead or the source's count may have
    // changed.
    UpdateCells();
    if (_framesToRefresh > 0) {
        --_framesToRefresh;
        RefreshCells();
    }
}

void ScrollList::Coast(float seconds) {
    // A list past its end counts as slow at whatever speed, so it snaps back without waiting.
    const bool slow = std::abs(_motion.Velocity()) < snapVelocity || _motion.Overshoot() != 0;
    if (snapping && _needsSnap && !_motion.IsHeld() && slow) return Snap();

    const float before = ScrollPosition();
    _motion.SetLength(ScrollableLength());
    _motion.Advance(seconds);
    if (ScrollPosition() != before) Scrolled();
}

void ScrollList::Scrolled() {
    Container().SetAnchoredPosition({-ScrollPosition(), 0});
    UpdateCells();
    onScrolled(ScrollPosition());
}

void ScrollList::UpdateCells() {
    const auto wanted = [this] {
        const float end = ScrollPosition() + GetRect().Width() + _lookAheadAfter;
        return _source ? _track.Between(ScrollPosition() - _lookAheadBefore, end) : CellTrack::Range();
    };
    // Trimming both ends is enough, as the map is sorted and the range has no holes. It comes
    // before showing, so that the freed cells can be used again in the same pass.
    const CellTrack::Range range = wanted();
    while (!_shown.empty() && !range.Contains(_shown.begin()->first)) Recycle(_shown.begin()->first);
    while (!_shown.empty() && !range.Contains(_shown.rbegin()->first)) Recycle(_shown.rbegin()->first);
    // A handler may reload the list meanwhile, and a source may have lost entries that it has not reloaded yet.
    for (int i = range.first; i < range.end; ++i) {
        if (!_shown.contains(i) && wanted().Contains(i) && i < _source->GetNumberOfCells()) Show(i);
    }
}

void ScrollList::Show(int dataIndex) {
    // Marked first, so that a source that throws is not asked again in every frame.
    _shown[dataIndex] = nullptr;
    ScrollCell& cell = _source->GetCellView(*this, dataIndex);
    _shown[dataIndex] = &cell;
    cell._dataIndex = dataIndex;
    cell._shown = true;
    const float slot = _track.SlotSize(dataIndex);
    // A slot of 120 that starts at 240, with spacing 20, gives a width of 100 and a middle at 300.
    cell.GetRect().SetWidth(slot - spacing);
    cell.GetRect().SetAnchoredPosition({_track.SlotStart(dataIndex) + slot / 2, 0});
    cell.GetObject().SetActive(true);
    _framesToRefresh = kFramesUntilCellsHaveStarted;
    Log::Guard([&] { onCellVisibilityChanged(&cell); });
}

void ScrollList::Recycle(int dataIndex) {
    // The index must be in `_shown`. It leaves the map before the callbacks, so a reload from one
    // of them does not recycle the cell twice.
    ScrollCell* cell = _shown.extract(dataIndex).mapped();
    if (!cell) return;
    Log::Guard([&] { onCellWillRecycle(cell); });
    cell->_shown = false;
    cell->GetObject().SetActive(false);
    Log::Guard([&] { onCellVisibilityChanged(cell); });
    // Added last, so that the handlers above cannot be given this cell through TakeCell.
    _waiting.emplace_back(cell);
}

}  // namespace Mirrorling
