#pragma once

#include <string>

#include "core/callback_list.h"
#include "core/task.h"
#include "framework/events/root_data_asset.h"

namespace Tessaro::Screenplay {

/// One member of a screenplay, known there by its asset's name.
class ISceneActionGroup : public NestedDataAsset {
public:
    /// Completes when the group's load and its actions are done.
    virtual Task<> Execute() = 0;
    /// Goes on by itself.
    virtual void Replace(std::string newSceneId) = 0;
    virtual void Cancel() = 0;

    /// From 0 to 1. A load reports to the handlers that were there when it began.
    CallbackList<float> OnLoadingProgress;
};

}  // namespace Tessaro::Screenplay
