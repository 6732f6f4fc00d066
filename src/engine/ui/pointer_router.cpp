/*
 * Follows touches by id and turns them into press, drag and hover calls on the handlers of scene
 * objects. Route finds the object under the finger, then moves, hovers, presses and lifts in that
 * order. Presses and drags climb from the touched object through its parents until one takes them.
 * Hover and drag also look at the other fingers in the shared map, so a finger leaves it only
 * after its last exit is sent.
 */
#include "engine/ui/pointer_router.h"

#include <algorithm>

#include "core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_screen.h"
#include "engine/ui/ui_tree.h"
#include "platform/input/input.h"

namespace Mirrorling {
namespace {

constexpr float kDragThreshold = 8;  // UI units

template <class Handler>
std::vector<Handler*> HandlersOf(SceneObject* object) {
    std::vector<Handler*> handlers;
    // Null or inactive objects have no handlers, which lets callers send to an empty `pressed` or
    // `dragged`.
    if (!object || !object->IsActiveInHierarchy()) return handlers;
    for (SceneComponent* component : object->Components()) {
        auto* handler = dynamic_cast<Handler*>(component);
        if (handler && component->IsEnabled()) handlers.push_back(handler);
    }
    return handlers;
}

template <class Handler>
void Send(SceneObject* object, void (Handler::*message)(const PointerEvent&), const PointerEvent& event) {
    for (Handler* handler : HandlersOf<Handler>(object)) Log::Guard([&] { (handler->*message)(event); });
}

SceneObject* ParentOf(const SceneObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    return parent ? &parent->GetObject() : nullptr;
}

SceneObject* PressTargetOf(SceneObject* object) {
    while (object && HandlersOf<PressHandler>(object).empty()) object = ParentOf(*object);
    return object;
}

bool Contains(const std::vector<Ref<SceneObject>>& objects, const SceneObject* object) {
    return std::ranges::find(objects, object, &Ref<SceneObject>::Get) != objects.end();
}

}  // namespace

void PointerRouter::Route(const Touch& touch, const UiTree& tree) {
    const Vec2 position = touch.position / UiScreen::PixelsPerUnit();
    const UiNode* node = tree.Hit(position);
    SceneObject* under = node && node->state.interactable ? node->object : nullptr;

    // Position and press position start out equal, so the Move below finds no delta and sends
    // nothing.
    if (touch.phase == TouchPhase::Began) _fingers[touch.id] = {.event = {touch.id, position, position}};
    const auto found = _fingers.find(touch.id);
    // A touch whose beginning was not seen here is ignored.
    if (found == _fingers.end()) return;
    Finger& finger = found->second;

    Move(finger, position);
    Hover(finger, under);
    if (touch.phase == TouchPhase::Began) Press(finger, under);
    if (touch.IsOver()) {
        // A cancelled touch is lifted over nothing, so no click reaches the pressed object.
        Lift(finger, touch.phase == TouchPhase::Ended ? under : nullptr);
        Hover(finger, nullptr);
        _fingers.erase(found);
    }
}

void PointerRouter::Press(Finger& finger, SceneObject* under) {
    finger.landedOn = under;
    finger.pressed = PressTargetOf(under);
    Send(finger.pressed, &PressHandler::OnPointerDown, finger.event);
}

void PointerRouter::Move(Finger& finger, Vec2 position) {
    PointerEvent& event = finger.event;
    event.delta = position - std::exchange(event.position, position);
    if (event.delta == Vec2(0)) return;
    // A drag is offered once per touch, and a refusal is final. From the press, (5, 5) is 7.07
    // away and waits, (6, 6) is 8.49 away and starts.
    if (!finger.leftItsSpot && glm::distance(position, event.pressPosition) >= kDragThreshold) {
        finger.leftItsSpot = true;
        BeginDrag(finger);
    }
    Send(finger.dragged, &DragHandler::OnDrag, event);
}

void PointerRouter::BeginDrag(Finger& finger) {
    const auto accepts = [&](DragHandler* handler) { return handler->AcceptsDrag(finger.event); };
    SceneObject* object = finger.landedOn;
    while (object && !std::ranges::any_of(HandlersOf<DragHandler>(object), accepts)) object = ParentOf(*object);
    if (!object || IsDragged(object)) return;

    // Emptied here, so that Lift sends no second `OnPointerUp`. An object that is both pressed and
    // dragged keeps its press until the finger lifts.
    if (finger.pressed != object)
        Send(std::exchange(finger.pressed, nullptr), &PressHandler::OnPointerUp, finger.event);
    finger.dragged = object;
    Send(object, &DragHandler::OnBeginDrag, finger.event);
}

void PointerRouter::Lift(Finger& finger, SceneObject* under) {
    // Compares press targets, not the objects touched, so lifting over another child of the same
    // target still clicks. Settled before `OnPointerUp`, whose handlers may change the tree.
    const bool clicks = !finger.dragged && finger.pressed == PressTargetOf(under);
    Send(finger.pressed, &PressHandler::OnPointerUp, finger.event);
    if (clicks) Send(finger.pressed, &PressHandler::OnPointerClick, finger.event);
    Send(finger.dragged, &DragHandler::OnEndDrag, finger.event);
}

void PointerRouter::Hover(Finger& finger, SceneObject* under) {
    Objects now, entered;
    for (SceneObject* object = under; object; object = ParentOf(*object)) {
        now.push_back(object);
        // Must run before this finger's list is replaced: an object that some finger is already on
        // gets no second enter.
        if (!IsHovered(object)) entered.push_back(object);
    }
    for (SceneObject* object : std::exchange(finger.hovered, now)) {
        // By now the map holds the new list, so an object still under this or another finger gets
        // no exit.
        if (!IsHovered(object)) Send(object, &HoverHandler::OnPointerExit, finger.event);
    }
    for (SceneObject* object : entered) Send(object, &HoverHandler::OnPointerEnter, finger.event);
}

bool PointerRouter::IsHovered(const SceneObject* object) const {
    return std::ranges::any_of(_fingers,
                               [object](const auto& entry) { return Contains(entry.second.hovered, object); });
}

bool PointerRouter::IsDragged(const SceneObject* object) const {
    return std::ranges::any_of(_fingers, [object](const auto& entry) { return entry.second.dragged == object; });
}

}  // namespace Mirrorling
