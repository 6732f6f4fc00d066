#include <gmock/gmock.h>
#include <glm/gtc/matrix_transform.hpp>

#include "core/files.h"
#include "scan/camera/sample_camera.h"
#include "scan/head/face_assistant.h"
#include "support/shell.h"
#include "support/test_app.h"

namespace Vorn::FaceAssistance {
namespace {

constexpr const char* kFaceModel = "scan/models/face_detection.tflite";
constexpr float kScoreThreshold = 0.7f, kIouThreshold = 0.3f;

Mat3 About(float degrees, Vec3 axis) {
    return Mat3(glm::rotate(Mat4(1), glm::radians(degrees), axis));
}

/// Turned to the frame's left, nodded up and rolled counter-clockwise by the angles, in that order of the vector.
HeadRotation Turned(Vec3 angles) {
    // A turn to the frame's left is one about the camera's upward axis by a negative angle.
    return {About(-angles.x, {0, 1, 0}) * About(-angles.y, {1, 0, 0}) * About(angles.z, {0, 0, 1})};
}

// A face that is the average face turned, scaled and moved gives back the turn, even upside down; its mirror image is
// no face.
TEST(HeadRotations, AreThoseThatCarryTheAverageFaceOntoTheLandmarks) {
    TestApp app;
    const FaceGeometry geometry = FaceGeometry::Load(ModelPath(FaceAssistant::kFaceGeometry));
    const auto landmarksOf = [&](const Mat3& rotation, Vec3 scale) {
        std::array<Vec3, FaceLandmarkDetect::kLandmarkCount> landmarks{};
        for (const auto& point : geometry.points) {
            landmarks[point.index] = rotation * point.position * 0.03f * scale + Vec3(0.4f, 0.6f, -0.2f);
        }
        return landmarks;
    };
    for (const Vec3& angles : {Vec3(0, 0, 0), Vec3(25, 0, 0), Vec3(-20, 15, 0), Vec3(10, -18, 12), Vec3(5, -10, 150)}) {
        const Mat3 rotation = Turned(angles).rotation;
        const std::optional<HeadRotation> measured = MeasureHeadRotation(geometry, landmarksOf(rotation, Vec3(1)));
        ASSERT_TRUE(measured);
        EXPECT_NEAR(measured->Turn(), angles.x, 0.1f);
        EXPECT_NEAR(measured->Nod(), angles.y, 0.1f);
        EXPECT_NEAR(measured->Roll(), angles.z, 0.6f);
        EXPECT_NEAR(measured->From(*measured).Turn(), 0, 0.1f);
    }
    EXPECT_FALSE(MeasureHeadRotation(geometry, landmarksOf(Mat3(1), {-1, 1, 1})));

    // Upside down, a face looks into the camera but is no straight head.
    const std::optional<HeadRotation> upsideDown =
        MeasureHeadRotation(geometry, landmarksOf(About(180, {0, 0, 1}), {1, 1, 1}));
    ASSERT_TRUE(upsideDown);
    EXPECT_NEAR(std::abs(upsideDown->Roll()), 180, 0.6f);
    const HeadPositionEstimator estimator(FaceAssistant::kFaceLandmarkModel, FaceAssistant::kFaceGeometry);
    HeadPosition position;
    position.StartAt(estimator.Reading(*upsideDown));
    EXPECT_FALSE(position.CheckCenterAlignHead());
    EXPECT_FALSE(HeadPositionEstimator::MayBeLevel(*upsideDown, *upsideDown));
}

// Faces that look into the camera nod by about 9 degrees against the average face.
TEST(HeadRotations, AreTakenAsTheStraightPoseOnlyWhenStillAndStraightOnEveryAxis) {
    const struct {
        Vec3 angles, before;
        bool isLevel;
    } cases[] = {
        {{0, -9, 0}, {0, -9, 0}, true},      {{4, -2, -10}, {3.5f, -1, -10}, true},
        {{0, -9, 0}, {0, -12, 0}, false},                                        // still nodding
        {{0, -9, 0}, {2, -9, 1}, false},                                         // still turning
        {{8, -9, 0}, {8, -9, 0}, false},     {{0, -25, 0}, {0, -25, 0}, false},  // looking down at the phone
        {{0, 4, 0}, {0, 4, 0}, false},       {{0, -9, 16}, {0, -9, 16}, false},
        {{0, -9, 180}, {0, -9, 180}, false},
    };
    for (const auto& [angles, before, isLevel] : cases) {
        EXPECT_EQ(HeadPositionEstimator::MayBeLevel(Turned(angles), Turned(before)), isLevel)
            << angles.x << ", " << angles.y << ", " << angles.z << " after " << before.x << ", " << before.y << ", "
            << before.z;
    }
}

TestApp::Options WithPerson(const std::string& person) {
    TestApp::Options options;
    if (!person.empty())
        options.settings["camera.samplePerson"] = InstallFolder() + "/served/people/" + person + "/model_T.glb";
    return options;
}

/// The sample people: the one the app ships with, and those whom the sandbox hands out.
const std::string kPeople[] = {"", "maya", "leo", "hana", "omar", "elise"};

std::string PersonName(const testing::TestParamInfo<std::string>& info) {
    return info.param.empty() ? "Robin" : info.param;
}

class SamplePeople : public testing::TestWithParam<std::string> {
protected:
    SamplePeople() {
        app.KeepWorkersInStep();
        app.Await(camera.StartRunning({.portrait = true}));
    }

    SamplePerson& Person() { return *app.Find("SampleRoom")->GetComponentInChildren<SamplePerson>(); }

    TestApp app{WithPerson(GetParam())};
    SampleCamera& camera = *SampleCamera::Shared();
};

/// The head model's turn or nod, in degrees of the head's turn or nod, from the smoothed position.
Vec2 InDegrees(const HeadPosition& position) {
    return (Vec2(position.moving_x, position.moving_y) - 0.5f) *
           Vec2(HeadPositionEstimator::kTurnDegrees, HeadPositionEstimator::kNodDegrees);
}

// The person does what the screen asks, as in the app: look down at the phone until asked to align the head, face the
// camera, turn, face it again, nod, and look into it. The straight pose is the person's own, not the one looked down
// from. From then on, the smoothed position follows the person's own turn and nod, smoothed alike: to within 5 degrees
// on the axis that moves, up to the outermost recorded segments (25 degrees of turn and 18 of nod) and beyond them past
// them; the other axis stays in the middle half, where a sweep's segments can be reached.
TEST_P(SamplePeople, AreFollowedThroughTheWholeHeadScan) {
    using enum FaceScanningState;
    Ref<FaceAssistantEvents> events = Create<FaceAssistantEvents>();
    FaceAssistant assistant("head_model_eyes.tflite", kFaceModel, events);
    int frames = 0;
    events->FrameCommit.Add(nullptr, [&] { ++frames; });
    constexpr double kSlowToAlign = 1.5;  // seconds for which the person goes on looking down
    double aligning = 0;
    const auto actFor = [&](FaceScanningState state) {
        if (state == FaceDetection || (state == CorrectInitialHeadPose && aligning < kSlowToAlign))
            return SamplePerson::Act::LookDown;
        if (state == HorizontalSegments) return SamplePerson::Act::TurnHead;
        if (state == VerticalSegments) return SamplePerson::Act::Nod;
        return SamplePerson::Act::FaceCamera;
    };

    constexpr float kTolerance = 5;
    constexpr Vec2 kOutermost{25, 18}, kMiddleHalf{15, 12};
    HeadPosition truth;
    Vec2 reached(0);
    for (int frame = 0; frame < 1000 && assistant.State() < WidestEyes; ++frame) {
        camera.Ask(actFor(assistant.State()));
        app.StepSeconds(0.1);
        if (assistant.State() == CorrectInitialHeadPose) aligning += 0.1;
        app.Await<void>(assistant.InvokeAsync(camera.LatestFrame()));
        if (aligning < kSlowToAlign) ASSERT_LT(assistant.State(), HorizontalSegments) << "looking down is not straight";
        // The person's nod is downwards, the head model's upwards.
        const Vec2 shown = Person().HeadTurnAndNod() * Vec2(1, -1);
        truth.FaceCenter(
            {1.4f * shown.x / HeadPositionEstimator::kTurnDegrees, shown.y / HeadPositionEstimator::kNodDegrees, 1});
        if (assistant.State() < HorizontalSegments) continue;

        const Vec2 measured = InDegrees(assistant.Position()), expected = InDegrees(truth);
        const int moving = std::abs(expected.x) >= std::abs(expected.y) ? 0 : 1;
        const bool bothBeyond = std::abs(expected[moving]) > kOutermost[moving] &&
                                measured[moving] * std::copysign(1.0f, expected[moving]) > kOutermost[moving];
        EXPECT_TRUE(std::abs(measured[moving] - expected[moving]) <= kTolerance || bothBeyond)
            << "measured " << measured.x << ", " << measured.y << " for " << expected.x << ", " << expected.y;
        EXPECT_LT(std::abs(measured[1 - moving]), kMiddleHalf[1 - moving])
            << "measured " << measured.x << ", " << measured.y << " for " << expected.x << ", " << expected.y;
        reached = glm::max(reached, glm::abs(shown));
    }
    EXPECT_EQ(assistant.State(), WidestEyes);
    EXPECT_EQ(frames, 7);
    EXPECT_GT(reached.x, kOutermost.x);
    EXPECT_GT(reached.y, kOutermost.y);

    camera.Ask(SamplePerson::Act::FaceCamera);
    app.StepSeconds(2);
    EXPECT_EQ(app.Await(assistant.CheckWidestPhoto(camera.LatestFrame())), PhotoStatus::Ok);
}

// Whoever stands in the room, the phone is held to that person's own face from the first frame.
TEST_P(SamplePeople, AreFramedByTheirOwnBonesFromTheFirstFrame) {
    FaceDetect detector(kFaceModel);
    EXPECT_EQ(JudgeFaces(detector.Invoke(*camera.LatestFrame(), kScoreThreshold, kIouThreshold)), PhotoStatus::Ok);
}

INSTANTIATE_TEST_SUITE_P(Each, SamplePeople, testing::ValuesIn(kPeople), PersonName);

/// A photograph of a real person, enlarged onto a portrait frame as a phone held at arm's length would show the face.
class RealPhoto : public testing::Test {
protected:
    static CameraFrame Framed(const Bitmap& photo, Vec2 faceCentre) {
        constexpr glm::ivec2 kFrame{720, 1280};
        constexpr float kEnlargement = 4;
        // Where the astronaut's face is, in the photo's normalised coordinates with y growing upwards.
        constexpr Vec2 kFaceInPhoto{0.44f, 0.75f};
        const Bitmap large =
            photo.Resized(int(float(photo.width) * kEnlargement), int(float(photo.height) * kEnlargement));
        auto frame = std::make_shared<Bitmap>(kFrame.x, kFrame.y, Color{0.45f, 0.46f, 0.5f, 1});
        const glm::ivec2 offset =
            glm::ivec2(faceCentre * Vec2(kFrame) - kFaceInPhoto * Vec2(large.width, large.height));
        for (int y = 0; y < large.height; ++y) {
            for (int x = 0; x < large.width; ++x) {
                const glm::ivec2 at = offset + glm::ivec2(x, y);
                if (at.x < 0 || at.y < 0 || at.x >= kFrame.x || at.y >= kFrame.y) continue;
                std::copy_n(large.At(x, y), Bitmap::kChannels, frame->At(at.x, at.y));
            }
        }
        return frame;
    }

    /// Turned counter-clockwise about the middle, as a phone held upside down or on its side would show it.
    static CameraFrame Turned(const CameraFrame& frame, float degrees) {
        auto turned = std::make_shared<Bitmap>(frame->width, frame->height, Color{0.45f, 0.46f, 0.5f, 1});
        const Mat3 back = About(-degrees, {0, 0, 1});
        const Vec2 middle = Vec2(frame->width, frame->height) / 2.0f;
        for (int y = 0; y < frame->height; ++y) {
            for (int x = 0; x < frame->width; ++x) {
                const Vec2 from = middle + Vec2(back * Vec3(Vec2(x, y) + 0.5f - middle, 0)) - 0.5f;
                const glm::ivec2 at(glm::round(from));
                if (at.x < 0 || at.y < 0 || at.x >= frame->width || at.y >= frame->height) continue;
                std::copy_n(frame->At(at.x, at.y), Bitmap::kChannels, turned->At(x, y));
            }
        }
        return turned;
    }

    TestApp app;
    const Bitmap astronaut = DecodeImage(ReadBytes(PackagedFile("python3-skimage", "astronaut.png")));
    Ref<FaceAssistantEvents> events = Create<FaceAssistantEvents>();
    FaceAssistant assistant{"head_model_eyes.tflite", kFaceModel, events};
};

TEST_F(RealPhoto, AFrontalFaceIsInTheMiddle) {
    using enum FaceScanningState;
    const CameraFrame frame = Framed(astronaut, {0.5f, 0.5f});
    for (int examined = 0; examined < 8; ++examined) app.Await<void>(assistant.InvokeAsync(frame));
    EXPECT_EQ(assistant.State(), HorizontalSegments);
    EXPECT_NEAR(assistant.Position().moving_x, 0.5f, 0.05f);
    EXPECT_NEAR(assistant.Position().moving_y, 0.5f, 0.05f);
    EXPECT_EQ(app.Await(assistant.CheckWidestPhoto(frame)), PhotoStatus::Ok);

    // Measured from the average face, as before the person's own straight pose is known.
    FaceDetect detector(kFaceModel);
    HeadPositionEstimator estimator(FaceAssistant::kFaceLandmarkModel, FaceAssistant::kFaceGeometry);
    const auto rotation = estimator.Invoke(*frame, detector.Invoke(*frame, kScoreThreshold, kIouThreshold).at(0));
    ASSERT_TRUE(rotation);
    EXPECT_NEAR(rotation->Turn(), 0, 6);
    EXPECT_NEAR(rotation->Nod(), 0, 10);
}

TEST_F(RealPhoto, MovingAStillPhotoIsNoTurn) {
    using enum FaceScanningState;
    int frames = 0;
    events->FrameCommit.Add(nullptr, [&] { ++frames; });
    for (int examined = 0; examined < 8; ++examined)
        app.Await<void>(assistant.InvokeAsync(Framed(astronaut, {0.5f, 0.5f})));
    ASSERT_EQ(assistant.State(), HorizontalSegments);

    float lowest = 1, highest = 0;
    for (float across = 0.38f; across <= 0.62f; across += 0.01f) {
        app.Await<void>(assistant.InvokeAsync(Framed(astronaut, {across, 0.5f + (across - 0.5f) / 2})));
        lowest = std::min(lowest, assistant.Position().moving_x);
        highest = std::max(highest, assistant.Position().moving_x);
    }
    // A turn of 3 degrees, where the first recorded segment lies at 8.
    EXPECT_GT(lowest, 0.45f) << highest;
    EXPECT_LT(highest, 0.55f) << lowest;
    EXPECT_EQ(frames, 0);
}

// The detector knows upright faces: it finds one upside down less surely, and with the eyes and the mouth of an upright
// face where the forehead and the chin are. The face is then taken as the frame turned over shows it, so that its roll
// of half a turn, like that of a face on its side, keeps it from ever being the straight pose, wherever it lies.
TEST_F(RealPhoto, AFaceUpsideDownOrOnItsSideIsNeverTheStraightPose) {
    using enum FaceScanningState;
    FaceDetect detector(kFaceModel);
    const struct {
        float degrees;
        Vec2 centre;
    } cases[] = {{180, {0.44f, 0.42f}}, {180, {0.56f, 0.36f}}, {180, {0.48f, 0.39f}}, {90, {0.5f, 0.5f}}};
    for (const auto& [degrees, centre] : cases) {
        const std::string where = fmt::format("turned by {} with the face at {}, {}", degrees, centre.x, centre.y);
        const CameraFrame frame = Turned(Framed(astronaut, centre), degrees);
        if (degrees == 180) {
            const auto seen = detector.Invoke(*frame, kScoreThreshold, kIouThreshold);
            ASSERT_EQ(seen.size(), 1u) << where;
            EXPECT_LT(seen[0].keypoints[FaceDetect::RightEye].y, seen[0].keypoints[FaceDetect::Mouth].y) << where;
            const auto found = detector.InvokeEitherWayUp(*frame, kScoreThreshold, kIouThreshold);
            ASSERT_EQ(found.size(), 1u) << where;
            EXPECT_GT(found[0].score, seen[0].score) << where;
            EXPECT_GT(found[0].keypoints[FaceDetect::RightEye].y, found[0].keypoints[FaceDetect::Mouth].y) << where;
            EXPECT_GT(found[0].keypoints[FaceDetect::RightEye].x, found[0].keypoints[FaceDetect::LeftEye].x) << where;
        }

        Ref<FaceAssistantEvents> ownEvents = Create<FaceAssistantEvents>();
        FaceAssistant turnedAssistant("head_model_eyes.tflite", kFaceModel, ownEvents);
        for (int examined = 0; examined < 12; ++examined) app.Await<void>(turnedAssistant.InvokeAsync(frame));
        EXPECT_EQ(turnedAssistant.State(), CorrectInitialHeadPose) << where;
        EXPECT_LT(turnedAssistant.Position().moving_z, 0.85f) << where;
        EXPECT_EQ(app.Await(turnedAssistant.CheckWidestPhoto(frame)), PhotoStatus::NotAlign) << where;
    }
}

}  // namespace
}  // namespace Vorn::FaceAssistance
