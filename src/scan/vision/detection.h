#pragma once

#include <span>
#include <vector>

#include "core/maths.h"

namespace Mirrorling {

/// Something a detector found. Coordinates are normalised to the model's input, with y growing downwards.
struct Detection {
    float score = 0;
    Rect rect;
    std::vector<Vec2> keypoints;

    /// Stands for "nothing found".
    static Detection Negative() { return {.score = -1}; }
};

/// The raw outputs of a single-shot detector.
struct DetectorOutput {
    /// Per anchor the box (centre, size) and then the keypoints, in input pixels relative to the anchor.
    std::span<const float> boxes;
    /// Per anchor the score before the sigmoid.
    std::span<const float> scores;
    std::span<const Vec2> anchors;
    Vec2 inputSize;
};

float Sigmoid(float logit);
float IntersectionOverUnion(const Rect& a, const Rect& b);

/// Every anchor that reaches the threshold, the best first; equal scores keep the anchors' order.
std::vector<Detection> DecodeDetections(const DetectorOutput& output, float scoreThreshold);

/// Takes `candidates`, which are sorted best first, and drops each one that overlaps a retained one by the threshold
/// or more. Retains 100 at most.
std::vector<Detection> NonMaxSuppression(std::vector<Detection> candidates, float iouThreshold);

}  // namespace Mirrorling
