#pragma once

#include <span>

#include "backend/avatars/model_format.h"
#include "backend/avatars/model_urls.h"
#include "backend/avatars/user_avatar_api.h"
#include "core/namespaces.h"
#include "framework/assets/bottom_popup_settings.h"
#include "ui/popups/bottom_popup.h"

namespace Vorn::GamesExport {

/// A format, and the kind of file in which the backend keeps it.
struct ModelFile {
    AvatarsSDK::ModelFormat format;
    std::string_view extension;
};

/// One button of a popup that offers formats.
struct FormatChoice {
    /// Nothing, after logging an error, for a button that offers none.
    static std::optional<ModelFile> Find(std::span<const FormatChoice> choices, std::string_view buttonId);

    std::string_view buttonId;
    ModelFile file;
};

/// The popup in which an export says how it is going. It says nothing once its screen has closed.
struct ExportNotice {
    static constexpr const char* kPreparing = "Your model is being prepared...";

    void Show(std::string body) const;

    Ref<BottomPopup> popup;
    Ref<BottomPopupSettings> settings;
};

/// The road from a model's URL to a file that can be shared. The export handlers and the avatar menu both take it, so
/// hold the `ExportTurn` for as long as the file is needed.
class ModelDownload {
public:
    static std::string Folder();
    static std::string ZipPath();

    ModelDownload(ExportNotice notice, std::string avatarId)
        : _notice(std::move(notice)), _avatarId(std::move(avatarId)) {}

    /// Gives the file to share: a download that is a zip already as it is, anything else packed into `ZipPath()`. Or
    /// nothing, once the user has been told why.
    Task<std::optional<std::string>> Run(Task<AvatarsSDK::IUserAvatarApi::ModelLookup> lookup, ModelFile file) const;

private:
    Task<std::optional<Bytes>> Fetch(Task<AvatarsSDK::IUserAvatarApi::ModelLookup> lookup) const;

    ExportNotice _notice;
    std::string _avatarId;
};

}  // namespace Vorn::GamesExport
