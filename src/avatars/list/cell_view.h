#pragma once

#include "avatars/list/avatar_cell_data.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_list.h"
#include "framework/events/channels.h"

namespace Mirrorling {

/// One cell of the avatar list. It draws through the properties of its own copy of the image's material.
class CellView final : public ScrollCell {
public:
    static void Describe(Type<CellView>& type);

    /// Takes the look of the entry's state, and follows its upload or processing from then on.
    void SetData(std::shared_ptr<AvatarCellData> entry);
    void ClearImage();
    /// Keeps a preview that is still on its way from being drawn here.
    void WillRecycle() { _loadImageRoutine.Cancel(); }
    void RefreshCellView() override;

private:
    void OnCreate() override;

    Material& Look() const { return *cellImage->GetMaterial(); }
    void SetBackground(Color color, float offsetMax);
    Routine<> LoadImage(std::shared_ptr<AvatarCellData> entry);

    void FollowUpload();
    void UpdateUploadProgress(float progress);
    void UnSubscribeFromUploadProgress();

    void FollowProcessing();
    void UpdateProcessingProgress(const std::string& payload);
    void FinishProcessingProgress(const std::string& avatarId);
    void UnSubscribeFromProcessingProgress(const std::string& avatarId);

    Ref<Image> cellImage, badgeImage;
    Sprite linkedBadge;
    Ref<Texture> failImage;
    Color failColor, readyColor;
    Ref<Label> progressText;
    Ref<PressScrollButtonEvent> pressed;
    Ref<StringTwoStateEvent> uploadAvatarEvent, processEvent;
    Ref<FloatObjectEvent> uploadProgressEvent;
    Ref<StringObjectEvent> processingProgressEvent, processingFailsEvent;

    std::string _avatarId;
    Routine<> _loadImageRoutine;
};

}  // namespace Mirrorling
