#pragma once

#include <functional>
#include <map>

#include "engine/scene/object_template.h"
#include "engine/ui/button.h"
#include "engine/ui/cell_track.h"
#include "engine/ui/scroll_motion.h"

namespace Mirrorling {

class ScrollList;

/// The base of a list's cells. The list sets a cell's width and place; it is as high as the list unless it has a
/// height.
class ScrollCell : public UiComponent {
public:
    static void Describe(Type<ScrollCell>& type);

    int DataIndex() const { return _dataIndex; }
    /// Whether it stands for an entry, as opposed to waiting to be used again.
    bool IsShown() const { return _shown; }
    /// The `button` of the content, or else the first one in the cell; null when it has none.
    Button* GetButton() const;
    /// From the left edge of the list to the middle of the cell.
    float PositionInList() const;

    /// Brings the look up to date with the cell's position.
    virtual void RefreshCellView() {}

private:
    friend class ScrollList;

    Ref<Button> button;
    Ref<const SceneObject> _origin;
    int _dataIndex = 0;
    bool _shown = false;
};

class ScrollListSource {
public:
    virtual int GetNumberOfCells() = 0;
    virtual float GetCellViewSize(int dataIndex) = 0;
    /// Answers with `list.TakeCell(...)`.
    virtual ScrollCell& GetCellView(ScrollList& list, int dataIndex) = 0;

protected:
    ~ScrollListSource() = default;
};

enum class ScrollTween { Immediate, EaseOutQuad, EaseInOutQuad };

/// A horizontal list that keeps only the cells near its rectangle, and comes to rest with a cell at the rectangle's
/// left edge. So a carousel is one cell wide and sits in the middle of the screen; its look-ahead keeps the neighbours
/// on both sides, which can be seen and dragged too. A pager is as wide as the screen, like its cells.
class ScrollList final : public UiComponent, public DragHandler {
public:
    static void Describe(Type<ScrollList>& type);

    /// The source must be an `Object`. The list reloads by the end of the frame, unless `Reload` comes first.
    void SetSource(ScrollListSource* source);
    /// Asks the source anew, and stands at a fraction of the scrollable length.
    void Reload(float fraction = 0);
    /// For the source: a waiting cell that came from this template, or a new one, named "Cell " and the index.
    ScrollCell& TakeCell(const SceneObject& cellTemplate, int dataIndex);
    ScrollCell& TakeCell(const ObjectTemplate& stored, int dataIndex) { return TakeCell(stored.Root(), dataIndex); }
    ScrollCell& TakeCell(const ScrollCell& cell, int dataIndex) { return TakeCell(cell.GetObject(), dataIndex); }

    /// How far cells are kept before and after the rectangle.
    void SetLookAhead(float before, float after);
    /// Calls `RefreshCellView` of the shown cells.
    void RefreshCells();
    /// Null when the entry has no cell just now.
    ScrollCell* CellAt(int dataIndex) const;

    /// Brings an entry (clamped to the list) to the left edge, with half the spacing before it. `onComplete` still runs
    /// when a drag or another jump cuts this one short, unless that jump brings its own.
    void JumpTo(int dataIndex, ScrollTween tween = ScrollTween::Immediate, float seconds = 0,
                std::function<void()> onComplete = {});
    /// Jumps with snapping off, then switches it on and snaps: what a tap on a cell does.
    void JumpAndSnap(int dataIndex, ScrollTween tween, float seconds);

    void SetSnapping(bool on) { snapping = on; }
    /// The point of the rectangle, from 0 to 1, whose cell a snap picks.
    void SetSnapWatchOffset(float fraction) { snapWatchOffset = fraction; }
    /// Goes to the watched cell and raises `onSnapped`, at once when it is there already. Waits for a dragging finger.
    void Snap();

    int Count() const { return _track.Count(); }
    float Spacing() const { return spacing; }
    float ScrollPosition() const { return _motion.Position(); }
    float ScrollableLength() const { return _track.ScrollableLength(GetRect().Width()); }
    /// Of the cells, in units a second; positive while they move right, towards the first entry.
    float LinearVelocity() const { return -_motion.Velocity(); }
    int IndexAt(float scrollPosition) const { return _track.IndexAt(scrollPosition); }
    /// Where a jump to the entry ends.
    float ScrollPositionOf(int dataIndex) const;

    bool AcceptsDrag(const PointerEvent& event) override { return Count() > 0 && IsMostlyHorizontal(event); }
    void OnBeginDrag(const PointerEvent&) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override { _motion.Release(); }
    Rect TouchArea() override;

    /// A cell was given an entry or lost it: see `IsShown`.
    CallbackList<ScrollCell*> onCellVisibilityChanged;
    CallbackList<ScrollCell*> onCellWillRecycle;
    /// With the scroll position; also raised by a reload.
    CallbackList<float> onScrolled;
    /// With the data index.
    CallbackList<int> onSnapped;

private:
    struct Jump {
        float from = 0;
        int dataIndex = 0;
        ScrollTween tween = ScrollTween::Immediate;
        float seconds = 0, elapsed = 0;
        bool snaps = false;
    };

    void OnLateUpdate() override;
    void OnDisable() override { _motion.Release(); }

    UiRect& Container();
    void StartJump(Jump jump);
    void AdvanceJump(float seconds);
    void CompleteJump();
    void Coast(float seconds);
    void Scrolled();
    void UpdateCells();
    void Show(int dataIndex);
    void Recycle(int dataIndex);

    float spacing = 0;
    bool snapping = true;
    float snapWatchOffset = 0.5f;
    float snapVelocity = 250;  // a coasting list snaps once it is slower
    float snapSeconds = 0.18f;

    Ref<ScrollListSource> _source;
    Ref<UiRect> _container;
    CellTrack _track;
    ScrollMotion _motion;
    std::map<int, Ref<ScrollCell>> _shown;
    std::vector<Ref<ScrollCell>> _waiting;
    std::optional<Jump> _jump;
    std::function<void()> _onJumpComplete;
    float _lookAheadBefore = 0, _lookAheadAfter = 0;
    int _framesToRefresh = 0;
    bool _needsReload = false, _needsSnap = false;
};

}  // namespace Mirrorling
