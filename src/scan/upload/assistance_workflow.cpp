/*
 * Links the stages of a scan through two done events: the face event starts the body tutorial, and
 * the body event ends the scan. Ending it restores the main screen, counts the scan and may start
 * the upload.
 */
#include "scan/upload/assistance_workflow.h"

#include "engine/scene/scene_object.h"
#include "platform/preferences/preferences.h"

namespace Mirrorling {

MIRRORLING_REGISTER(AssistanceWorkflow);

void AssistanceWorkflow::Describe(Type<AssistanceWorkflow>& type) {
    type.Field("bodyDoneEvent", &AssistanceWorkflow::_bodyDoneEvent)
        .Field("faceDoneEvent", &AssistanceWorkflow::_faceDoneEvent)
        .Field("sceneLoader", &AssistanceWorkflow::_sceneLoader)
        .Field("scanUploader", &AssistanceWorkflow::_scanUploader)
        .Field("backButton", &AssistanceWorkflow::backButton)
        .Field("canvas", &AssistanceWorkflow::canvas)
        .Field("eventOfEndScanning", &AssistanceWorkflow::_eventOfEndScanning);
}

void AssistanceWorkflow::OnStart() {
    _faceDoneEvent->OnEvent.Add(this, &AssistanceWorkflow::StartBodyScanning);
    _bodyDoneEvent->OnEvent.Add(this, &AssistanceWorkflow::EndScanning);
}

void AssistanceWorkflow::EndScanning(const std::string& path) {
    _eventOfEndScanning();
    _sceneLoader->RestoreFirstState("main");
    backButton->SetActive(false);
    canvas->Restore();

    Preferences& preferences = Preferences::Current();
    // Counted before the path is looked at, so a scan with an empty path raises the number too,
    // from 4 to 5 for example, though nothing is uploaded for it.
    preferences.SetInt("ScansCount", preferences.GetInt("ScansCount") + 1);
    if (!path.empty()) _scanUploader->UploadZip();
}

}  // namespace Mirrorling
