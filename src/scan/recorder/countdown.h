#pragma once

#include "core/task.h"
#include "engine/ui/label.h"

namespace Vorn::Recorder::Countdown {

/// Shows the label, counts the seconds down in it, runs `action` (which may be empty) and hides the label again.
/// A cancelled countdown runs nothing and leaves the label shown.
Task<> CountdownTimer(Ref<Label> label, int seconds, std::function<void()> action, Cancellation cancellation);

}  // namespace Vorn::Recorder::Countdown
