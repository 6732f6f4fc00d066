#pragma once

#include "world.h"

namespace Sandbox {

/// What the body of an init request says about the new scan.
struct ScanInit {
    std::string vendorName;
    std::string configName;
    std::string callbackUrl;

    void ApplyTo(Scan& scan) const;
};

ScanInit ReadScanInit(const Request& request);

/// A new scan whose result will be the sample person whose `turn` it is.
Scan& AddScan(World& world, size_t turn);

Json ScanRecord(const Scan& scan);

/// What is wrong with the scan's uploaded recording, or the empty text.
std::string FaultOfUpload(const World& world, const Scan& scan);

}  // namespace Sandbox
