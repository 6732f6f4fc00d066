/*
 * Fills a cell from one target's settings and sets its button texts from the first status caption
 * that follows. SetCaption relies on _settings, which SetData sets before it subscribes.
 */
#include "export/menu/game_cell_view.h"

namespace Vorn::GamesExport {

MIRRORLING_REGISTER(GameCellView);

void GameCellView::Describe(Type<GameCellView>& type) {
    using Self = GameCellView;
    type.Extends<ScrollCell>();
    type.Field("title", &Self::title).Field("body", &Self::body).Field("exportedText", &Self::exportedText);
    type.Field("buttonText", &Self::buttonText).Field("buttonText2", &Self::buttonText2);
    type.Field("cellImage", &Self::cellImage);
}

void GameCellView::OnStart() {
    // With a material of its own, a change to this image doesn't show on others that share the
    // material.
    if (cellImage->GetMaterial()) cellImage->MakeMaterialUnique();
}

void GameCellView::SetData(Ref<GameSettings> settings) {
    // A cell can be given another target, and captions of the former one must no longer reach it.
    if (_settings) _settings->OnStatusCaption.RemoveAll(this);
    _settings = settings;
    for (Label* label : title) label->SetText(settings->title);
    for (Label* label : body) label->SetText(settings->body);
    if (exportedText) exportedText->SetText(settings->exportedText);
    cellImage->SetSprite(settings->icon);
    settings->OnStatusCaption.Add(this, &GameCellView::SetCaption);
}

void GameCellView::SetCaption(const std::string& status) {
    // One caption is taken for each SetData: even a status that leaves the texts alone ends the
    // subscription.
    _settings->OnStatusCaption.RemoveAll(this);
    if (status != ExportStatus::Free && status != ExportStatus::Request) return;
    const std::string caption = status == ExportStatus::Free ? "Download" : "Export";
    buttonText->SetText(caption);
    buttonText2->SetText(caption);
}

}  // namespace Vorn::GamesExport
