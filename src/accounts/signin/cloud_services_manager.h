#pragma once

#include "core/task.h"

/// The shared start of the identity, push, link and analytics services.
namespace CloudServices::CloudServicesManager {

/// To be awaited before any of them is used. It checks once that what they stand on is there; after a failed check,
/// which is logged, the next call checks again.
Mirrorling::Task<> Init();

}  // namespace CloudServices::CloudServicesManager
