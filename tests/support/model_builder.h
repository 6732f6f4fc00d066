#pragma once

#include <nlohmann/json.hpp>

#include "core/files.h"

namespace Mirrorling {

/// Builds a small glTF model for a test to alter. It starts as "Scene" > "Armature" > ["Body", "Bone"], where "Body" is
/// the triangle (0,0,0), (1,0,0), (0,1,0), skinned to "Bone" at (2,0,0), with a material and a 2 x 2 texture whose
/// top row is red and whose bottom row is blue.
class ModelBuilder {
public:
    ModelBuilder();

    /// These return the index of what they add.
    int AddView(std::span<const std::byte> bytes);
    int AddFloats(const char* type, int count, const std::vector<float>& values);
    int AddShorts(const char* type, int count, const std::vector<std::uint16_t>& values);

    nlohmann::json& Primitive() { return json["meshes"][0]["primitives"][0]; }
    Bytes Glb() const;

    nlohmann::json json;
    Bytes buffer;

private:
    int AddAccessor(const char* type, int count, int componentType, std::span<const std::byte> bytes);
};

/// A .glb file of that JSON text and that buffer.
Bytes PackGlb(std::string text, std::span<const std::uint8_t> buffer);

}  // namespace Mirrorling
