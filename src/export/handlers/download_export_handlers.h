#pragma once

#include "export/files/model_download.h"
#include "export/handlers/game_export_handler.h"

namespace Vorn::GamesExport {

/// An export of a file that the backend has for every finished avatar: it is downloaded, zipped unless it is a zip, and
/// shared.
class DownloadExportHandler : public GameExportHandler {
public:
    static void Describe(Type<DownloadExportHandler>& type);

protected:
    Task<> DownloadAndShare(ModelFile file, std::string avatarId);
    /// The share sheet has closed.
    virtual void OnShared() {}

    Ref<BottomPopup> _popup;

private:
    Task<> ShareModel(std::string zip);

    Ref<BottomPopupSettings> _shareSettings;
};

/// A target with one format.
class PackageExportHandler : public DownloadExportHandler {
public:
    std::string ProductId() const final { return _productId; }

protected:
    PackageExportHandler(std::string productId, ModelFile file) : _productId(std::move(productId)), _file(file) {}

private:
    Task<> CreateExport(std::string avatarId) final { return DownloadAndShare(_file, std::move(avatarId)); }

    std::string _productId;
    ModelFile _file;
};

class Cc3ExportHandler final : public PackageExportHandler {
public:
    Cc3ExportHandler() : PackageExportHandler("cc3_export", {ModelFormat::CC3Zip, "zip"}) {}
};

class MetaExportHandler final : public PackageExportHandler {
public:
    MetaExportHandler() : PackageExportHandler("meta_export", {ModelFormat::MetaHumanZip, "zip"}) {}
};

class BlendShapesExportHandler final : public PackageExportHandler {
public:
    BlendShapesExportHandler() : PackageExportHandler("blend_export", {ModelFormat::CC3Fbx, "fbx"}) {}
};

/// The plain model, in a format that the user picks.
class ModelExportHandler final : public DownloadExportHandler {
public:
    static void Describe(Type<ModelExportHandler>& type);

    std::string ProductId() const override { return "model_export"; }

private:
    void CheckAvatar() override { AnswerAvatarCheck(AlsoRefused::None); }
    Routine<> CheckExportStatus() override;
    Task<> CreateExport(std::string avatarId) override;
    void Export(const std::string& buttonId, const std::string& avatarId);
    void OnShared() override { _shareEventDone->OnEvent.RaiseAbsent(); }

    Ref<BottomPopupSettings> _exportSettings, _avatarSettingsEmpty;
    std::string _calcAvatarString, _failedAvatarString;
    Ref<StringObjectEvent> _shareEventDone;
};

}  // namespace Vorn::GamesExport
