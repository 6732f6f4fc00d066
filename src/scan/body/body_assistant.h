#pragma once

#include <map>

#include "core/callback_list.h"
#include "scan/body/buffer.h"
#include "scan/body/landmarks.h"

namespace Vorn::BodyAssistance {

/// In visibility reports, `LHand` and `LLeg` are the person's right side; in angles they are the person's left.
enum class Body { Head, Body, LHand, RHand, LLeg, RLeg };
enum class BodyPos { Closer, Further, Ok };
enum class HandsStatus { ArmsHigher, ArmsLower, ArmsOk };
enum class LegsStatus { LegsWider, LegsCloser, LegsOk };

/// Decides from landmarks whether a person is ready to be recorded: wholly visible, near enough, with the arms a little
/// away from the body and the feet a little apart. Each stage sets its flag once it is passed.
class BodyAssistant {
public:
    /// Degrees between each limb and the torso.
    using Angles = std::map<Body, float>;

    void CheckVisibilities(const Landmarks& landmarks);
    void CheckBodyPosition(const Landmarks& landmarks);
    void CalcAngles(const Landmarks& landmarks);
    /// These two decide nothing while the limbs move.
    void ChangeHandsAngleStatus();
    void ChangeLegsAngleStatus();
    /// Begins the stages again. Counters and smoothed values carry over.
    void ClearFlags();

    float BodyArea() const { return _bodyArea; }
    const Angles& MeanAngles() const { return _meanAngles; }

    bool IsStart = false;
    bool IsVisible = false;
    bool IsAreaOk = false;
    bool IsBodyCenterOk = false;
    bool IsAngleArmsOk = false;
    bool IsAngleLegsOk = false;

    CallbackList<> OnStart;
    CallbackList<HandsStatus> OnHandsStatus;
    CallbackList<LegsStatus> OnLegsStatus;
    CallbackList<BodyPos> OnBodyPos;
    CallbackList<Body, bool> OnVisibleStatus;

private:
    static constexpr size_t kAngleHistory = 7;

    bool AreSteady(Body left, Body right);

    std::map<Body, int> _visibleFrames;
    Vec2 _bodyCenter{0, 0};
    float _bodyArea = 0;
    Buffer<Angles> _anglesQueue{kAngleHistory};
    Angles _meanAngles{{Body::LHand, 0}, {Body::RHand, 0}, {Body::LLeg, 0}, {Body::RLeg, 0}};
    Angles _deviations = _meanAngles;
};

}  // namespace Vorn::BodyAssistance
