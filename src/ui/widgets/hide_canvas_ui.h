#pragma once

#include "engine/ui/canvas.h"

namespace Mirrorling {

/// Hides and locks a set of groups, and later brings back what they were.
class HideCanvasUI final : public SceneComponent {
public:
    static void Describe(Type<HideCanvasUI>& type);

    /// Forgets what an earlier call remembered.
    void Hide();
    void Restore();

private:
    struct StateBeforeHide {
        Ref<UiGroup> target;
        float alpha;
        bool interactable;
    };

    std::vector<Ref<UiGroup>> _children;
    std::vector<StateBeforeHide> _states;
};

}  // namespace Mirrorling
