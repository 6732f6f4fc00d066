/*
 * Shows one share sheet at a time: a request that has something to share waits until `_view` is
 * free, creates the sheet, awaits the user's choice in `Offer` and destroys the sheet again. The
 * sheet is kept across scenes, so a scene change does not end the wait.
 */
#include "experiences/sharing/window/window_share_sheet.h"

#include "engine/content/asset_library.h"
#include "engine/scene/object_template.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "experiences/sharing/window/share_sheet_view.h"
#include "platform/input/input.h"

namespace Mirrorling {

WindowShareSheet::WindowShareSheet(std::string saveFolder) : _saveFolder(std::move(saveFolder)) {
    Runtime::Current().On(Phase::Input).Add(this, &WindowShareSheet::CloseOnBackKey);
}

WindowShareSheet::~WindowShareSheet() = default;

Task<bool> WindowShareSheet::Share(SharePayload payload) {
    if (payload.texts.empty() && payload.files.empty()) co_return false;
    while (_view) co_await NextFrame();

    const Ref<SceneObject> sheet = Instantiate(*AssetLibrary::OfApp().Load<ObjectTemplate>("WindowShareSheet"));
    SceneManager::Current().KeepAcrossScenes(*sheet);
    _view = sheet->GetComponent<ShareSheetView>();
    const bool taken = co_await _view->Offer(std::move(payload), _saveFolder);
    Destroy(sheet);
    co_return taken;
}

void WindowShareSheet::CloseOnBackKey() {
    // `_view` is tested first, so without an open sheet the back press is not taken here.
    if (_view && AppState<Input>().TakePress(Key::Back)) _view->Close();
}

}  // namespace Mirrorling
