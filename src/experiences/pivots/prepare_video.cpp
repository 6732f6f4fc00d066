#include "engine/scene/engine_event.h"
#include "engine/video/video_player.h"

namespace Vorn::Experiences {

/// Has a video prepared as soon as it is created, and says when that is done.
class PrepareVideo final : public SceneComponent {
public:
    static void Describe(Type<PrepareVideo>& type) {
        type.Field("_player", &PrepareVideo::_player).Field("_onPrepare", &PrepareVideo::_onPrepare);
    }

private:
    void OnCreate() override {
        _player->prepareCompleted.Add(this, [this] { _onPrepare.Invoke(); });
        _player->Prepare();
    }

    Ref<VideoPlayer> _player;
    EngineEvent<> _onPrepare;
};

MIRRORLING_REGISTER(PrepareVideo);

}  // namespace Vorn::Experiences
