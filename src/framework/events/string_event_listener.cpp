/*
 * Forwards each text raised on a channel to an engine event. The handler is added when the
 * component starts, so a text raised before that is not forwarded, though the channel remembers
 * it.
 */
#include "engine/scene/engine_event.h"
#include "framework/events/channels.h"

namespace Mirrorling {

/// Lets content answer a text channel.
class StringEventListener final : public SceneComponent {
public:
    static void Describe(Type<StringEventListener>& type) {
        type.Field("channel", &StringEventListener::channel).Field("onEvent", &StringEventListener::onEvent);
    }

private:
    void OnStart() override {
        channel->OnEvent.Add(this, [this](const std::string& text) { onEvent.Invoke(text); });
    }

    Ref<StringObjectEvent> channel;
    EngineEvent<std::string> onEvent;
};

MIRRORLING_REGISTER(StringEventListener);

}  // namespace Mirrorling
