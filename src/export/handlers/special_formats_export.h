#pragma once

#include "export/handlers/game_export_handler.h"

namespace Vorn::GamesExport {

/// A format that the backend computes on request. The computation's id is stored, so that its progress can be followed
/// whenever the menu is open, in this run or a later one.
class SpecialFormatsExport final : public GameExportHandler {
public:
    static constexpr double kPollSeconds = 15;

    static void Describe(Type<SpecialFormatsExport>& type);

    std::string ProductId() const override { return productId; }
    /// Lets another loop poll for this avatar.
    void Cancel(const std::string& avatarId);

private:
    enum class Progress { Processing, Success, Failure };

    void OnStart() override;
    Routine<> CheckExportStatus() override;
    Task<> CreateExport(std::string avatarId) override;
    Task<> RestartExport(std::string avatarId) override;

    Task<> StartComputation(std::string avatarId);
    /// Empty while there is none.
    Task<std::string> GetAssetUrl(std::string avatarId);
    Routine<Progress> GetProcessingMessage(std::string processId, std::string avatarId);
    Routine<std::string> StatusAfter(Progress progress, std::string avatarId);
    /// Gives the status of a computation that was started earlier, and goes on polling it unless it has succeeded.
    Routine<std::string> Follow(std::string processId, std::string avatarId);
    Routine<> CheckForProcessingInLoop(std::string processId, std::string avatarId);
    void CheckForCancel(const std::string& menuId);
    /// Says nothing when the cell has gone on to another avatar.
    void AnswerFor(const std::string& avatarId, std::string status);

    bool AssetIsRequested(const std::string& avatarId) const { return RequestedAvatars().Contains(avatarId); }
    void AddAvatarIdToRequested(const std::string& avatarId) const { RequestedAvatars().Append(avatarId); }
    /// Entries of the form "AVATAR_PROCESS".
    StoredList Processes() const { return StoredList(productId + "_ProcessIds"); }
    void AddProcessIdToComputing(const std::string& avatarId, const std::string& processId) const;
    /// Empty when there is none.
    std::string GetProcessId(const std::string& avatarId) const;
    void ClearRequest(const std::string& avatarId) const;

    std::string productId;
    ModelFormat format = ModelFormat::Dae;
    std::vector<Ref<StringTwoStateEvent>> otherCheckStatusEvents;
    Ref<StringTwoStateEvent> menuEvent;

    Cancellation _cancel;
};

}  // namespace Vorn::GamesExport
