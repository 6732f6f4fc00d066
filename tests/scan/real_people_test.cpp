// The scan's models on photographs of real people, played through the camera that the settings name, as a phone would
// frame them. The pictures come from Debian packages that scripts/setup installs.

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/settings.h"
#include "scan/body/body_assistant.h"
#include "scan/body/pose_detect.h"
#include "scan/body/pose_landmark_detect.h"
#include "scan/camera/camera_choice.h"
#include "scan/head/face_detect.h"
#include "support/shell.h"
#include "support/test_app.h"

namespace Vorn {
namespace {

using namespace BodyAssistance;
using FaceAssistance::FaceDetect;

constexpr const char* kFaceModel = "scan/models/face_detection.tflite";
constexpr const char* kPoseModel = "scan/models/pose_detection.tflite";
constexpr const char* kLandmarkModel = "scan/models/pose_landmark.tflite";
// The head scan's thresholds.
constexpr float kFaceScore = 0.7f, kFaceOverlap = 0.3f;
constexpr double kFrameRate = 10;

std::string Astronaut() {
    return PackagedFile("python3-skimage", "astronaut.png");
}
std::string Cameraman() {
    return PackagedFile("python3-skimage", "camera.png");
}
std::string Footballer() {
    return PackagedFile("opencv-doc", "messi5.jpg");
}
std::string Pedestrians() {
    return PackagedFile("opencv-doc", "vtest.avi");
}

/// A 720 x 1280 portrait crop with its centre at `centre` (in the picture's pixels, a function of the time `t` in
/// seconds allowed) and `height` pixels of the picture in its height.
std::string PortraitCrop(const std::string& centreX, const std::string& centreY, int height) {
    const int width = height * 9 / 16;
    return fmt::format("crop={}:{}:'{}-{}':'{}-{}',scale=720:1280", width, height, centreX, width / 2, centreY,
                       height / 2);
}

/// The whole picture in a portrait frame, with bars above and below.
constexpr const char* kLetterbox = "scale=720:-2,pad=720:1280:0:(oh-ih)/2";

/// A square picture in the middle of a portrait one.
constexpr const char* kPortraitPad = "pad=512:910:0:(oh-ih)/2";

/// Brightness times `gain`.
std::string Dimmed(float gain) {
    return fmt::format("lutrgb=r=val*{0}:g=val*{0}:b=val*{0}", gain);
}

class RealPeople : public testing::Test {
protected:
    /// A video of `seconds` made from a picture or another video through an FFmpeg filter. `rotation` tags it to be
    /// turned that many degrees as phones tag their portrait videos.
    std::string MakeVideo(const std::string& source, const std::string& filter, double seconds = 1, int rotation = 0) {
        const std::string path = fmt::format("{}/video{}.mp4", app.DataFolder(), ++_videos);
        const bool still = !source.ends_with(".avi");
        const std::string made = OutputOf(
            fmt::format("ffmpeg -nostdin -v error -y {} -i '{}' -t {} -r {} -vf '{},format=yuv420p' -c:v "
                        "mpeg4 -q:v 2 '{}.plain.mp4' 2>&1 && ffmpeg -nostdin -v error -y -i '{}.plain.mp4' "
                        "-c copy -metadata:s:v:0 rotate={} '{}' 2>&1",
                        still ? "-loop 1" : "", source, seconds, kFrameRate, filter, path, path, rotation, path));
        EXPECT_EQ(made, "");
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        return path;
    }

    /// What the camera named by "camera.source" shows of `video`, one picture per video frame.
    std::vector<CameraFrame> Frames(const std::string& video, int count) {
        Settings::Current().Set("camera.source", video);
        const std::shared_ptr<CameraDevice> camera = ChooseCameras(false)->Devices().at(0);
        app.SetFrameSeconds(1 / kFrameRate);
        app.Await(camera->StartRunning({.portrait = true}));
        std::vector<CameraFrame> frames{camera->LatestFrame()};
        while (int(frames.size()) < count) {
            app.Step();
            // The camera decodes on a thread of its own.
            CameraFrame next = camera->LatestFrame();
            for (int wait = 0; wait < 500 && next == frames.back(); ++wait) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                next = camera->LatestFrame();
            }
            frames.push_back(next);
        }
        camera->StopRunning();
        return frames;
    }

    std::vector<FaceDetect::Result> Faces(const CameraFrame& frame) {
        return app.Await(std::make_shared<FaceDetect>(kFaceModel)->InvokeAsync(frame, kFaceScore, kFaceOverlap));
    }

    /// The landmark scores of each frame, as the body scan tracks a person, and how often it had to look for them.
    struct Tracking {
        std::vector<float> scores;
        int detections = 0;
        std::vector<Landmarks> landmarks;

        std::string Describe() const {
            return fmt::format("{} detections in {} frames, landmark scores {:.2f}", detections, scores.size(),
                               fmt::join(scores, " "));
        }
    };

    Tracking Track(const std::vector<CameraFrame>& frames) {
        const auto detector = std::make_shared<PoseDetect>(kPoseModel);
        PoseLandmarkDetect tracker(kLandmarkModel);
        Tracking tracking;
        Detection pose;
        double time = 0;
        for (const CameraFrame& frame : frames) {
            time += 1 / kFrameRate;
            if (!(pose.score >= 0.5f)) {
                pose = app.Await(detector->InvokeAsync(frame));
                ++tracking.detections;
            }
            if (pose.score < 0) {
                tracking.scores.push_back(-1);
                continue;
            }
            const auto& result = tracker.Invoke(*frame, pose, {}, time);
            tracking.scores.push_back(result.score);
            tracking.landmarks.push_back(result.viewportLandmarks);
            if (result.score < 0.3f) {
                pose.score = result.score;
            } else {
                pose = PoseLandmarkDetect::LandmarkToDetection(result);
            }
        }
        return tracking;
    }

    TestApp app;

private:
    int _videos = 0;
};

/// A person in front of a phone, which may move a little while it films.
struct Framing {
    const char* name;
    std::string (*picture)();
    std::string filter;
};

const Framing kCameraman{"cameraman", Cameraman, kLetterbox};
const Framing kCameramanMoving{"cameraman nearer and moving", Cameraman,
                               std::string(kPortraitPad) + ",crop=464:825:'8+8*t':'42+4*t',scale=720:1280"};
const Framing kFootballer{"footballer", Footballer, PortraitCrop("270+8*t", "171", 342)};
const Framing kFootballerNearer{"footballer nearer and dimmer", Footballer,
                                PortraitCrop("260", "181-3*t", 310) + "," + Dimmed(0.5f)};
/// Seen whole by the front camera, which shows him mirrored, with room beside both hands and his hips near the
/// middle of the frame's height.
const Framing kFootballerWhole{"footballer whole", Footballer,
                               "crop=410:342:60:0,pad=410:729:0:114,hflip,scale=720:1280"};
const Framing kAstronaut{"astronaut", Astronaut, PortraitCrop("220", "256", 512)};
/// The camera cuts a portrait frame from the middle of the video.
const Framing kPedestrians{"pedestrians", Pedestrians, "null"};

/// Her face in the middle of a portrait frame, with the wall above her carried on.
const std::string kAstronautFace = "pad=512:712:0:200:color=0xd8d0d0," + PortraitCrop("220", "319", 512);
/// Where her face is in that frame's central square, which the detector sees: the skin from the hairline to the chin.
constexpr Rect kAstronautFaceBox{(168 - 76) / 288.0f, (260 - 175) / 288.0f, 104 / 288.0f, 118 / 288.0f};

TEST_F(RealPeople, AFaceIsFoundWhereItIsInFullAndInLowLight) {
    for (const float light : {1.0f, 0.3f, 0.2f}) {
        const auto faces = Faces(Frames(MakeVideo(Astronaut(), kAstronautFace + "," + Dimmed(light)), 1).front());
        ASSERT_EQ(faces.size(), 1u) << "light " << light;
        const FaceDetect::Result& face = faces.front();
        const std::string found = fmt::format("light {}: score {:.3f}, centre ({:.3f}, {:.3f}), width {:.3f}", light,
                                              face.score, face.rect.Center().x, face.rect.Center().y, face.rect.width);
        EXPECT_GE(face.score, 0.85f) << found;
        EXPECT_NEAR(face.rect.Center().x, kAstronautFaceBox.Center().x, 0.05f) << found;
        EXPECT_NEAR(face.rect.Center().y, kAstronautFaceBox.Center().y, 0.05f) << found;
        EXPECT_NEAR(face.rect.width / kAstronautFaceBox.width, 1, 0.35f) << found;
    }
    // A smaller face, turned a little and lit from the side, which the range of the channels decides in a dim room.
    for (const float light : {1.0f, 0.3f}) {
        const auto faces = Faces(Frames(MakeVideo(Footballer(), kFootballer.filter + "," + Dimmed(light)), 1).front());
        ASSERT_EQ(faces.size(), 1u) << "footballer, light " << light;
        EXPECT_GE(faces.front().score, 0.8f) << "footballer, light " << light;
    }
}

TEST_F(RealPeople, APortraitVideoIsTurnedAsItsRotationTagSays) {
    // Stored sideways, as a phone's sensor lies, with the tag that turns it upright.
    const std::string sideways = MakeVideo(Astronaut(), kAstronautFace + ",transpose=clock", 1, 90);
    EXPECT_THAT(Probe(sideways, "v", "stream=width,height"), testing::StartsWith("1280,720"));
    const CameraFrame frame = Frames(sideways, 1).front();
    EXPECT_EQ(frame->width, 720);
    EXPECT_EQ(frame->height, 1280);
    const auto faces = Faces(frame);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_GE(faces.front().score, 0.85f);
    // Upright: the eyes level, her right eye on the picture's left.
    const Vec2 eyes = faces.front().keypoints[FaceDetect::LeftEye] - faces.front().keypoints[FaceDetect::RightEye];
    EXPECT_GT(eyes.x, 4 * std::abs(eyes.y));
}

TEST_F(RealPeople, APersonIsTrackedAfterOneDetection) {
    for (const Framing& framing : {kCameraman, kCameramanMoving, kFootballer, kFootballerNearer}) {
        const Tracking tracking = Track(Frames(MakeVideo(framing.picture(), framing.filter, 3), 20));
        const auto tracked = std::count_if(tracking.scores.begin() + 1, tracking.scores.end(),
                                           [](float score) { return score >= 0.9f; });
        EXPECT_GE(tracked, 16) << framing.name << ": " << tracking.Describe();
        EXPECT_LE(tracking.detections, 2) << framing.name << ": " << tracking.Describe();
    }
}

constexpr const char* kPartNames[] = {"head", "body", "right arm", "left arm", "right leg", "left leg"};
constexpr const char* kPositionNames[] = {"closer", "further", "ok"};
constexpr const char* kArmsNames[] = {"higher", "lower", "ok"};

/// What the body checks tell a person in front of the camera, in the order of the scan's stages.
struct Decision {
    /// The last report for each part.
    std::map<Body, bool> visible;
    /// The lowest and highest mean visibility of each part's landmarks over the frames.
    std::map<Body, std::pair<float, float>> visibilities;
    std::vector<std::string> positions;
    std::vector<std::string> arms;
    float area = 0;
    BodyAssistant::Angles angles;

    bool Sees(Body part) const { return visible.contains(part) && visible.at(part); }
    /// Reported as not seen, not merely never reported.
    bool Misses(Body part) const { return visible.contains(part) && !visible.at(part); }
    std::string Describe() const {
        std::string text = "seen:";
        for (const auto& [part, seen] : visible) text += fmt::format(" {} {},", kPartNames[int(part)], seen);
        text += " visibilities:";
        for (const auto& [part, range] : visibilities) {
            text += fmt::format(" {} {:.2f}-{:.2f},", kPartNames[int(part)], range.first, range.second);
        }
        text += fmt::format(" positions: {}; arms: {}; area {:.3f}; angles", fmt::join(positions, " "),
                            fmt::join(arms, " "), area);
        for (const auto& [part, angle] : angles) text += fmt::format(" {} {:.0f}", kPartNames[int(part)], angle);
        return text;
    }
};

/// The stages in the scan's order, as far as the arms.
Decision Judge(const std::vector<Landmarks>& frames) {
    BodyAssistant checks;
    Decision decision;
    checks.OnVisibleStatus.Add(nullptr, [&](Body part, bool seen) { decision.visible[part] = seen; });
    checks.OnBodyPos.Add(nullptr,
                         [&](BodyPos position) { decision.positions.push_back(kPositionNames[int(position)]); });
    checks.OnHandsStatus.Add(nullptr, [&](HandsStatus status) { decision.arms.push_back(kArmsNames[int(status)]); });
    // The landmarks of each part, as the visibility stage groups them.
    const std::pair<Body, std::vector<int>> groups[] = {
        {Body::Head, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {Body::Body, {11, 12, 23, 24}},
        {Body::LHand, {12, 14, 16}},
        {Body::RHand, {11, 13, 15}},
        {Body::LLeg, {26, 28, 30, 32}},
        {Body::RLeg, {25, 27, 29, 31}},
    };
    for (const auto& [part, indices] : groups) decision.visibilities[part] = {1, 0};
    for (const Landmarks& landmarks : frames) {
        for (const auto& [part, indices] : groups) {
            float sum = 0;
            for (const int index : indices) sum += Sigmoid(landmarks[index].w);
            auto& [lowest, highest] = decision.visibilities[part];
            lowest = std::min(lowest, sum / float(indices.size()));
            highest = std::max(highest, sum / float(indices.size()));
        }
        if (!checks.IsVisible) {
            checks.CheckVisibilities(landmarks);
        } else if (!checks.IsAreaOk) {
            checks.CheckBodyPosition(landmarks);
            checks.IsVisible = checks.IsAreaOk;
        } else if (!checks.IsAngleArmsOk) {
            checks.CalcAngles(landmarks);
            checks.ChangeHandsAngleStatus();
        }
    }
    decision.area = checks.BodyArea();
    decision.angles = checks.MeanAngles();
    return decision;
}

TEST_F(RealPeople, TheBodyChecksTellEachPersonWhatTheyWouldExpect) {
    using enum Body;
    using testing::Each, testing::IsEmpty, testing::Not;
    const auto judge = [&](const Framing& framing, int frames) {
        return Judge(
            Track(Frames(MakeVideo(framing.picture(), framing.filter, frames / kFrameRate), frames)).landmarks);
    };
    // Seen from the waist up: head and body are seen, the legs are reported missing, and nothing goes further.
    for (const Framing& framing : {kAstronaut, kCameraman}) {
        const Decision decision = judge(framing, 20);
        EXPECT_TRUE(decision.Sees(Head) && decision.Sees(Body)) << framing.name << ": " << decision.Describe();
        EXPECT_TRUE(decision.Misses(LLeg) && decision.Misses(RLeg)) << framing.name << ": " << decision.Describe();
        EXPECT_THAT(decision.positions, IsEmpty()) << framing.name << ": " << decision.Describe();
    }
    // Seen whole, lunging with his arms flung out: every part is seen, he is near enough once the smoothed area has
    // grown, and then told to lower his arms, which stand far above the highest angle allowed.
    const Decision whole = judge(kFootballerWhole, 40);
    for (const BodyAssistance::Body part : {Head, Body, LHand, RHand, LLeg, RLeg}) {
        EXPECT_TRUE(whole.Sees(part)) << kPartNames[int(part)] << ": " << whole.Describe();
    }
    ASSERT_THAT(whole.positions, Not(IsEmpty())) << whole.Describe();
    EXPECT_EQ(whole.positions.front(), "closer") << whole.Describe();
    EXPECT_GT(whole.area, 0.32f) << whole.Describe();
    ASSERT_THAT(whole.arms, Not(IsEmpty())) << whole.Describe();
    EXPECT_THAT(whole.arms, Each("lower")) << whole.Describe();
    EXPECT_GT(std::max(whole.angles.at(LHand), whole.angles.at(RHand)), 100) << whole.Describe();
    EXPECT_GT(std::min(whole.angles.at(LHand), whole.angles.at(RHand)), 45) << whole.Describe();
    // Passers-by far away and small: their arms are not seen steadily enough to go past the visibility stage.
    const Decision passing = judge(kPedestrians, 20);
    EXPECT_TRUE(passing.Sees(Head) && passing.Sees(Body)) << passing.Describe();
    EXPECT_TRUE(passing.Misses(LHand) || passing.Misses(RHand)) << passing.Describe();
    EXPECT_THAT(passing.positions, IsEmpty()) << passing.Describe();
}

}  // namespace
}  // namespace Vorn
