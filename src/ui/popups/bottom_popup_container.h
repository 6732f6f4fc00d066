#pragma once

#include <functional>

#include "engine/ui/ui_component.h"
#include "framework/assets/bottom_popup_settings.h"

namespace Mirrorling {

class Image;
class Label;

/// A button of a sheet. A colour that the data leaves at zero stays as the template has it.
class BottomPopupButton final : public SceneComponent {
public:
    static void Describe(Type<BottomPopupButton>& type);

    void SetData(const BottomPopupSettings::ButtonData& data, TextAnchor alignment);

private:
    Ref<Image> corner;
    Ref<SceneObject> layout;
    Ref<Image> icon;
    Ref<Label> text;
};

/// The content area of a sheet: a column that is as high as what it shows.
class BottomPopupContainer final : public UiComponent {
public:
    using ClickHandler = std::function<void(const std::string& id)>;

    static void Describe(Type<BottomPopupContainer>& type);

    void SetData(const BottomPopupSettings& settings, const ClickHandler& onClick);
    /// An empty text hides its label.
    void SetText(const std::string& title, const std::string& body, TextAnchor bodyAlignment);
    /// Replaces the row's children; with null settings it only removes them.
    void SetButtons(SceneObject& row, const BottomPopupSettings* settings, const ClickHandler& onClick);
    void Clear();

    float Height() const { return GetRect().PreferredHeight(GetRect().Width()); }

private:
    Ref<Label> titleText, bodyText;
    Ref<SceneObject> verticalButtons, horizontalButtons;
    Ref<BottomPopupButton> horButtonTemplate, verButtonTemplate;
};

}  // namespace Mirrorling
