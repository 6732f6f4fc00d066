#pragma once

#include "core/task.h"
#include "engine/scene/scene_component.h"

namespace Mirrorling {

class Label;
class ObjectTemplate;

/// The statistics overlay. It destroys its object on waking, so it works only on one that stays inactive.
class DebugConsoleCreator final : public SceneComponent {
public:
    static void Describe(Type<DebugConsoleCreator>& type);

    static std::string VersionFromJSON();
    /// Obsolete build hook: asks the backend's admin endpoint for an upload slot, and uploads nothing.
    static Task<> UploadRemoteContent(std::string exportPath);

    void StartDebug();

private:
    void OnCreate() override;
    Routine<> ShowStatistics();

    Ref<ObjectTemplate> _debugConsoleTemplate;
    Ref<Label> _verText, _fpsText, _usedMemText, _reservedMemText;
    float _fps = 0;
};

}  // namespace Mirrorling
