/*
 * Listens to its scene groups while enabled and copies their progress to a material, whose current
 * value doubles as the memory of a full circle.
 */
#include "ui/widgets/circle_load_progress.h"

namespace Mirrorling {

MIRRORLING_REGISTER(CircleLoadProgress);

void CircleLoadProgress::Describe(Type<CircleLoadProgress>& type) {
    type.Field("_sceneGroups", &CircleLoadProgress::_sceneGroups).Field("_circleMat", &CircleLoadProgress::_circleMat);
}

void CircleLoadProgress::OnEnable() {
    for (const auto& group : _sceneGroups) group->OnLoadingProgress.Add(this, &CircleLoadProgress::UpdateProgress);
}

void CircleLoadProgress::OnDisable() {
    for (const auto& group : _sceneGroups) {
        if (group) group->OnLoadingProgress.RemoveAll(this);
    }
}

void CircleLoadProgress::UpdateProgress(float progress) {
    // Reports of 0.5, 1, 0.3 and 0.4 write 0.5, 1, 0 and 0.4.
    _circleMat->SetFloat("_Progress", _circleMat->GetFloat("_Progress") >= 1 ? 0 : progress);
}

}  // namespace Mirrorling
