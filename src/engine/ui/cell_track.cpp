/*
 * Turns cell sizes into running slot edges and answers position queries by binary search over
 * them.
 */
#include "engine/ui/cell_track.h"

#include <algorithm>

namespace Mirrorling {

CellTrack::CellTrack(const std::vector<float>& cellSizes, float spacing) {
    _edges.reserve(cellSizes.size() + 1);
    // The edges already hold a 0, so the first back() is valid. Sizes 10 and 20 with spacing 2
    // give 0, 12, 34.
    for (const float size : cellSizes) _edges.push_back(_edges.back() + std::max(0.0f, size + spacing));
}

int CellTrack::IndexAt(float position) const {
    const int index = static_cast<int>(std::ranges::upper_bound(_edges, position) - _edges.begin()) - 1;
    // The outer max comes last because an empty track has an upper limit of -1.
    return std::max(0, std::min(index, Count() - 1));
}

CellTrack::Range CellTrack::Between(float from, float to) const {
    if (Count() == 0 || to <= 0 || from >= Length()) return {};
    const int end = static_cast<int>(std::ranges::lower_bound(_edges, to) - _edges.begin());
    return {IndexAt(from), std::min(end, Count())};
}

float CellTrack::ScrollableLength(float viewport) const {
    return Count() == 0 ? 0 : std::max(Length() - viewport, SlotStart(Count() - 1));
}

}  // namespace Mirrorling
