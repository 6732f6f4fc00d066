#pragma once

#include "core/ordered_map.h"
#include "support/shell.h"
#include "support/temp_folder.h"

namespace Mirrorling {

/// Downloadable content for one test, packed by the build's own packer into one catalog.
class PackedContent {
public:
    static constexpr const char* kCatalog = "/catalog.json";

    /// The names are "PACKAGE/FILE". The catalog lies at `catalogPath` below the server's root.
    explicit PackedContent(const OrderedMap<std::string, std::string>& files,
                           const std::string& catalogPath = "catalog.json") {
        WriteFile(_folder / "source/test/catalog.json", R"({"path": ")" + catalogPath + R"("})");
        for (const auto& [name, text] : files) WriteFile(_folder / "source/test/" + name, text);
        const std::string complaint =
            OutputOf("'" + InstallFolder() + "/bin/pack_content' '" + Folder() + "' '" + _folder / "source" + "' 2>&1");
        if (!complaint.empty()) throw std::runtime_error(complaint);
    }

    /// The content server's root.
    std::string Folder() const { return _folder / "served"; }

private:
    TempFolder _folder;
};

}  // namespace Mirrorling
