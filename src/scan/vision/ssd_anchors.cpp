/*
 * Lays a grid of cell centres for each run of equal strides. An input of 128 x 128 with strides 8,
 * 16, 16, 16 gives 16 * 16 * 2 + 8 * 8 * 6 = 896 anchors.
 */
#include "scan/vision/ssd_anchors.h"

#include <algorithm>

namespace Mirrorling {

std::vector<Vec2> GenerateSsdAnchors(int inputWidth, int inputHeight, const std::vector<int>& strides) {
    constexpr size_t kAnchorsPerLayer = 2;
    std::vector<Vec2> anchors;
    for (auto layer = strides.begin(); layer != strides.end();) {
        const int stride = *layer;
        const auto next = std::find_if(layer, strides.end(), [&](int other) { return other != stride; });
        // Rounds up, so a partly covered cell at the edge counts too.
        const int columns = (inputWidth + stride - 1) / stride;
        const int rows = (inputHeight + stride - 1) / stride;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const Vec2 centre = (Vec2(column, row) + 0.5f) / Vec2(columns, rows);
                // The layers of a run put their anchors side by side in each cell, not grid after
                // grid.
                anchors.insert(anchors.end(), kAnchorsPerLayer * size_t(next - layer), centre);
            }
        }
        layer = next;
    }
    return anchors;
}

}  // namespace Mirrorling
