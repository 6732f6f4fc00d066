#pragma once

#include <string>
#include <vector>

#include "engine/ui/sprite.h"
#include "engine/ui/text_anchor.h"
#include "framework/events/root_data_asset.h"

namespace Mirrorling {

/// What a bottom-sheet popup shows. An empty title or body is hidden.
class BottomPopupSettings final : public NestedDataAsset {
public:
    enum class Layout { Horizontal, Vertical };

    /// A colour left at all zeros keeps that of the button's template.
    struct ButtonData {
        static void Describe(Type<ButtonData>& type);

        std::string id;  ///< What the popup reports when the button is pressed.
        Color fill;
        Color corner;
        std::string text;
        Color textColor;
        Sprite icon;
        Color iconColor;
    };

    static void Describe(Type<BottomPopupSettings>& type);

    std::string title;
    std::string body;
    TextAnchor bodyAlignment = TextAnchor::UpperCenter;
    Layout buttonsLayout = Layout::Horizontal;
    TextAnchor alignButtonsContent = TextAnchor::MiddleCenter;
    std::vector<ButtonData> buttons;
};

/// The popups of one screen or feature.
class BottomPopupSettingsRegistry final : public RootDataAsset {};

}  // namespace Mirrorling
