#pragma once

#include "core/task.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_list.h"
#include "experiences/catalog/backgrounds_settings.h"
#include "framework/events/channels.h"

namespace Vorn::Experiences {

/// One experience in the carousel: a preview that grows towards the centre, over an underlined title.
class BackgroundCellView final : public ScrollCell {
public:
    static void Describe(Type<BackgroundCellView>& type);

    /// Takes effect two frames later, when a new cell has its own material.
    void SetData(Ref<BackgroundsSettings> experience);
    void ClearImage();
    void RefreshCellView() override;

private:
    void OnCreate() override { cellImage->MakeMaterialUnique(); }
    void OnStart() override;
    Routine<> Fill(Ref<BackgroundsSettings> experience);

    Ref<Image> cellImage;
    Ref<Label> cellTitle;
    Ref<Transform> cellLine;
    Ref<PressScrollButtonEvent> pressed;

    Task<> _filling;
};

}  // namespace Vorn::Experiences
