#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/gltf/gltf_document.h"

namespace Mirrorling {

/// Reads an untrusted .glb or .gltf file in two steps, between which the caller fetches the files that it names.
/// Both steps throw with the reason when the model is unsound. It touches no shared state, so any thread may use it.
class GltfFile {
public:
    struct Dependency {
        std::string uri;                  ///< As written in the model.
        bool isPicture = false;           ///< PNG or JPEG.
        std::vector<std::uint8_t> bytes;  ///< For the caller to fill.
    };

    explicit GltfFile(std::vector<std::uint8_t> bytes);
    ~GltfFile();

    std::vector<Dependency>& Dependencies();
    /// `transcoder` is the program that unpacks KTX2 textures.
    GltfDocument Read(const std::filesystem::path& transcoder) const;

private:
    struct Contents;
    std::unique_ptr<Contents> _contents;
};

}  // namespace Mirrorling
