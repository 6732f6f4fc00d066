/*
 * Makes glTF models in memory from two pieces of shared state, `json` and `buffer`, which have to
 * agree with each other. The constructor parses a fixed JSON skeleton and then adds the parts that
 * need bytes. All those bytes pass through `AddView`, and numeric arrays get an accessor on top of
 * their view. `Glb` serializes both pieces as they stand when it is called, so alterations have to
 * come before it.
 */
#include "support/model_builder.h"

#include "platform/image/bitmap.h"

namespace Mirrorling {
namespace {

// Writes the low 32 bits of each word with the lowest byte first, as GLB demands: 28 becomes 1C 00
// 00 00.
void AppendWords(Bytes& file, std::initializer_list<std::size_t> words) {
    for (std::size_t word : words) {
        for (int shift = 0; shift < 32; shift += 8) file.push_back(word >> shift);
    }
}

}  // namespace

ModelBuilder::ModelBuilder()
    : json(nlohmann::json::parse(R"({
        "asset": {"version": "2.0"},
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": "Armature", "children": [1, 2]}, {"name": "Body", "mesh": 0, "skin": 0},
                  {"name": "Bone", "translation": [2, 0, 0]}],
        "skins": [{"joints": [2]}],
        "meshes": [{"primitives": [{"material": 0}]}],
        "materials": [{"name": "Skin", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0}, "metallicFactor": 0}}],
        "textures": [{"source": 0}]})")) {
    Primitive()["attributes"]["POSITION"] = AddFloats("VEC3", 3, {0, 0, 0, 1, 0, 0, 0, 1, 0});
    Primitive()["attributes"]["TEXCOORD_0"] = AddFloats("VEC2", 3, {0, 1, 1, 1, 0, 0});
    // Twelve zeros: every vertex names entry 0 of the skin's "joints", which is node 2, "Bone".
    Primitive()["attributes"]["JOINTS_0"] = AddShorts("VEC4", 3, std::vector<std::uint16_t>(12));
    Primitive()["attributes"]["WEIGHTS_0"] = AddFloats("VEC4", 3, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});
    Primitive()["indices"] = AddShorts("SCALAR", 3, {0, 1, 2});
    // glTF stores matrices by column, so -2, 0, 0 is the translation. It cancels the bone's own
    // (2, 0, 0), and the triangle stays in place at rest.
    json["skins"][0]["inverseBindMatrices"] = AddFloats("MAT4", 1, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -2, 0, 0, 1});

    Bitmap picture(2, 2, {0, 0, 1, 1});
    for (int x : {0, 1}) picture.SetPixel(x, 1, {1, 0, 0, 1});
    const Bytes png = EncodePng(picture);
    json["images"][0]["bufferView"] = AddView(std::as_bytes(std::span(png)));
}

int ModelBuilder::AddView(std::span<const std::byte> bytes) {
    json["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", buffer.size()}, {"byteLength", bytes.size()}});
    for (std::byte byte : bytes) buffer.push_back(static_cast<std::uint8_t>(byte));
    // The view keeps its true length and only the buffer is padded, so that the next view starts
    // at a multiple of 4. The three indices take 6 bytes and the buffer grows by 8.
    buffer.resize((buffer.size() + 3) / 4 * 4);
    json["buffers"][0]["byteLength"] = buffer.size();
    return json["bufferViews"].size() - 1;
}

// `count` is in elements, not floats: 3 of "VEC3" need 9 values.
int ModelBuilder::AddFloats(const char* type, int count, const std::vector<float>& values) {
    return AddAccessor(type, count, 5126, std::as_bytes(std::span(values)));
}

int ModelBuilder::AddShorts(const char* type, int count, const std::vector<std::uint16_t>& values) {
    return AddAccessor(type, count, 5123, std::as_bytes(std::span(values)));
}

int ModelBuilder::AddAccessor(const char* type, int count, int componentType, std::span<const std::byte> bytes) {
    const int view = AddView(bytes);
    json["accessors"].push_back(
        {{"type", type}, {"count", count}, {"componentType", componentType}, {"bufferView", view}});
    return json["accessors"].size() - 1;
}

Bytes ModelBuilder::Glb() const {
    return PackGlb(json.dump(), buffer);
}

Bytes PackGlb(std::string text, std::span<const std::uint8_t> buffer) {
    // Chunks must be multiples of 4 long, and JSON ignores trailing spaces. `buffer` isn't padded
    // here.
    text.resize((text.size() + 3) / 4 * 4, ' ');
    Bytes file;
    // 28 is the file header of 12 bytes plus two chunk headers of 8.
    AppendWords(file, {0x46546C67, 2, 28 + text.size() + buffer.size(), text.size(), 0x4E4F534A});
    file.insert(file.end(), text.begin(), text.end());
    AppendWords(file, {buffer.size(), 0x004E4942});
    file.insert(file.end(), buffer.begin(), buffer.end());
    return file;
}

}  // namespace Mirrorling
