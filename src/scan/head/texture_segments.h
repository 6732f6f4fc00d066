#pragma once

#include <vector>

namespace Vorn::FaceAssistance {

/// The progress of one sweep of the head over evenly spaced segments, of which every third is recorded.
struct TextureSegments {
    static constexpr int kNone = -1;
    static constexpr int kSegmentsPerFrame = 3;

    /// The segment that `value` reaches for the first time, or `kNone`. `crossValue` is the position on the other
    /// axis, which must stay near the middle.
    int CheckSegments(float value, float crossValue);
    static bool IsRecorded(int segment) { return segment % kSegmentsPerFrame == 1; }
    bool HasAllFrames() const { return framesRec >= segmentsCount / kSegmentsPerFrame; }

    std::vector<int> checkedSegments;
    int segmentsCount = 0;
    int framesRec = 0;
};

}  // namespace Vorn::FaceAssistance
