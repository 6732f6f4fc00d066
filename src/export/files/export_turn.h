#pragma once

#include <memory>

#include "core/app_run.h"
#include "core/namespaces.h"
#include "core/task.h"

namespace Vorn::GamesExport {

/// All exports write to the same few paths. Whoever holds the turn may use them, until it is destroyed.
class ExportTurn {
public:
    /// Waits until nobody else holds it.
    static Task<ExportTurn> Take() {
        while (!AppState<Holder>().mark.expired()) co_await NextFrame();
        ExportTurn turn;
        AppState<Holder>().mark = turn._mark;
        co_return turn;
    }

    ExportTurn(ExportTurn&&) = default;

private:
    struct Holder {
        std::weak_ptr<Holder> mark;
    };

    ExportTurn() = default;

    std::shared_ptr<Holder> _mark = std::make_shared<Holder>();
};

}  // namespace Vorn::GamesExport
