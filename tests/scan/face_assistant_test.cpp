/*
 * Tests the head scan from its parts up to the whole. The first tests check sweep segments,
 * smoothing of readings and the choice of a face on plain values. The HeadModel fixture then
 * writes a small model that answers with a frame's mean colour, so that coloured frames can lead a
 * FaceAssistant through its states. The last tests cover how models queue their work, outlive
 * their owner and refuse unsuitable files.
 */
#include "scan/head/face_assistant.h"

#include <gmock/gmock.h>

#include "scan/body/pose_detect.h"
#include "scan/body/pose_landmark_detect.h"
#include "scan/camera/sample_camera.h"
#include "support/test_app.h"
#include "support/tiny_model.h"

namespace Vorn::FaceAssistance {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr const char* kFaceModel = "scan/models/face_detection.tflite";

TEST(HeadSweep, ASegmentIsReachedOnceAndOnlyFromNearby) {
    constexpr int kNone = TextureSegments::kNone;
    // One sweep serves all the steps, so their order matters. Segment i lies at i / 11: 0.36 is
    // close to 4 / 11 = 0.364, but counts only once the cross value is near the middle, and a
    // refused try does not use the segment up. Afterwards 0.37 finds it taken, and 0.41 lies too
    // far from both 4 and 5.
    TextureSegments sweep{.segmentsCount = 12};
    const std::tuple<float, float, int> steps[] = {
        {0.36f, 0.8f, kNone}, {0.36f, 0.25f, kNone}, {0.36f, 0.5f, 4}, {0.37f, 0.5f, kNone},
        {0.30f, 0.5f, 3},     {0.41f, 0.5f, kNone},  {1.0f, 0.7f, 11},
    };
    for (const auto& [value, cross, segment] : steps) EXPECT_EQ(sweep.CheckSegments(value, cross), segment) << value;
}

TEST(HeadSweep, ReadingsAreClampedAndSmoothed) {
    // A reading is divided by 1.4 and moved by 0.5: 0.14 becomes 0.6, and one smoothing step from
    // 0.5 gives 0.8 * 0.6 + 0.1 = 0.58. A reading of 1.4 would become 1.5 and is cut to 0.99,
    // whereas 0.7 gives exactly 1 and is kept.
    for (const auto& [reading, mapped] : {std::pair{1.4f, 0.99f}, {0.7f, 1.0f}, {-3.0f, 0.0f}, {0.14f, 0.6f}}) {
        HeadPosition position;
        position.FaceCenter({reading, 0, 2});
        // A reading with NaN in it must be dropped whole; otherwise its z of 0 would pull moving_z
        // down from 1.7.
        position.FaceCenter({NAN, 0, 0});
        EXPECT_NEAR(position.moving_x, 0.8f * mapped + 0.1f, 1e-6);
        EXPECT_NEAR(position.moving_z, 1.7f, 1e-6);
    }
}

TEST(HeadSweep, TheBestFaceMustBeCentredAndNear) {
    const auto face = [](Vec2 centre, float side) {
        return Detection{1, {centre.x - side / 2, centre.y - side / 2, side, side}};
    };
    EXPECT_EQ(JudgeFaces({}), PhotoStatus::NoFace);
    // Both faces score the same and the second is centred, yet the verdict follows the first,
    // which is 0.16 off. The last case shows that 0.14 off on both axes is still accepted.
    EXPECT_EQ(JudgeFaces({face({0.5, 0.66}, 0.6f), face({0.5, 0.5}, 0.6f)}), PhotoStatus::NotInCenter);
    EXPECT_EQ(JudgeFaces({face({0.5, 0.5}, 0.44f)}), PhotoStatus::TooFar);
    EXPECT_EQ(JudgeFaces({face({0.36, 0.64}, 0.45f)}), PhotoStatus::Ok);
}

/// The head model here answers with the frame's mean colour, so a plain frame can stand for any position of a head.
class HeadModel : public testing::Test {
protected:
    HeadModel() { WriteChannelMeanModel(modelFile, 480); }

    static CameraFrame HeadAt(float x, float y) {
        // Runs the mapping backwards, from a position to the reading and then to a colour that
        // normalises to that reading. For x = 1 the reading is 0.7 and red is 0.485 + 0.7 * 0.229
        // = 0.645.
        const Vec3 reading((x - 0.5f) * 1.4f, y - 0.5f, 0.95f);
        const Vec3 colour = Vec3(0.485f, 0.456f, 0.406f) + reading * Vec3(0.229f, 0.224f, 0.225f);
        return std::make_shared<Bitmap>(4, 4, Color{colour.r, colour.g, colour.b, 1});
    }

    CameraFrame Portrait() {
        app.Await(SampleCamera::Shared()->StartRunning({.portrait = true}));
        return SampleCamera::Shared()->LatestFrame();
    }

    TestApp app;
    // Built from `app`, so it must be declared after it; the constructor's body then writes the
    // model to this path.
    const std::string modelFile = app.DataFolder() + "/head.tflite";
    Ref<FaceAssistantEvents> events = Create<FaceAssistantEvents>();
};

TEST_F(HeadModel, LeadsThroughBothSweepsWhenItsFileIsThere) {
    using enum FaceScanningState;
    FaceAssistant assistant(modelFile, kFaceModel, events);
    int frames = 0;
    events->FrameCommit.Add(nullptr, [&] { ++frames; });
    const auto hold = [&](float x, float y) {
        // Positions are smoothed, so a pose is held for three frames: at 0.8 a step, that covers
        // about 99% of the way.
        for (int frame = 0; frame < 3; ++frame) app.Await<void>(assistant.InvokeAsync(HeadAt(x, y)));
    };

    // A plain frame shows no face, so the state stays at FaceDetection until the portrait comes.
    hold(0.5f, 0.5f);
    EXPECT_EQ(assistant.State(), FaceDetection);
    app.Await<void>(assistant.InvokeAsync(Portrait()));
    hold(0.7f, 0.5f);
    EXPECT_EQ(assistant.State(), CorrectInitialHeadPose);
    hold(0.5f, 0.5f);
    for (int segment : {1, 4, 7, 10}) hold(float(segment) / 11, 0.5f);
    // The four segments have been committed by now; a head still turned to 0.9 must not leave
    // ToMiddle.
    hold(0.9f, 0.5f);
    EXPECT_EQ(assistant.State(), ToMiddle);
    EXPECT_EQ(frames, 4);
    // The first pose, 4 / 8, brings the head back to the middle. The nods to 1, 4 and 7 eighths
    // then add three commits to the four.
    for (int segment : {4, 1, 4, 7, 7}) hold(0.5f, float(segment) / 8);
    EXPECT_EQ(assistant.State(), WidestEyes);
    EXPECT_EQ(frames, 7);
    EXPECT_EQ(app.Await<PhotoStatus>(assistant.CheckWidestPhoto(Portrait())), PhotoStatus::NotAlign);
}

TEST_F(HeadModel, AModelTakesItsInferencesInTurnAndOutlivesItsOwner) {
    auto model = std::make_shared<HeadPositionModel>(modelFile);
    const std::weak_ptr<HeadPositionModel> watched = model;
    std::vector<Task<Vec3>> readings;
    for (int i = 0; i < 8; ++i) readings.push_back(model->InvokeAsync(HeadAt(0.5f, float(i % 2))));
    // Gives up the only owner while tasks may still be waiting, so the tasks themselves have to
    // keep the model alive until they are cleared. The expected answers alternate between -0.5 and
    // 0.5, so one given to the wrong task would miss by 1.
    model = nullptr;
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(app.Await(readings[i]).y, float(i % 2) - 0.5f, 0.02f);
    readings.clear();
    EXPECT_TRUE(watched.expired());
}

// The landmarks are found round a pose, and a new filter scale is told from the one last applied.
TEST_F(HeadModel, PoseLandmarksNeedAPoseAndNoteANewFilterScale) {
    using BodyAssistance::PoseLandmarkDetect;
    PoseLandmarkDetect landmarks("scan/models/pose_landmark.tflite");
    EXPECT_THAT([&] { landmarks.Invoke(Bitmap(8, 8)); },
                ThrowsMessage<std::logic_error>(testing::StrEq("Use Invoke(Texture, PalmDetect.Result)")));
    PoseLandmarkDetect::Options options;
    EXPECT_FALSE(options.CheckFilterUpdated());
    options.filterVelocityScale = {5, 5, 1};
    EXPECT_TRUE(options.CheckFilterUpdated());
    EXPECT_FALSE(options.CheckFilterUpdated());
}

TEST_F(HeadModel, ModelsOfOtherShapesAreRefused) {
    using namespace BodyAssistance;
    const auto isRefused = ThrowsMessage<ModelError>(HasSubstr("Cannot use the model"));
    EXPECT_THAT([&] { FaceDetect{modelFile}; }, isRefused);
    EXPECT_THAT([] { FaceDetect{"scan/models/pose_detection.tflite"}; }, isRefused);
    EXPECT_THAT([] { PoseDetect{kFaceModel}; }, isRefused);
    EXPECT_THAT([] { PoseLandmarkDetect{kFaceModel}; }, isRefused);
    EXPECT_THAT([] { FaceLandmarkDetect{kFaceModel}; }, isRefused);
    // The landmark model is the app's own here, so each refusal is due to the geometry: an index
    // of 468, an empty list, and text that is not complete JSON.
    for (const std::string geometry :
         {R"({"landmarks": [{"index": 468, "weight": 1, "position": [0, 0, 0]}]})", R"({"landmarks": []})", "{"}) {
        WriteFile(modelFile, geometry);
        EXPECT_THAT([&] { HeadPositionEstimator(FaceAssistant::kFaceLandmarkModel, modelFile); }, isRefused)
            << geometry;
    }
}

}  // namespace
}  // namespace Vorn::FaceAssistance
