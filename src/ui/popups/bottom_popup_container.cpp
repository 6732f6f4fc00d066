/*
 * Fills the sheet with texts and buttons and empties it again. SetData shows one of two rows and
 * builds its buttons from a template; each button passes its id to the click handler. Old buttons
 * are removed before new ones are made, so the container can be filled repeatedly.
 */
#include "ui/popups/bottom_popup_container.h"

#include "engine/scene/object_template.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/linear_layout.h"

namespace Mirrorling {
namespace {

// A default-constructed colour means "not set" and keeps the colour that the graphic already has.
void Recolor(Graphic& graphic, Color color) {
    if (color != Color()) graphic.SetColor(color);
}

}  // namespace

MIRRORLING_REGISTER(BottomPopupButton);
MIRRORLING_REGISTER(BottomPopupContainer);

void BottomPopupButton::Describe(Type<BottomPopupButton>& type) {
    type.Field("corner", &BottomPopupButton::corner).Field("layout", &BottomPopupButton::layout);
    type.Field("icon", &BottomPopupButton::icon).Field("text", &BottomPopupButton::text);
}

void BottomPopupButton::SetData(const BottomPopupSettings::ButtonData& data, TextAnchor alignment) {
    Recolor(*GetComponent<Image>(), data.fill);
    Recolor(*corner, data.corner);
    text->SetText(data.text);
    Recolor(*text, data.textColor);
    // Without an icon the whole object is switched off, rather than left with an empty sprite.
    icon->GetObject().SetActive(static_cast<bool>(data.icon));
    icon->SetSprite(data.icon);
    Recolor(*icon, data.iconColor);
    layout->GetComponent<LinearLayout>()->SetChildAlignment(alignment);
}

void BottomPopupContainer::Describe(Type<BottomPopupContainer>& type) {
    using Self = BottomPopupContainer;
    type.Field("titleText", &Self::titleText).Field("bodyText", &Self::bodyText);
    type.Field("verticalButtons", &Self::verticalButtons).Field("horizontalButtons", &Self::horizontalButtons);
    type.Field("horButtonTemplate", &Self::horButtonTemplate).Field("verButtonTemplate", &Self::verButtonTemplate);
}

void BottomPopupContainer::SetData(const BottomPopupSettings& settings, const ClickHandler& onClick) {
    SetText(settings.title, settings.body, settings.bodyAlignment);
    const bool vertical = settings.buttonsLayout == BottomPopupSettings::Layout::Vertical;
    verticalButtons->SetActive(vertical);
    horizontalButtons->SetActive(!vertical);
    SetButtons(*(vertical ? verticalButtons : horizontalButtons), &settings, onClick);
}

// An empty text switches its object off. The alignment is then left alone, which is why Clear can
// pass a default one.
void BottomPopupContainer::SetText(const std::string& title, const std::string& body, TextAnchor bodyAlignment) {
    titleText->GetObject().SetActive(!title.empty());
    titleText->SetText(title);
    bodyText->GetObject().SetActive(!body.empty());
    bodyText->SetText(body);
    if (!body.empty()) bodyText->SetAlignment(bodyAlignment);
}

// Null settings only empty the row.
void BottomPopupContainer::SetButtons(SceneObject& row, const BottomPopupSettings* settings,
                                      const ClickHandler& onClick) {
    for (Transform* child : row.GetTransform().Children()) {
        // Unhooked first, so that the old button can't reach its handler even if its object
        // outlives this call.
        if (Button* button = child->GetComponent<Button>()) button->onClick.Clear();
        Destroy(&child->GetObject());
    }
    if (!settings) return;

    // A lone button takes the vertical template even in a horizontal layout, where SetData still
    // puts it in the horizontal row. Two buttons in that layout take the horizontal template.
    const bool stacked =
        settings->buttons.size() == 1 || settings->buttonsLayout == BottomPopupSettings::Layout::Vertical;
    const SceneObject& buttonTemplate = (stacked ? verButtonTemplate : horButtonTemplate)->GetObject();
    for (const BottomPopupSettings::ButtonData& data : settings->buttons) {
        const Ref<SceneObject> made = Instantiate(buttonTemplate, &row.GetTransform());
        made->GetComponent<BottomPopupButton>()->SetData(data, settings->alignButtonsContent);
        Button* button = made->GetComponent<Button>();
        // The handler and the id are copied into the closure, so a click doesn't depend on the
        // settings still being there.
        if (button && onClick) button->onClick.Add(this, [onClick, id = data.id] { onClick(id); });
    }
}

// Both rows are emptied, since the last content may have used either.
void BottomPopupContainer::Clear() {
    SetText("", "", {});
    SetButtons(*verticalButtons, nullptr, {});
    SetButtons(*horizontalButtons, nullptr, {});
}

}  // namespace Mirrorling
