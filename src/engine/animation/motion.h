#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/animation/human_pose.h"
#include "engine/animation/track.h"

namespace Mirrorling {

/// What the tracks of a clip move; docs/animation.md gives the meaning of the values.
enum class MotionControl {
    RootSpeed,
    RootTurn,
    HipsMove,
    HipsTurn,
    ChestTurn,
    HeadTurn,
    // The rest exist once for each side.
    Shoulder,
    Arm,
    Elbow,
    ElbowPoint,
    Wrist,
    Fingers,
    FootMove,
    FootTurn,
    FootRoll,
    Knee,
    Step,
    Count
};

/// The tracks of a clip. Their times are in beats.
struct Score {
    struct Shape {
        std::string name;
        Track weight;
    };

    float tempo = 60;  ///< Beats a minute.
    float length = 0;
    float poster = 0;  ///< The moment that stands for the clip in a still picture.
    /// By control and side; the tracks of one control add up. Controls of the trunk are kept on the right side.
    std::array<std::array<std::vector<Track>, 2>, static_cast<int>(MotionControl::Count)> body;
    std::vector<Shape> shapes;
};

/// A looping movement of a human body and its blend shapes, unaware of any scene. Times are seconds, and may lie
/// outside the first pass.
class Motion {
public:
    Motion() = default;
    explicit Motion(Score score);

    float Length() const { return _score.length * SecondsPerBeat(); }
    float PosterTime() const { return _score.poster * SecondsPerBeat(); }
    bool MovesBody() const { return _movesBody; }
    bool MovesRoot() const { return !_rootPath.empty(); }

    /// The body as seen from its root. Controls without a track stand at ease.
    Human::Pose SamplePose(float time) const;
    /// Where the root is at `to`, as seen from where it is at `from`.
    Human::Placement RootTravel(float from, float to) const;

    int ShapeCount() const { return static_cast<int>(_score.shapes.size()); }
    const std::string& ShapeName(int shape) const { return _score.shapes[shape].name; }
    /// From 0 to 100.
    float SampleShape(int shape, float time) const;

private:
    float SecondsPerBeat() const { return 60 / _score.tempo; }
    const std::vector<Track>& Tracks(MotionControl control, Human::Side side = Human::kRightSide) const;
    Vec3 Sample(MotionControl control, float beat, Human::Side side = Human::kRightSide) const;

    void TraceRoot();
    Human::Placement RootWithinPass(float beat) const;
    Human::Placement RootBetween(float fromBeat, float toBeat) const;
    Human::Placement GroundOfFoot(Human::Side side, float beat) const;

    void PoseTrunk(float beat, Human::Pose& pose) const;
    void PoseArm(Human::Side side, float beat, Human::Pose& pose) const;
    void PoseFingers(Human::Side side, float beat, Human::Pose& pose) const;
    Human::FootGoal PlaceFoot(Human::Side side, float beat) const;

    Score _score;
    bool _movesBody = false;
    std::vector<Human::Placement> _rootPath;  ///< At even steps over one pass, both ends included.
};

}  // namespace Mirrorling
