#pragma once

#include "core/task.h"
#include "engine/scene/engine_event.h"
#include "engine/scene/scene_component.h"
#include "experiences/sharing/share_events.h"
#include "framework/events/channels.h"

namespace Messaging {

using namespace Mirrorling;

/// Asks for a rating: on the option "review", and at most once a day after a share or a later scan.
class AppReviewController final : public SceneComponent {
public:
    static void Describe(Type<AppReviewController>& type);

    static bool HasTimePastFromLastReview(int hours);
    Routine<> RateWithCheck(std::string id);
    void RateOnSecondScan();
    /// Opens the store page when the store's prompt fails. False when that can't be opened either.
    Routine<bool> RateReview();
    void ReviewDone();
    void Unsubscribe();

private:
    void OnStart() override;

    std::vector<Ref<StringTwoStateEvent>> callOnStringTwoStateEvents;
    Ref<Vorn::Recorder::ShareEvents> _shareEvents;
    std::vector<Ref<StringObjectEvent>> _shareEventsDone;
    Ref<StringObjectEvent> _bodyDoneEvent;
    /// Somebody asked to rate the app, and nothing could be opened.
    EngineEvent<> onNoStore;
};

}  // namespace Messaging
