#pragma once

#include "core/files.h"
#include "core/object.h"

namespace Vorn::VTO {

/// The bytes of a ".dat" file of the content.
class DataBlob final : public DataAsset {
public:
    explicit DataBlob(Bytes content) : bytes(std::move(content)) {}

    const Bytes bytes;
};

}  // namespace Vorn::VTO
