/*
 * Performs the steps of the try-on tab through the screen, as a user would, and reads the result
 * back from the scene's objects. Taps only give the lists time to scroll. `Settle` is what waits
 * for loads, so what is worn can be relied on after it, or after the steps that end with it.
 */
#include "support/fitting_room.h"

#include "core/worker.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/scroll_list.h"

namespace Mirrorling {
namespace {

constexpr int kJumpFrames = 15;
// Work may start a few frames after other work ends, so a short gap isn't taken for rest.
constexpr int kQuietFrames = 30;

}  // namespace

void FittingRoom::OpenTryOn() {
    ui.Tap("Try on");
    WaitForAvatar();
    Settle();
}

void FittingRoom::TapGarment(const std::string& placementTitle, int cell) {
    // Cells further from the centre than this are reached in several taps. From cell 1 to cell 6
    // the calls tap 3, 5 and 6, if the title leaves the list where it is. A cell already in the
    // centre is still tapped once.
    constexpr int kCellsInReach = 2;
    const int step = cell - CentredCell(placementTitle);
    // The far titles lie beyond the edge of the screen.
    for (const char* title : {"Tops", "Bottoms"}) {
        if (ui.CanTap(placementTitle)) break;
        ui.Tap(title);
        app.Step(kJumpFrames);
    }
    ui.Tap(placementTitle);
    app.Step(kJumpFrames);
    const int next = CentredCell(placementTitle) + std::clamp(step, -kCellsInReach, kCellsInReach);
    ui.Tap(fmt::format("{} list/Cells/Cell {}", placementTitle, next));
    app.Step(kJumpFrames);
    if (next != cell) TapGarment(placementTitle, cell);
}

void FittingRoom::Pick(const std::string& placementTitle, int cell) {
    TapGarment(placementTitle, cell);
    Settle();
}

void FittingRoom::Settle() {
    int quietFrames = 0;
    const auto quiet = [&] {
        // Work in any frame starts the count again, so 31 quiet frames in a row are needed.
        quietFrames = OutsideWork::Any() ? 0 : quietFrames + 1;
        return quietFrames > kQuietFrames;
    };
    if (!app.StepUntil(quiet)) throw std::runtime_error("The try-on never came to rest. The log:\n" + app.LogText());
}

FittingRoom::Ids FittingRoom::Worn() const {
    Ids ids;
    for (const Transform* garment : app.Find("Garments")->GetTransform().Children()) {
        const Ref<SkinnedMeshRenderer> skin = garment->GetObject().GetComponentInChildren<SkinnedMeshRenderer>();
        if (skin && skin->IsActiveAndEnabled()) ids.push_back(garment->Name());
    }
    // Sorted, so that tests can compare the ids whatever the order of the objects in the scene.
    std::ranges::sort(ids);
    return ids;
}

int FittingRoom::CentredCell(const std::string& placementTitle) const {
    const Ref<ScrollList> list = app.Component<ScrollList>(placementTitle + " list");
    return list->IndexAt(list->ScrollPosition() + list->GetRect().Width() / 2);
}

Ref<SkinnedMeshRenderer> FittingRoom::SkinOf(const std::string& garmentId) const {
    return app.Find(garmentId)->GetComponentInChildren<SkinnedMeshRenderer>();
}

Ref<SkinnedMeshRenderer> FittingRoom::Body() const {
    // Needs an avatar on the screen, as `ShownAvatar` gives null without one.
    return ShownAvatar()->GetComponentInChildren<SkinnedMeshRenderer>();
}

}  // namespace Mirrorling
