/*
 * Keeps rectangles and materials in step with the layout around them. The orientation component
 * reacts to the rotator's callback, while the other two check in the late update: one passes a
 * changed size to a material, the other derives a width from a text.
 */
#include "ui/widgets/layout_aids.h"

#include "core/app_run.h"
#include "engine/ui/text/utf8.h"

namespace Mirrorling {
namespace {

constexpr float kSmallestSizeChange = 0.0001f;
constexpr float kWidthPerCharacter = 10;

}  // namespace

// The elements of a std::vector<bool> are proxies, not bool objects that could be read through a
// reference, so each item is converted and appended.
template <>
struct Coding<std::vector<bool>> {
    static void Read(std::vector<bool>& target, const Value& value, Reader&) {
        target.clear();
        for (const Value& item : value.AsList()) target.push_back(item.AsBool());
    }
};

MIRRORLING_REGISTER(ContentScreenOrientation);
MIRRORLING_REGISTER(RectAspect);
MIRRORLING_REGISTER(UpdateWidthFromText);

void ContentScreenOrientation::Describe(Type<ContentScreenOrientation>& type) {
    using Self = ContentScreenOrientation;
    type.Field("rotator", &Self::rotator).Field("active", &Self::active);
    type.Field("anchoredPosition", &Self::anchoredPosition).Field("HideOnStart", &Self::HideOnStart);
}

void ContentScreenOrientation::OnStart() {
    rotator->OnRotate.Add(this, &ContentScreenOrientation::Rotate);
    Rotate(Service<Window>().Orientation());
    // Comes after Rotate, so that it wins over an active entry that would show the object.
    if (HideOnStart) GetObject().SetActive(false);
}

void ContentScreenOrientation::Rotate(ScreenOrientation orientation) {
    const auto index = static_cast<size_t>(orientation);
    // Left at its default of six false entries, this list deactivates the object in each
    // orientation; an empty list leaves its state alone.
    if (active.size() == kOrientations) GetObject().SetActive(active.at(index));
    if (anchoredPosition.size() == kOrientations) GetRect().SetAnchoredPosition(anchoredPosition.at(index));
}

void RectAspect::Describe(Type<RectAspect>& type) {
    type.Field("updateMode", &RectAspect::updateMode)
        .Field("sharedMaterialForCopy", &RectAspect::sharedMaterialForCopy);
    type.Method("UpdateAspect", &RectAspect::UpdateAspect);
}

void RectAspect::OnStart() {
    // The copy gives this image its own width and height; otherwise the values go into whatever
    // material the graphic already has.
    if (sharedMaterialForCopy) GetComponent<Graphic>()->SetMaterial(Clone(*sharedMaterialForCopy));
    UpdateAspect();
}

void RectAspect::UpdateAspect() {
    _size = GetRect().Size();
    if (Material* material = GetComponent<Graphic>()->GetMaterial()) {
        material->SetFloat("_Width", _size.x);
        material->SetFloat("_Height", _size.y);
    }
}

void RectAspect::OnLateUpdate() {
    if (updateMode != AspectUpdateMode::Always) return;
    const Vec2 size = GetRect().Size();
    // Compared with the size last passed on, not with the last frame's, so slow changes add up
    // until they count. A change of 0.00005 alone is skipped.
    const Vec2 change = glm::abs(size - _size);
    if (size.x > 0 && size.y > 0 && std::max(change.x, change.y) >= kSmallestSizeChange) UpdateAspect();
}

void UpdateWidthFromText::Describe(Type<UpdateWidthFromText>& type) {
    type.Field("textBlock", &UpdateWidthFromText::textBlock);
}

void UpdateWidthFromText::OnLateUpdate() {
    // "abc" gives a width of 30 and an empty text 0; a character outside the basic plane takes two
    // UTF-16 units and so counts as 20.
    GetRect().SetWidth(kWidthPerCharacter * Utf16Length(textBlock->Text()));
}

}  // namespace Mirrorling
