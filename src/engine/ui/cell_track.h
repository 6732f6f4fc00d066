#pragma once

#include <vector>

namespace Mirrorling {

/// The places of a list's cells along its axis. Each cell lies in the middle of a slot that is longer than the cell
/// by the spacing; the slots follow each other from 0. Look-ups take logarithmic time.
class CellTrack {
public:
    struct Range {
        int first = 0, end = 0;

        bool Contains(int index) const { return index >= first && index < end; }
    };

    CellTrack() = default;
    CellTrack(const std::vector<float>& cellSizes, float spacing);

    int Count() const { return static_cast<int>(_edges.size()) - 1; }
    float Length() const { return _edges.back(); }
    float SlotStart(int index) const { return _edges[index]; }
    float SlotSize(int index) const { return _edges[index + 1] - _edges[index]; }
    /// The slot at a position, or the nearest one; 0 on an empty track.
    int IndexAt(float position) const;
    /// The slots that reach into the stretch between two positions.
    Range Between(float from, float to) const;
    /// How far a viewport can travel: far enough to show the end, and to bring the last slot to its start.
    float ScrollableLength(float viewport) const;

private:
    std::vector<float> _edges{0};
};

}  // namespace Mirrorling
