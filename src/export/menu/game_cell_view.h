/*
 * A scroll cell that holds on to the settings it was filled from, so that a component beside it
 * can find its target.
 */
#pragma once

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_list.h"
#include "export/game_settings.h"

namespace Vorn::GamesExport {

/// The texts and the icon of one target in the carousel.
class GameCellView final : public ScrollCell {
public:
    static void Describe(Type<GameCellView>& type);

    // Null until SetData has been called, so callers have to check.
    GameSettings* Settings() const { return _settings; }
    void SetData(Ref<GameSettings> settings);
    // Removes only the sprite; the settings and texts stay until the next SetData.
    void ClearImage() { cellImage->SetSprite({}); }

private:
    void OnStart() override;
    void SetCaption(const std::string& status);

    std::vector<Ref<Label>> title, body;
    Ref<Label> exportedText;  // optional
    Ref<Label> buttonText, buttonText2;
    Ref<Image> cellImage;

    Ref<GameSettings> _settings;
};

}  // namespace Vorn::GamesExport
