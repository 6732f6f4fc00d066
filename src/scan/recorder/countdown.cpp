/*
 * Counts down in a coroutine; with zero seconds the action runs at once.
 */
#include "scan/recorder/countdown.h"

#include "engine/scene/scene_object.h"

namespace Vorn::Recorder::Countdown {

Task<> CountdownTimer(Ref<Label> label, int seconds, std::function<void()> action, Cancellation cancellation) {
    label->GetObject().SetActive(true);
    for (; seconds > 0 && !cancellation.IsCancelled(); --seconds) {
        label->SetText(std::to_string(seconds));
        co_await Delay(1, cancellation);
    }
    // A cancellation during the last delay leaves the loop too, so it is checked again before the
    // action.
    if (cancellation.IsCancelled()) co_return;
    if (action) action();
    label->GetObject().SetActive(false);
}

}  // namespace Vorn::Recorder::Countdown
