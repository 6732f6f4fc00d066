/*
 * Checks the arithmetic behind the scans on small inputs made by hand, with no scene or camera. It
 * covers the anchor grid, the decoding and thinning out of detections, the conversion of a picture
 * to a tensor, the crop around a person and the smoothing of values over time. The tests share
 * nothing but a matcher for points, and their expected values can be worked out on paper.
 */
#include <gmock/gmock.h>

#include "scan/body/pose_landmark_detect.h"
#include "scan/vision/detection.h"
#include "scan/vision/relative_velocity_filter.h"
#include "scan/vision/ssd_anchors.h"
#include "scan/vision/tensor_extension.h"

namespace Mirrorling {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;
using Vorn::BodyAssistance::PoseLandmarkDetect;

// Takes anything with an x and a y, so it serves two-dimensional points and the four-dimensional
// results of a matrix alike.
MATCHER_P2(IsAt, x, y, "") {
    *result_listener << "it is at " << arg.x << ", " << arg.y;
    return std::abs(arg.x - x) < 1e-4 && std::abs(arg.y - y) < 1e-4;
}

// Each layer adds two anchors per cell. Stride 8 gives 16 x 16 cells and 512 anchors; the three
// layers of stride 16 share 8 x 8 cells with six each, 384 more, 896 in all. Index 512 + 5 is thus
// the last anchor of the first shared cell, and 512 + 48 opens its second row.
TEST(SsdAnchors, LayersOfEqualStrideShareAGrid) {
    const auto face = GenerateSsdAnchors(128, 128, {8, 16, 16, 16});
    ASSERT_EQ(face.size(), 896);
    EXPECT_THAT(face[1], IsAt(0.5 / 16, 0.5 / 16));
    EXPECT_THAT(face[2], IsAt(1.5 / 16, 0.5 / 16));
    EXPECT_THAT(face[512 + 5], IsAt(0.5 / 8, 0.5 / 8));
    EXPECT_THAT(face[512 + 6 * 8], IsAt(0.5 / 8, 1.5 / 8));
    EXPECT_EQ(GenerateSsdAnchors(224, 224, {8, 16, 32, 32, 32}).size(), 2254);
}

TEST(Detections, AreDecodedBestFirstWithTiesInAnchorOrder) {
    const Vec2 anchors[] = {{0.1, 0.1}, {0.25, 0.5}, {0.75, 0.5}, {0.9, 0.9}};
    const float scores[] = {1, 2, 2, -1};
    std::vector<float> boxes(4 * 6);
    // Fills the box of anchor 1 only. Divided by the input size of 100 x 200, its centre is (0.25
    // + 0.1, 0.5 - 0.1) and its size (0.3, 0.2), so its corner lies at (0.2, 0.3).
    std::ranges::copy(std::array{10.f, -20.f, 30.f, 40.f, 5.f, 10.f}, boxes.begin() + 6);

    const auto found = DecodeDetections({boxes, scores, anchors, {100, 200}}, 0.5f);
    ASSERT_EQ(found.size(), 3);
    // Scores pass through a sigmoid: 2 becomes 0.8808, 1 becomes 0.731 and -1 becomes 0.269, which
    // the threshold of 0.5 drops.
    EXPECT_NEAR(found[0].score, 0.8808, 1e-4);
    EXPECT_THAT(found[0].rect.Min(), IsAt(0.2, 0.3));
    EXPECT_THAT(found[0].rect.Size(), IsAt(0.3, 0.2));
    EXPECT_THAT(found[0].keypoints, ElementsAre(IsAt(0.3, 0.55)));
    EXPECT_THAT(found[1].rect.Center(), IsAt(0.75, 0.5));
    EXPECT_TRUE(DecodeDetections({boxes, scores, anchors, {100, 200}}, 0.9f).empty());
}

TEST(Detections, OverlapAtTheThresholdIsSuppressed) {
    // The second box shares 3 of a union of 10 with the first, exactly 0.3, and goes. The third
    // shares 2 of 10.9, about 0.18, and stays.
    const auto retained =
        NonMaxSuppression({{0.9f, {0, 0, 10, 1}}, {0.8f, {0, 0, 3, 1}}, {0.7f, {8, 0, 2.9f, 1}}}, 0.3f);
    ASSERT_EQ(retained.size(), 2);
    EXPECT_EQ(retained[1].score, 0.7f);
}

TEST(TensorConversion, PutsTheTopRowFirstAndHonoursTheAspectMode) {
    // Two pixels wide and four high. Red counts the rows from the bottom; the right column is green.
    Bitmap picture(2, 4);
    for (int i = 0; i < 8; ++i) picture.SetPixel(i % 2, i / 2, {0.2f * float(i / 2 + 1), float(i % 2), 0, 1});
    using namespace TensorExtension;
    // By default the picture fills the target and is cropped, which leaves the middle rows 0.6 and
    // 0.4. `None` squeezes it, so pairs of rows average to 0.7 and 0.3, and `Fit` pads the sides
    // with zeros.
    const struct {
        ResizeOptions options;
        int channel;
        std::vector<float> expected;
    } cases[] = {
        {{2, 2}, 0, {.6, .6, .4, .4}},
        {{.width = 1, .height = 2, .aspectMode = AspectMode::None}, 0, {.7, .3}},
        {{.width = 4, .height = 4, .aspectMode = AspectMode::Fit},
         0,
         {0, .8, .8, 0, 0, .6, .6, 0, 0, .4, .4, 0, 0, .2, .2, 0}},
        {{.width = 2, .height = 2, .mirrorHorizontal = true}, 1, {1, 0, 1, 0}},
    };
    for (const auto& [options, channel, expected] : cases) {
        std::vector<float> tensor(expected.size() * 3), values;
        ToTensor(picture, options, Mat4(1), {Vec3(0.5f), Vec3(0.25f)}, tensor);
        // Undoes the normalisation by mean 0.5 and deviation 0.25, and picks one channel out of
        // the interleaved three.
        for (size_t i = channel; i < tensor.size(); i += 3) values.push_back(tensor[i] * 0.25f + 0.5f);
        EXPECT_THAT(values, Pointwise(FloatNear(0.005f), expected));
    }
}

TEST(PoseCrop, StandsThePersonUprightWhicheverWayTheyLean) {
    for (const Vec2& top : {Vec2(0.4, 0.3), Vec2(0.7, 0.6), Vec2(0.2, 0.5)}) {
        // The first keypoint must land in the middle and the second straight above it, a third of
        // the crop away. Keypoints count y from the top and the matrix from the bottom, hence the
        // 1 - y.
        const Mat4 crop = PoseLandmarkDetect::CalcCropMatrix({.keypoints = {{0.4, 0.6}, top}});
        EXPECT_THAT(crop * Vec4(0.4, 1 - 0.6, 0, 1), IsAt(0.5, 0.5));
        EXPECT_THAT(crop * Vec4(top.x, 1 - top.y, 0, 1), IsAt(0.5, 0.5 + 0.5 / 1.5));
        EXPECT_GT(glm::determinant(crop), 0) << "the crop must not mirror";
    }
}

TEST(VelocityFilter, DampsJitterFollowsMovementAndRefusesOldTimestamps) {
    RelativeVelocityFilter filter;
    EXPECT_EQ(filter.Apply(0, 2, 1), 1);
    // Velocity 0.002 / 0.02 s, so the weight is 1 - 1 / (1 + 10 * 0.1).
    EXPECT_NEAR(*filter.Apply(0.02, 2, 1.001f), 1.0005, 1e-5);
    // Back where it started: over the window it has not moved at all.
    EXPECT_NEAR(*filter.Apply(0.04, 2, 1), 1.0005, 1e-5);
    // A timestamp that isn't newer gives no value, and the refused 7 must leave no trace in the
    // next result.
    EXPECT_FALSE(filter.Apply(0.04, 2, 7));
    EXPECT_NEAR(*filter.Apply(0.06, 2, 2), 2, 0.005);
}

}  // namespace
}  // namespace Mirrorling
