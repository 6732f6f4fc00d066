#pragma once

#include "scan/done_events.h"
#include "ui/animation/tes_animator.h"

namespace Mirrorling {

/// Points at the scan button until the user has completed a scan, and after that only for a moment at each start.
/// The animator beside it has the groups "Appear" and "Hide".
class ScanButtonHint final : public SceneComponent {
public:
    static void Describe(Type<ScanButtonHint>& type);

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnScanFinished();
    Routine<> HideLater();
    Routine<> PlayInTurn(std::string group);

    Ref<Vorn::BodyAssistance::BodyAssistantDoneStringObjectEvent> _scanFinished;
    Ref<TesAnimator> _animator;
};

}  // namespace Mirrorling
