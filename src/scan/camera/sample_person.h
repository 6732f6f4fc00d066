#pragma once

#include "engine/scene/transform.h"

namespace Mirrorling {

/// The person in front of the sample camera. It moves the bones of the model below it, whose rest rotations must all
/// be the identity, and puts the camera where the person would hold or prop up the phone, as measured from that
/// model's own bones.
class SamplePerson final : public SceneComponent {
public:
    /// What the person is asked to do. An act that asks for a pose holds it; one that asks for "a little" more or
    /// less moves a little, and again after a pause for as long as the request stands, as people do who are told the
    /// same thing again. Arms, feet and distance stay as they were left by the acts that don't concern them.
    enum class Act {
        // With the phone in the hand.
        FaceCamera,
        LookDown,  // at the phone's screen
        TurnHead,
        Nod,
        // With the phone propped up in front.
        StandBack,  // too far at first, as people do
        ComeCloser,
        StepBack,
        HoldArmsOut,  // not quite far enough at first
        RaiseArms,
        LowerArms,
        StandApart,
        FeetWider,
        FeetCloser,
        HoldStill,
        TurnRound
    };

    static void Describe(Type<SamplePerson>& type);

    SamplePerson();

    /// Beginning the present act again changes nothing.
    void Begin(Act act);
    /// Moves on by that many seconds, and answers whether the picture has changed.
    bool Advance(float seconds);
    /// How far the head is turned to the person's left and nodded down, in degrees, as last shown.
    Vec2 HeadTurnAndNod() const { return _shown ? Vec2(_shown->headTurn, _shown->headNod) : Vec2(0); }

private:
    struct Pose {
        float headTurn = 0, headNod = 0, arms = 0, feet = 0, bodyTurn = 0;  // degrees
        float behindMark = 0;                                               // metres
        bool isFar = false;
        bool operator==(const Pose&) const = default;
    };

    void Adjust();
    Pose Goal() const;
    void Show(const Pose& pose);
    Transform& Bone(const std::string& name) const;
    /// Swings a limb to hang that many degrees to the right and forwards, and nearly straightens its middle joint.
    void HangLimb(const std::string& upper, const std::string& lower, const std::string& end, Vec2 degrees);

    Ref<Transform> camera;
    Vec3 nearViewpoint;  // from the head bone
    Vec3 farViewpoint;   // from the mark, which is the parent's origin, in heights of the head bone above it

    Act _act = Act::FaceCamera;
    float _actTime = 0;
    float _nextAdjustment = 0;  // in the act's time
    float _time = 0;
    float _arms, _feet, _behindMark = 0;  // what the person means to do
    float _walked = 0;                    // since the last stop
    std::optional<Pose> _shown;
};

}  // namespace Mirrorling
