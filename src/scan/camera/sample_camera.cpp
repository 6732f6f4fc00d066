/*
 * Plays the part of a camera by rendering a room with a person in it. StartRunning builds the room
 * and a texture to draw into; after that nothing happens until LatestFrame is called, which moves
 * the person on, draws and reads the pixels back. A request made through Ask is only stored, and
 * reaches the person at the next frame that is due.
 */
#include "scan/camera/sample_camera.h"

#include "core/app_run.h"
#include "core/clock.h"
#include "core/files.h"
#include "core/settings.h"
#include "engine/content/asset_library.h"
#include "engine/gltf/gltf_asset.h"
#include "engine/render/camera.h"
#include "engine/scene/object_template.h"
#include "engine/scene/scene_manager.h"

namespace Mirrorling {
namespace {

// Small and slow enough for a software rasteriser.
constexpr glm::ivec2 kSensorPixels{768, 432};
// The shortest time between two drawings, 50 ms. Calls in between get the previous frame.
constexpr double kFrameInterval = 1.0 / 20;

// In millimetres. The field of view follows from these.
constexpr Vec2 kSensorSize{6.4f, 3.6f};
constexpr float kFocalLength = 6.4f;

constexpr int kRoomLayer = 31;

}  // namespace

const std::shared_ptr<SampleCamera>& SampleCamera::Shared() {
    auto& camera = AppState<std::shared_ptr<SampleCamera>>();
    if (!camera) camera = std::make_shared<SampleCamera>();
    return camera;
}

CameraOptics SampleCamera::Optics() const {
    return {kFocalLength, {kSensorSize.x, kSensorSize.y}, {kSensorPixels.x, kSensorPixels.y}};
}

Task<> SampleCamera::StartRunning(PreviewFormat format) {
    // Starting a running camera changes nothing, so a different format takes effect only after a
    // stop.
    if (_room) co_return;
    _room = Instantiate(*AssetLibrary::OfApp().Load<ObjectTemplate>("SampleRoom"));
    SceneManager::Current().KeepAcrossScenes(*_room);
    _person = _room->GetComponentInChildren<SamplePerson>();
    if (const std::string model = Settings::Current().Text("camera.samplePerson"); !model.empty()) {
        const Ref<GltfImport> importer = Create<GltfImport>();
        importer->LoadNow(ReadBytes(model));
        const Ref<GltfAsset> shown = _person->GetObject().GetComponent<GltfAsset>();
        shown->SetImporter(importer);
        // Destruction waits for the end of the frame, and the first picture may be drawn before.
        if (SceneObject* replaced = shown->CurrentScene()) replaced->SetActive(false);
        shown->ClearScenes();
        shown->InstantiateMainScene();
    }
    // Done after the model has been exchanged, so that the new model's objects get the layer too.
    // The room's camera draws no other layer.
    for (SceneObject* object : _room->Subtree()) object->SetLayer(kRoomLayer);
    if (Settings::Current().Flag("camera.emptyRoom")) _person->GetObject().SetActive(false);

    const int across = format.portrait ? 1 : 0, up = 1 - across;
    const Ref<Camera> camera = _room->GetComponentInChildren<Camera>();
    camera->layers = {kRoomLayer};
    // The field of view is vertical, so it depends on the orientation. Upright, 2 * atan(3.2 /
    // 6.4) gives about 53 degrees; lying, 2 * atan(1.8 / 6.4) gives about 31.
    camera->fieldOfView = glm::degrees(2 * std::atan(kSensorSize[up] / 2 / kFocalLength));
    _target = Create<RenderTexture>(kSensorPixels[across], kSensorPixels[up]);
    _frameTime = Clock::Now();
    _room->SetActive(false);
}

void SampleCamera::StopRunning() {
    Destroy(std::exchange(_room, nullptr));
    _target = nullptr;
    _frame = nullptr;
}

CameraFrame SampleCamera::LatestFrame() {
    const double elapsed = Clock::Now() - _frameTime;
    // Without a frame yet, the interval is not waited for, so the first call after a start draws
    // at once.
    if (!_room || (_frame && elapsed < kFrameInterval)) return _frame;
    _frameTime = Clock::Now();
    _person->Begin(_act);
    // The person gets the whole time since the last step, so the movement keeps its speed however
    // rarely frames are fetched. If nothing moved, the same frame object is returned.
    if (!_person->Advance(float(elapsed))) return _frame;

    // The room is active only while it is drawn, so that neither it nor its lights reach the app's own cameras.
    _room->SetActive(true);
    _room->GetComponentInChildren<Camera>()->RenderTo(*_target);
    _room->SetActive(false);
    // A new bitmap for each drawing, so a frame that a caller still holds keeps its pixels.
    _frame = std::make_shared<Bitmap>(_target->ReadPixels());
    return _frame;
}

}  // namespace Mirrorling
