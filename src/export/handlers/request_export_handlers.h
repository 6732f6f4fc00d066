#pragma once

#include "export/handlers/game_export_handler.h"

namespace Mirrorling {

/// An export that is made outside the app: the handler only files the request, and remembers that it has.
class RequestExportHandler : public GameExportHandler {
public:
    std::string ProductId() const final { return _game.productId; }

protected:
    struct Game {
        const char* productId;
        const char* tag;
        const char* logName;
    };

    explicit RequestExportHandler(Game game) : _game(game) {}

private:
    void CheckAvatar() final { AnswerAvatarCheck(AlsoRefused::Embedded); }
    Task<> CreateExport(std::string avatarId) final;

    Game _game;
};

class GtaExportHandler final : public RequestExportHandler {
public:
    GtaExportHandler() : RequestExportHandler({.productId = "gtav_export", .tag = "GTAV", .logName = "Gta"}) {}

private:
    Task<> RestartExport(std::string avatarId) override;
};

class VrChatExportHandler final : public RequestExportHandler {
public:
    VrChatExportHandler()
        : RequestExportHandler({.productId = "vrchat_export", .tag = "VRChat", .logName = "VrChat"}) {}
};

}  // namespace Mirrorling
