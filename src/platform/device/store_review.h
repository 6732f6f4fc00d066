#pragma once

#include <optional>
#include <string>

#include "core/task.h"

namespace Mirrorling {

/// The store's in-app review prompt. It never tells whether its dialog was shown.
class StoreReview {
public:
    virtual ~StoreReview() = default;

    /// A ticket, or nothing on an error.
    virtual Task<std::optional<std::string>> RequestFlow() = 0;
    /// False on an error.
    virtual Task<bool> LaunchFlow(std::string ticket) = 0;
};

class AbsentStoreReview final : public StoreReview {
public:
    Task<std::optional<std::string>> RequestFlow() override { co_return std::nullopt; }
    Task<bool> LaunchFlow(std::string) override { co_return false; }
};

}  // namespace Mirrorling
