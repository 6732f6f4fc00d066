#pragma once

#include "engine/scene/engine_event.h"
#include "framework/sceneflow/screenplay_director.h"
#include "scan/done_events.h"
#include "scan/upload/scan_uploader.h"
#include "ui/widgets/hide_canvas_ui.h"

namespace Mirrorling {

/// Leads from the head scan to the body scan, and from there back to the main screen and into the upload.
class AssistanceWorkflow final : public SceneComponent {
public:
    static void Describe(Type<AssistanceWorkflow>& type);

    void StartBodyScanning() { _sceneLoader->Execute("bodyTutorial"); }
    /// An empty path stands for a recording that has been uploaded already.
    void EndScanning(const std::string& path);

private:
    void OnStart() override;

    Ref<Vorn::BodyAssistance::BodyAssistantDoneStringObjectEvent> _bodyDoneEvent;
    Ref<Vorn::FaceAssistance::FaceAssistantDoneStringObjectEvent> _faceDoneEvent;
    Ref<ScreenplayDirector> _sceneLoader;
    Ref<ScanUploader> _scanUploader;
    Ref<SceneObject> backButton;
    Ref<HideCanvasUI> canvas;
    EngineEvent<> _eventOfEndScanning;
};

}  // namespace Mirrorling
