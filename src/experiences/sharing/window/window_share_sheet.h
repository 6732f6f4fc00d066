#pragma once

#include <string>

#include "core/ref.h"
#include "platform/share/share_sheet.h"

namespace Mirrorling {

class ShareSheetView;

/// The desktop's share sheet. It is drawn with the app's own UI, over everything else, and can copy the text and save
/// the files. Requests that come while it is open wait for their turn.
class WindowShareSheet final : public ShareSheet, public Owner {
public:
    explicit WindowShareSheet(std::string saveFolder);
    ~WindowShareSheet() override;

    Task<bool> Share(SharePayload payload) override;

private:
    void CloseOnBackKey();

    std::string _saveFolder;
    Ref<ShareSheetView> _view;
};

}  // namespace Mirrorling
