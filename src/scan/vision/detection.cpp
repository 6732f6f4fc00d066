/*
 * Turns a single-shot detector's raw outputs into scored boxes and thins out the overlapping ones.
 * DecodeDetections reads boxes, scores and anchors by one shared index and builds its list best
 * first. NonMaxSuppression depends on that order, because it retains the first box of an
 * overlapping group without comparing scores.
 */
#include "scan/vision/detection.h"

#include <algorithm>
#include <cmath>

namespace Mirrorling {
namespace {

constexpr size_t kBoxValues = 4;
constexpr size_t kMaxDetections = 100;

}  // namespace

float Sigmoid(float logit) {
    return 1 / (1 + std::exp(-logit));
}

float IntersectionOverUnion(const Rect& a, const Rect& b) {
    // The clamp to 0 matters for boxes apart on both axes: two negative extents would otherwise
    // multiply to a positive area.
    const Vec2 overlap = glm::max(glm::min(a.Max(), b.Max()) - glm::max(a.Min(), b.Min()), Vec2(0));
    const float intersection = overlap.x * overlap.y;
    const float united = a.width * a.height + b.width * b.height - intersection;
    // Two boxes without area have a union of 0, which gives 0 here instead of 0 / 0.
    return united > 0 ? intersection / united : 0;
}

std::vector<Detection> DecodeDetections(const DetectorOutput& output, float scoreThreshold) {
    // Needs at least one anchor. With 7 keypoints the stride is 4 + 7 * 2 = 18.
    const size_t stride = output.boxes.size() / output.anchors.size();
    std::vector<Detection> found;
    for (size_t i = 0; i < output.anchors.size(); ++i) {
        const float score = Sigmoid(output.scores[i]);
        // Written as a negation so that a NaN score is skipped too.
        if (!(score >= scoreThreshold)) continue;

        const auto raw = output.boxes.subspan(i * stride, stride);
        const auto pairAt = [&](size_t index) { return Vec2(raw[index], raw[index + 1]) / output.inputSize; };
        const Vec2 size = pairAt(2);
        const Vec2 corner = pairAt(0) + output.anchors[i] - size * 0.5f;
        // Finds the end of the scores that are at least as good: a new 0.7 goes behind 0.9, 0.7
        // and before 0.5.
        const auto firstWorse = std::partition_point(found.begin(), found.end(),
                                                     [&](const Detection& other) { return other.score >= score; });
        Detection& detection = *found.insert(firstWorse, {score, {corner.x, corner.y, size.x, size.y}});
        for (size_t index = kBoxValues; index + 1 < stride; index += 2) {
            detection.keypoints.push_back(pairAt(index) + output.anchors[i]);
        }
    }
    return found;
}

std::vector<Detection> NonMaxSuppression(std::vector<Detection> candidates, float iouThreshold) {
    std::vector<Detection> retained;
    for (Detection& candidate : candidates) {
        const bool covered = std::any_of(retained.begin(), retained.end(), [&](const Detection& better) {
            return IntersectionOverUnion(candidate.rect, better.rect) >= iouThreshold;
        });
        if (!covered) retained.push_back(std::move(candidate));
        if (retained.size() == kMaxDetections) break;
    }
    return retained;
}

}  // namespace Mirrorling
