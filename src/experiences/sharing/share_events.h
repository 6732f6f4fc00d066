#pragma once

#include "core/callback_list.h"
#include "core/object.h"

namespace Vorn::Recorder {

/// The hub that connects whatever wants something shared with the share dialogue.
class ShareEvents final : public DataAsset {
public:
    static void Describe(Type<ShareEvents>& type);

    void ShareTextInvoke(std::string text) { ShareText(text); }
    void ShareMediaInvoke() { ShareMedia(); }
    void ShareAllInvoke() { ShareAll(); }

    CallbackList<std::string> ShareText;
    /// The text that goes with the media from now on.
    CallbackList<std::string> ChangeShareText;
    /// Asks for the selected avatar's link to be shared.
    CallbackList<> ShareDeeplink;
    CallbackList<> ShareMedia;
    CallbackList<> ShareAll;
    /// The share sheet has opened, and has closed.
    CallbackList<> OnSharing;
    CallbackList<std::string> OnSharingDone;
};

}  // namespace Vorn::Recorder
