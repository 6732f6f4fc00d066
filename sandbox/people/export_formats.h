#pragma once

#include "model.h"

namespace People {

struct ArchiveEntry {
    std::string name;
    Bytes content;
};

/// An uncompressed zip archive whose entries are aligned as USDZ requires.
Bytes ToZip(const std::vector<ArchiveEntry>& entries);

/// The textured model in its rest pose.
Bytes ToUsdz(const Model& model);

}  // namespace People
