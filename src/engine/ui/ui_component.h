#pragma once

#include "engine/ui/ui_rect.h"

namespace Mirrorling {

class DrawList;
struct UiState;

/// A component on a UI rectangle. The hooks are called only while it is enabled.
class UiComponent : public SceneComponent {
public:
    UiRect& GetRect() const { return UiRect::Of(GetObject()); }

    /// The room that its content asks for.
    virtual float ContentWidth() { return 0; }
    virtual float ContentHeight(float /*width*/) { return 0; }
    /// Places the children, once the own rectangle is settled.
    virtual void Arrange() {}

    /// Changes the state of this object and of all below it.
    virtual void Affect(UiState&) {}
    /// Changes the state of the objects below this one.
    virtual void AffectChildren(UiState&) {}
    virtual void Draw(DrawList&) {}
    /// Where it stops touches from reaching what lies behind, in local units.
    virtual Rect TouchArea() { return {}; }
};

/// The enabled ones, in order.
template <class Visit>
void ForEachUiComponent(SceneObject& object, Visit visit) {
    for (size_t i = 1; i < object.Components().size(); ++i) {
        auto* part = dynamic_cast<UiComponent*>(object.Components()[i]);
        if (part && part->IsEnabled()) visit(*part);
    }
}

/// Visits the rectangles of the active children, in order.
template <class Visit>
void ForEachActiveChild(SceneObject& object, Visit visit) {
    const std::vector<Transform*>& children = object.GetTransform().Children();
    for (size_t i = 0; i < children.size(); ++i) {
        SceneObject& child = children[i]->GetObject();
        if (child.IsActiveSelf()) visit(UiRect::Of(child));
    }
}

}  // namespace Mirrorling
