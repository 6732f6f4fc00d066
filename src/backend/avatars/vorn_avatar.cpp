#include "backend/avatars/vorn_avatar.h"

#include <algorithm>

namespace Vorn::AvatarsSDK {

std::string VornAvatar::Format(ModelFormat format) {
    return std::string(Formats.at(static_cast<std::size_t>(format)));
}

std::optional<ModelFormat> VornAvatar::Format(std::string_view wireName) {
    const auto found = std::ranges::find(Formats, wireName);
    if (found == Formats.end()) return std::nullopt;
    return static_cast<ModelFormat>(found - Formats.begin());
}

bool VornAvatar::IsShared() const {
    return Scan->status == ScanStatus::LinkOk || Scan->status == ScanStatus::LinkDone;
}

}  // namespace Vorn::AvatarsSDK
