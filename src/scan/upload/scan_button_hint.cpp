/*
 * Shows a hint through an animator and hides it after a finished scan, or after five seconds if a
 * stored key tells of an earlier one. Both ways go through PlayInTurn.
 */
#include "scan/upload/scan_button_hint.h"

#include "engine/scene/scene_object.h"
#include "platform/preferences/preferences.h"

namespace Mirrorling {
namespace {

constexpr const char* kUserHasScans = "UserHasScans";
constexpr double kReminderSeconds = 5;

}  // namespace

MIRRORLING_REGISTER(ScanButtonHint);

void ScanButtonHint::Describe(Type<ScanButtonHint>& type) {
    type.Field("scanFinished", &ScanButtonHint::_scanFinished);
}

void ScanButtonHint::OnStart() {
    _animator = GetComponent<TesAnimator>();
    _scanFinished->OnEvent.Add(this, &ScanButtonHint::OnScanFinished);
    PlayInTurn("Appear");
    if (Preferences::Current().HasKey(kUserHasScans)) HideLater();
}

void ScanButtonHint::OnDestroy() {
    if (_animator) _animator->Stop(false);
}

void ScanButtonHint::OnScanFinished() {
    Preferences::Current().SetInt(kUserHasScans, 1);
    PlayInTurn("Hide");
}

Routine<> ScanButtonHint::HideLater() {
    co_await Delay(kReminderSeconds);
    co_await PlayInTurn("Hide");
}

Routine<> ScanButtonHint::PlayInTurn(std::string group) {
    // Lets a running group end first, so that "Hide" doesn't cut into "Appear". The name is taken
    // by value because it must outlast this wait.
    co_await _animator->Wait();
    _animator->Play(group);
}

}  // namespace Mirrorling
