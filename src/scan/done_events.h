#pragma once

#include "framework/events/channels.h"

namespace Vorn::FaceAssistance {

/// Carries the path of the accepted head video.
class FaceAssistantDoneStringObjectEvent final : public StringObjectEvent {};

}  // namespace Vorn::FaceAssistance

namespace Vorn::BodyAssistance {

/// Carries the path of the accepted body video, or "" when that recording has been reported before.
class BodyAssistantDoneStringObjectEvent final : public StringObjectEvent {};

}  // namespace Vorn::BodyAssistance
