/*
 * Extracts a named asset from a packed file and turns a binary face description into JSON.
 * `UnpackAsset` finds the asset's byte range in the loader script and cuts it out.
 * `FaceGeometryJson` walks the description with `WireReader`, opening nested messages with further
 * readers, and gathers vertices and weighted landmarks before it joins them by vertex number.
 * Joining waits until the end, so the two may come in either order. Malformed input that the
 * checks catch ends in an exception.
 */
#include "face_geometry.h"

#include <fmt/format.h>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(file), {}};
}

/// Reads the fields of one message of the protocol buffers' wire format.
class WireReader {
public:
    enum WireType { Varint = 0, Fixed64 = 1, Bytes = 2, Fixed32 = 5 };

    struct Field {
        int number = 0;
        WireType type = Varint;
        std::uint64_t varint = 0;
        std::uint32_t fixed32 = 0;
        std::vector<std::uint8_t> bytes;
    };

    // Only a reference is kept, so the message must outlive the reader and stay unchanged while it
    // is read.
    explicit WireReader(const std::vector<std::uint8_t>& message) : _message(message) {}

    bool Next(Field& field) {
        if (_at == _message.size()) return false;
        const std::uint64_t key = Varint64();
        // The low three bits hold the wire type and the rest the field number: key 0x1D is field 3
        // of type `Fixed32`. The assignment also clears the values of the previous field, so a
        // value of another type reads as zero.
        field = {.number = int(key >> 3), .type = WireType(key & 7)};
        switch (field.type) {
            case Varint: field.varint = Varint64(); break;
            // An eight-byte value is stepped over without being stored, which keeps the reader
            // aligned with the next key.
            case Fixed64: Skip(8); break;
            case Fixed32: std::memcpy(&field.fixed32, Take(4), 4); break;
            case Bytes: {
                const std::uint64_t size = Varint64();
                const auto* start = Take(size);
                field.bytes.assign(start, start + size);
                break;
            }
            default: throw std::runtime_error("the face geometry has an unknown wire type");
        }
        return true;
    }

private:
    std::uint64_t Varint64() {
        std::uint64_t value = 0;
        // Seven bits come per byte, lowest first, and a clear top bit ends the number: 0x85 0x02
        // gives 5 + 2 * 128 = 261. Ten bytes without an end are refused.
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t byte = *Take(1);
            value |= std::uint64_t(byte & 0x7f) << shift;
            if (byte < 0x80) return value;
        }
        throw std::runtime_error("the face geometry has an overlong number");
    }
    const std::uint8_t* Take(std::uint64_t size) {
        // Comparing with what is left, rather than adding `size` to `_at`, can't overflow for a
        // huge size read from the message.
        if (size > _message.size() - _at) throw std::runtime_error("the face geometry is cut short");
        const auto* start = _message.data() + _at;
        _at += size;
        return start;
    }
    void Skip(std::uint64_t size) { Take(size); }

    const std::vector<std::uint8_t>& _message;
    size_t _at = 0;
};

float AsFloat(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Field numbers of the description, its mesh and its weighted landmarks.
constexpr int kCanonicalMesh = 1, kProcrustesBasis = 2;
constexpr int kVertexBuffer = 3;
constexpr int kLandmarkId = 1, kLandmarkWeight = 2;
// A vertex is a position and texture coordinates.
constexpr size_t kVertexValues = 5;

}  // namespace

std::vector<std::uint8_t> UnpackAsset(const std::string& packedFile, const std::string& loaderScript,
                                      std::string_view name) {
    const std::string script = ReadText(loaderScript);
    // The slash before the name makes it match a whole file name, not the tail of a longer one.
    const std::regex entry(R"("filename":\s*"[^"]*/)" + std::string(name) +
                           R"(",\s*"start":\s*(\d+),\s*"end":\s*(\d+))");
    std::smatch match;
    if (!std::regex_search(script, match, entry))
        throw std::runtime_error(loaderScript + " names no " + std::string(name));
    // `end` is exclusive: 100 and 250 give 150 bytes.
    const size_t start = std::stoul(match[1]), end = std::stoul(match[2]);
    const std::string packed = ReadText(packedFile);
    if (start > end || end > packed.size()) throw std::runtime_error(packedFile + " is shorter than its loader says");
    return {packed.begin() + std::ptrdiff_t(start), packed.begin() + std::ptrdiff_t(end)};
}

std::string FaceGeometryJson(const std::vector<std::uint8_t>& description) {
    std::vector<float> vertices;
    std::vector<std::pair<std::uint64_t, float>> basis;
    WireReader reader(description);
    WireReader::Field field;
    while (reader.Next(field)) {
        if (field.number == kCanonicalMesh) {
            WireReader mesh(field.bytes);
            // The nested reader refers to `field.bytes`, so its loop needs a field of its own;
            // reusing `field` would overwrite the message being read.
            WireReader::Field value;
            while (mesh.Next(value)) {
                // Each coordinate is expected as a separate four-byte field. A list packed into
                // one `Bytes` field would be passed over.
                if (value.number == kVertexBuffer && value.type == WireReader::Fixed32) {
                    vertices.push_back(AsFloat(value.fixed32));
                }
            }
        } else if (field.number == kProcrustesBasis) {
            WireReader landmark(field.bytes);
            WireReader::Field value;
            // Made anew for each landmark, so that a number or weight absent from the message
            // stays zero.
            std::pair<std::uint64_t, float> weighted{0, 0};
            while (landmark.Next(value)) {
                if (value.number == kLandmarkId) weighted.first = value.varint;
                if (value.number == kLandmarkWeight) weighted.second = AsFloat(value.fixed32);
            }
            basis.push_back(weighted);
        }
    }
    // Vertices must come in whole groups of five values; twelve values, for instance, leave two
    // over and are refused.
    if (basis.empty() || vertices.size() % kVertexValues) throw std::runtime_error("the face geometry is incomplete");

    std::string json = "{\"landmarks\": [";
    for (size_t i = 0; i < basis.size(); ++i) {
        const auto [id, weight] = basis[i];
        if ((id + 1) * kVertexValues > vertices.size())
            throw std::runtime_error("the face geometry names no such vertex");
        // Vertex 2 starts at value 10. Its position is values 10 to 12, and the texture
        // coordinates at 13 and 14 aren't written.
        const float* position = &vertices[id * kVertexValues];
        json += fmt::format("{}\n  {{\"index\": {}, \"weight\": {}, \"position\": [{}, {}, {}]}}", i ? "," : "", id,
                            weight, position[0], position[1], position[2]);
    }
    return json + "\n]}\n";
}
