#pragma once

#include "engine/scene/transform.h"

namespace Mirrorling {

/// The person in front of the sample camera. It moves the bones of the model below it, whose rest rotations must all
/// be the identity, and puts the camera where the person would hold or prop up the phone.
class SamplePerson final : public SceneComponent {
public:
    enum class Act { FaceCamera, TurnHead, Nod, StandBack, ComeCloser, RaiseArms, TurnRound };

    static void Describe(Type<SamplePerson>& type);

    /// Beginning the present act again changes nothing.
    void Begin(Act act);
    /// Moves on by that many seconds, and answers whether the picture has changed.
    bool Advance(float seconds);
    /// How far the head is turned to the person's left and nodded down, in degrees, as last shown.
    Vec2 HeadTurnAndNod() const { return _shown ? Vec2(_shown->headTurn, _shown->headNod) : Vec2(0); }

private:
    struct Pose {
        float headTurn = 0, headNod = 0, arms = 0, bodyTurn = 0;  // degrees
        float behindMark = 0;                                     // metres
        bool isFar = false;
        bool operator==(const Pose&) const = default;
    };

    Pose Goal() const;
    void Show(const Pose& pose);
    Transform& Bone(const std::string& name) const;
    /// Swings a limb to hang that many degrees to the right and forwards, and nearly straightens its middle joint.
    void HangLimb(const std::string& upper, const std::string& lower, const std::string& end, Vec2 degrees);

    Ref<Transform> camera;
    Vec3 nearViewpoint;  // from the head bone
    Vec3 farViewpoint;   // from the mark, which is the parent's origin

    Act _act = Act::FaceCamera;
    float _actTime = 0;
    std::optional<Pose> _shown;
};

}  // namespace Mirrorling
