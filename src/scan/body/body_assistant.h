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

    float BodyArea() const { return body_area; }
    const Angles& MeanAngles() const { return ema_angles; }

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

    void CheckVisibilitiesGroup(Body part, float visibility, float threshold);
    bool AreSteady(Body left, Body right);

    std::map<Body, int> bodyVisFrames;
    Vec2 body_center{0, 0};
    float body_area = 0;
    Buffer<Angles> _anglesQueue{kAngleHistory};
    Angles ema_angles{{Body::LHand, 0}, {Body::RHand, 0}, {Body::LLeg, 0}, {Body::RLeg, 0}};
    Angles _midSquares = ema_angles;  // the standard deviations
};

}  // namespace Vorn::BodyAssistance
