#pragma once

#include "engine/scene/engine_event.h"
#include "engine/scene/object_template.h"
#include "engine/ui/label.h"
#include "platform/share/share_sheet.h"
#include "ui/animation/tes_animator.h"

namespace Mirrorling {

/// One showing of the `WindowShareSheet`.
class ShareSheetView final : public SceneComponent {
public:
    static void Describe(Type<ShareSheetView>& type);

    /// Slides in, and ends once it has slid out and the files that the user saved are written. Answers whether
    /// anything was copied or saved.
    Task<bool> Offer(SharePayload payload, std::string saveFolder);
    void Close() { _closing.Resolve(); }

private:
    void AddFileRow(const std::string& path);
    void CopyText();
    void Save();
    Routine<> SaveFiles();

    Ref<TesAnimator> animator;
    Ref<Transform> fileList;
    Ref<ObjectTemplate> fileRow;  // with the children "Icon", "Name" and "Details"
    Ref<Label> text;
    std::vector<Ref<SceneObject>> shownWithFiles, shownWithText;
    EngineEvent<> onCopied;
    EngineEvent<std::string> onSaved;  // with a line that says where
    EngineEvent<> onSaveFailed;

    SharePayload _payload;
    std::string _saveFolder;
    Completion<> _closing;
    Task<> _saving;
    bool _copied = false;
    std::size_t _savedFiles = 0;
};

}  // namespace Mirrorling
