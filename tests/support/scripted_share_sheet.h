#pragma once

#include <string>
#include <vector>

#include "core/app_run.h"
#include "core/files.h"
#include "platform/share/share_sheet.h"

namespace Mirrorling {

/// A share sheet that takes a copy of everything and closes in the next frame.
class ScriptedShareSheet final : public ShareSheet {
public:
    struct Shared {
        SharePayload payload;
        std::vector<Bytes> contents;  // of the payload's files, in order
    };

    /// Takes the place of the running app's sheet.
    static ScriptedShareSheet& Install() {
        return static_cast<ScriptedShareSheet&>(Provide<ShareSheet>(std::make_unique<ScriptedShareSheet>()));
    }

    Task<bool> Share(SharePayload payload) override {
        std::vector<Bytes> contents;
        for (const std::string& file : payload.files) contents.push_back(ReadBytes(file));
        shared.push_back({std::move(payload), std::move(contents)});
        co_await NextFrame();
        co_return true;
    }

    std::vector<Shared> shared;
};

}  // namespace Mirrorling
