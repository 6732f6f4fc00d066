/*
 * Writes a model as a USDZ package: a text stage with one mesh and material per part, followed by
 * the encoded textures, all in an uncompressed ZIP archive. ToUsdz collects the entries and ToZip
 * lays them out. The archive is built in memory from little-endian fields, and its offsets are
 * taken from the length of the bytes written so far, so the order of the appends matters.
 */
#include "export_formats.h"

#include <fmt/ranges.h>

namespace People {
namespace {

uint32_t Crc32(const Bytes& bytes) {
    // The table is built once, on the first call, and holds the effect of eight single-bit steps
    // for each byte value.
    static const auto table = [] {
        std::array<uint32_t, 256> values{};
        for (uint32_t index = 0; index < values.size(); ++index) {
            uint32_t value = index;
            for (int bit = 0; bit < 8; ++bit) value = value >> 1 ^ (value & 1 ? 0xEDB88320 : 0);
            values[index] = value;
        }
        return values;
    }();
    // The register starts with all bits set and is inverted at the end, as ZIP expects. Empty
    // content therefore gives 0.
    uint32_t crc = ~0u;
    // Reading through uint8_t keeps bytes above 127 from becoming negative.
    for (const uint8_t byte : bytes) crc = crc >> 8 ^ table[(crc ^ byte) & 255];
    return ~crc;
}

// Low byte first: 0x1986 becomes 86 19. Higher bits are dropped without notice, so callers must
// pass values that fit.
Bytes U16(size_t value) {
    return {char(value), char(value >> 8)};
}

Bytes U32(size_t value) {
    return U16(value) + U16(value >> 16);
}

std::string Tuples(const Points& points) {
    std::string text;
    for (const auto& point : points) text += fmt::format("({:.4f},{:.4f},{:.4f}),", point.x, point.y, point.z);
    // Removes the last comma, so there must be at least one point.
    text.pop_back();
    return text;
}

std::string UsdMesh(const Part& part, const std::string& textureFile) {
    const VertexLayout layout = part.Layout();
    std::vector<std::string> uvs;
    // USD counts v from the bottom of the image, so 0.25 becomes 0.75.
    for (const auto& uv : layout.uvs) uvs.push_back(fmt::format("({:.4f},{:.4f})", uv.x, 1 - uv.y));
    // The part's name becomes a step of a USD path, so it must be a valid identifier and differ
    // from the other parts' names.
    const std::string material = "/Avatar/" + part.name + "/Material";
    const std::string cutOut = fmt::format(
        "float inputs:opacity.connect = <{}/Texture.outputs:a>\n                "
        "float inputs:opacityThreshold = {}",
        material, part.material.alphaCutoff);

    // Doubled braces come out as single ones. The layout supplies one point, normal and texture
    // coordinate per vertex, so all three lists match the indices. Each triangle adds a 3 to the
    // counts: six indices give "3,3".
    return fmt::format(
        R"(    def Mesh "{name}" (prepend apiSchemas = ["MaterialBindingAPI"]) {{
        uniform token subdivisionScheme = "none"
        int[] faceVertexCounts = [{counts}]
        int[] faceVertexIndices = [{indices}]
        point3f[] points = [{points}]
        normal3f[] normals = [{normals}] (interpolation = "vertex")
        texCoord2f[] primvars:st = [{uvs}] (interpolation = "vertex")
        rel material:binding = <{material}>
        def Material "Material" {{
            token outputs:surface.connect = <{material}/Surface.outputs:surface>
            def Shader "Surface" {{
                uniform token info:id = "UsdPreviewSurface"
                color3f inputs:diffuseColor.connect = <{material}/Texture.outputs:rgb>
                float inputs:roughness = {roughness}
                {opacity}
                token outputs:surface
            }}
            def Shader "Coordinates" {{
                uniform token info:id = "UsdPrimvarReader_float2"
                string inputs:varname = "st"
                float2 outputs:result
            }}
            def Shader "Texture" {{
                uniform token info:id = "UsdUVTexture"
                asset inputs:file = @{texture}@
                float2 inputs:st.connect = <{material}/Coordinates.outputs:result>
                float3 outputs:rgb
                float outputs:a
            }}
        }}
    }}
)",
        fmt::arg("name", part.name),
        fmt::arg("counts", fmt::to_string(fmt::join(std::vector(layout.indices.size() / 3, 3), ","))),
        fmt::arg("indices", fmt::to_string(fmt::join(layout.indices, ","))),
        fmt::arg("points", Tuples(layout.Gather(part.surface.points))),
        fmt::arg("normals", Tuples(layout.Gather(part.Normals()))),
        fmt::arg("uvs", fmt::to_string(fmt::join(uvs, ","))), fmt::arg("material", material),
        fmt::arg("roughness", part.material.roughness), fmt::arg("texture", textureFile),
        fmt::arg("opacity", part.material.texture->cutOut ? cutOut : "float inputs:opacity = 1"));
}

}  // namespace

Bytes ToZip(const std::vector<ArchiveEntry>& entries) {
    // USDZ requires the content of each file to start at a multiple of 64 bytes, so that it can be
    // read in place.
    constexpr size_t Alignment = 64;
    constexpr size_t LocalHeaderSize = 30;
    constexpr size_t ExtraHeaderSize = 4;
    constexpr size_t PaddingField = 0x1986;
    constexpr size_t Version = 20;
    // Day 1 plus month 1 shifted by five bits, with year 0 meaning 1980. A fixed date makes equal
    // input give equal bytes.
    constexpr size_t FirstOfJanuary1980 = 0x21;

    Bytes archive;
    Bytes directory;
    for (const auto& [name, content] : entries) {
        // These fields are the same in the local header and the directory record. The third is
        // method 0, stored, which is why the size appears twice with one value.
        const Bytes description = U16(Version) + U16(0) + U16(0) + U16(0) + U16(FirstOfJanuary1980) +
                                  U32(Crc32(content)) + U32(content.size()) + U32(content.size()) + U16(name.size());
        // The record stores where the local header begins, so it has to be written before the
        // archive grows.
        directory += "PK\1\2" + U16(Version) + description + Bytes(12, '\0') + U32(archive.size()) + name;

        const size_t unpadded = archive.size() + LocalHeaderSize + name.size() + ExtraHeaderSize;
        // For "model.usda" as the first entry, 0 + 30 + 10 + 4 = 44, so 20 bytes of padding put
        // the content at 64. The outer remainder turns a padding of 64 into 0.
        const size_t padding = (Alignment - unpadded % Alignment) % Alignment;
        archive += "PK\3\4" + description + U16(ExtraHeaderSize + padding) + name + U16(PaddingField) + U16(padding) +
                   Bytes(padding, '\0') + content;
    }
    // The directory starts where the entries end. Counts have 16 bits and sizes and offsets 32, so
    // the archive must stay below 65,536 entries and 4 GiB.
    return archive + directory + "PK\5\6" + U32(0) + U16(entries.size()) + U16(entries.size()) + U32(directory.size()) +
           U32(archive.size()) + U16(0);
}

Bytes ToUsdz(const Model& model) {
    // The stage must be the first file of a USDZ package, so its place is taken now and its text
    // filled in once the parts are written.
    std::vector<ArchiveEntry> entries = {{"model.usda"}};
    std::string stage =
        "#usda 1.0\n(\n    defaultPrim = \"Avatar\"\n    metersPerUnit = 1\n    upAxis = \"Y\"\n)\n\n"
        "def Xform \"Avatar\" {\n";
    for (const auto& part : model.parts) {
        const Texture& texture = *part.material.texture;
        entries.push_back({fmt::format("textures/{}.{}", part.name, texture.Extension()), texture.encoded});
        stage += UsdMesh(part, entries.back().name);
    }
    entries.front().content = stage + "}\n";
    return ToZip(entries);
}

}  // namespace People
