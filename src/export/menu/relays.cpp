// Components that turn a channel into an event for the export screen's content.

#include "backend/avatars/avatar_configuration.h"
#include "core/task.h"
#include "engine/scene/engine_event.h"
#include "engine/scene/scene_component.h"
#include "framework/events/channels.h"

namespace Mirrorling {

/// Raises its event for every value on a channel.
class Executer final : public SceneComponent {
public:
    static void Describe(Type<Executer>& type) {
        type.Field("subscribeTo", &Executer::subscribeTo).Field("onCall", &Executer::onCall);
    }

private:
    void OnStart() override {
        subscribeTo->OnEvent.Add(this, [this] { onCall.Invoke(); });
    }

    Ref<IntObjectEvent> subscribeTo;
    EngineEvent<> onCall;
};

MIRRORLING_REGISTER(Executer);

}  // namespace Mirrorling

namespace Vorn::GamesExport {

class ExportScreenIntEvent final : public IntObjectEvent {};

/// Raises its event once the screen has been built, and again whenever another avatar is selected.
class SelectedAvatarListener final : public SceneComponent {
public:
    static void Describe(Type<SelectedAvatarListener>& type) {
        type.Field("avatarSelectEvent", &SelectedAvatarListener::avatarSelectEvent);
        type.Field("onAvatarChanged", &SelectedAvatarListener::onAvatarChanged);
    }

private:
    /// A list's cells start in the frame after the list.
    static constexpr int kFramesUntilCellsHaveStarted = 2;

    void OnStart() override { Listen(); }

    Routine<> Listen() {
        co_await WaitFrames(kFramesUntilCellsHaveStarted);
        avatarSelectEvent->OnPrimaryEvent.Add(this, &SelectedAvatarListener::OnSelected);
        OnSelected(avatarSelectEvent->LastPrimary());
    }

    void OnSelected(const Ref<AvatarConfiguration>& avatar) {
        if (avatar && std::exchange(_avatarId, avatar->id) != avatar->id) onAvatarChanged.Invoke();
    }

    Ref<TwoStateEvents<Ref<AvatarConfiguration>>> avatarSelectEvent;
    EngineEvent<> onAvatarChanged;

    std::string _avatarId;
};

MIRRORLING_REGISTER(ExportScreenIntEvent);
MIRRORLING_REGISTER(SelectedAvatarListener);

}  // namespace Vorn::GamesExport
