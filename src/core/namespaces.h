#pragma once

/// `Mirrorling` holds the runtime and whatever belongs to no library. The libraries see it unqualified.
namespace Mirrorling {}

namespace Tessaro {
using namespace Mirrorling;
}
namespace Vorn {
using namespace Mirrorling;
}
namespace DataAssets {
using namespace Mirrorling;
}
