/*
 * Replaces the content of a sheet in steps that span several frames: close, empty, fill, let the
 * layout settle, slide up. Every CreatePopup takes a new request number, and the coroutines
 * compare theirs with the latest after a wait, so an overtaken request gives up. If request 2
 * arrives while 1 is closing, 1 ends at its next check.
 */
#include "ui/popups/bottom_popup.h"

#include "core/log.h"
#include "ui/popups/bottom_popup_container.h"
#include "ui/popups/bottom_popup_controller.h"

namespace Mirrorling {
namespace {

constexpr int kLayoutFrames = 3;

}  // namespace

MIRRORLING_REGISTER(BottomPopup);

void BottomPopup::Describe(Type<BottomPopup>& type) {
    type.Field("container", &BottomPopup::container).Method("CreatePopup", &BottomPopup::CreatePopup);
}

void BottomPopup::OnStart() {
    if (!container) return Log::Error("Container is not set");
    Controller().OnAnimationDone.Add(this, &BottomPopup::OnAnimationDone);
    Clear();
}

BottomPopupController& BottomPopup::Controller() const {
    return *GetComponent<BottomPopupController>();
}

void BottomPopup::OnAnimationDone(const std::string& id) {
    if (id == BottomPopupController::AnimAppear) return OnAppear();
    // Any animation other than the appearing one counts as the sheet going away, so the flag drops
    // before the subscribers run.
    _visible = false;
    if (id == BottomPopupController::AnimHide) OnHide();
    if (id == BottomPopupController::AnimClose) OnClose();
}

Routine<> BottomPopup::Clear() {
    container->Clear();
    co_await NextFrame();
    Controller().SetHeight(container->Height());
    // Cleared last, so that in Show the old sheet's subscribers can still hear it close.
    OnAppear.Clear();
    OnHide.Clear();
    OnClose.Clear();
}

void BottomPopup::CreatePopup(Ref<BottomPopupSettings> settings) {
    OnButtonClick.Clear();
    Show(std::move(settings), ++_latestRequest);
}

Routine<> BottomPopup::Show(Ref<BottomPopupSettings> settings, int request) {
    co_await Controller().Close();
    if (request != _latestRequest) co_return;
    co_await Clear();
    if (request != _latestRequest) co_return;

    _visible = true;
    container->SetData(*settings, [self = Ref<BottomPopup>(this), request](const std::string& id) {
        if (self) self->Answer(id, request);
    });
    // The height is that of the new content, so it is read only after the layout has had some
    // frames to take it in.
    co_await WaitFrames(kLayoutFrames);
    if (request != _latestRequest) co_return;
    Controller().SetHideOnSwipe(false);
    Controller().SetHeight(container->Height());
    co_await Controller().Appear();
}

// The id is held by value, as it must outlast the wait. Requests count from 1, so the initial 0 in
// _answeredRequest matches none; after a first tap on sheet 3 it holds 3, and a second tap ends at
// once.
Routine<> BottomPopup::Answer(std::string id, int request) {
    // A sheet answers once, and never to the subscribers of the sheet that replaces it.
    if (request != _latestRequest || std::exchange(_answeredRequest, request) == request) co_return;
    co_await Controller().Close();
    if (request == _latestRequest) OnButtonClick(id);
}

}  // namespace Mirrorling
