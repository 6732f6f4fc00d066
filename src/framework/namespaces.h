#pragma once

#include "core/namespaces.h"

namespace Tessaro {
namespace Logic {}
namespace Patterns::DataAssets::Events {}
namespace Patterns::TesTasks {}
namespace Screenplay {}
namespace Web {}
}  // namespace Tessaro

/// Everything above the framework sees its names unqualified.
namespace Mirrorling {
using namespace Tessaro::Logic;
using namespace Tessaro::Patterns::DataAssets;
using namespace Tessaro::Patterns::DataAssets::Events;
using namespace Tessaro::Screenplay;
using namespace Tessaro::Web;
using namespace ::DataAssets;
namespace TesTasks = Tessaro::Patterns::TesTasks;
}  // namespace Mirrorling
