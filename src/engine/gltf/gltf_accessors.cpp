/*
 * Copies the elements of a model's accessors out of its buffers into typed arrays. Read finds the
 * accessor, checks its type, counts the memory and makes the array, which Fill then writes. Fill
 * goes through Decode, which picks the stored number type, to Convert, which checks the range and
 * copies. Sparse changes are decoded the same way and laid over the result.
 */
#include "engine/gltf/gltf_accessors.h"

#include <cstring>

namespace Mirrorling {
namespace {

using namespace GltfJson;

// 536,870,912 bytes, for everything passed to Reserve over the life of one reader.
constexpr std::size_t kGeometryLimit = std::size_t{512} << 20;

// The values count up from 5120 to 5123, skip 5124, and end with 5126 for floats.
enum ComponentType { kInt8 = 5120, kUint8, kInt16, kUint16, kUint32 = 5125, kFloat };

/// How elements lie in a run of bytes.
struct Layout {
    std::size_t componentType = 0;
    bool normalized = false;
    int width = 1;
    std::size_t offset = 0;
    std::size_t stride = 0;  // 0 when packed
};

template <class Stored, class Component>
void Convert(GltfAccessors::Bytes bytes, const Layout& layout, std::span<Component> out) {
    // With no elements, `count - 1` below would wrap round to a huge number.
    if (out.empty()) return;
    const std::size_t elementSize = sizeof(Stored) * layout.width;
    const std::size_t stride = layout.stride ? layout.stride : elementSize;
    const std::size_t count = out.size() / layout.width;
    if (stride < elementSize) Refuse("A buffer view's stride is shorter than its elements");
    // The last element needs no padding after it: 10 elements of 12 bytes at a stride of 16 take
    // 16 * 9 + 12 = 156 bytes, not 160.
    if (layout.offset + stride * (count - 1) + elementSize > bytes.size()) Refuse("An accessor runs past its view");

    Component* next = out.data();
    for (std::size_t element = 0; element < count; ++element) {
        const std::uint8_t* source = bytes.data() + layout.offset + element * stride;
        for (int component = 0; component < layout.width; ++component, source += sizeof(Stored)) {
            Stored value;
            // The source may not be aligned for `Stored`, so the value is copied rather than read
            // through a cast pointer.
            std::memcpy(&value, source, sizeof value);
            if constexpr (std::is_floating_point_v<Stored>) {
                if (!std::isfinite(value)) Refuse("An accessor holds a number that is not finite");
            } else if constexpr (std::is_floating_point_v<Component>) {
                // Scales integers to fractions: an unsigned byte of 51 gives 51 / 255 = 0.2. A
                // signed byte of -128 would give about -1.008, so it is held at -1.
                if (layout.normalized) {
                    *next++ = std::max(-1.0f, value / static_cast<float>(std::numeric_limits<Stored>::max()));
                    continue;
                }
            }
            *next++ = static_cast<Component>(value);
        }
    }
}

template <class Component>
void Decode(GltfAccessors::Bytes bytes, const Layout& layout, std::span<Component> out) {
    switch (layout.componentType) {
        case kUint8: return Convert<std::uint8_t>(bytes, layout, out);
        case kUint16: return Convert<std::uint16_t>(bytes, layout, out);
        case kUint32: return Convert<std::uint32_t>(bytes, layout, out);
    }
    // Signed and floating-point data is accepted only for float output; an index accessor that
    // uses it is refused below.
    if constexpr (std::is_floating_point_v<Component>) {
        switch (layout.componentType) {
            case kInt8: return Convert<std::int8_t>(bytes, layout, out);
            case kInt16: return Convert<std::int16_t>(bytes, layout, out);
            case kFloat: return Convert<float>(bytes, layout, out);
        }
    }
    Refuse("An accessor has the unsuitable component type {}", layout.componentType);
}

}  // namespace

GltfAccessors::Bytes GltfAccessors::View(const Json& owner) const {
    const Json& view = EntryAt(owner, "bufferView", ArrayAt(_root, "bufferViews"));
    const int buffer = IndexAt(view, "buffer", _buffers.size());
    const std::size_t offset = SizeAt(view, "byteOffset"), length = SizeAt(view, "byteLength");
    if (buffer < 0 || offset + length > _buffers[buffer].size()) Refuse("A buffer view runs past its buffer");
    return _buffers[buffer].subspan(offset, length);
}

int GltfAccessors::Width(const Json& owner, const char* key) const {
    constexpr std::pair<std::string_view, int> kWidths[] = {
        {"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4}, {"MAT4", 16}};
    const std::string type = TextAt(Accessor(owner, key), "type");
    for (const auto& [name, width] : kWidths) {
        if (name == type) return width;
    }
    // No element has a width of 0, so Read refuses a type that is not in the table.
    return 0;
}

// The total only grows. Read calls this before it allocates, so a small file with a huge count is
// refused before the memory is taken.
void GltfAccessors::Reserve(std::size_t bytes) {
    _reserved += bytes;
    if (_reserved > kGeometryLimit) Refuse("The model's geometry is too large");
}

const Json& GltfAccessors::Accessor(const Json& owner, const char* key) const {
    return EntryAt(owner, key, ArrayAt(_root, "accessors"));
}

template <class Component>
void GltfAccessors::Fill(const Json& accessor, int width, std::span<Component> out) const {
    const std::size_t componentType = SizeAt(accessor, "componentType");
    const bool normalized = accessor.contains("normalized") && accessor["normalized"] == true;
    // Without a view, the elements keep the values they were created with, and the sparse changes
    // apply to those.
    if (accessor.contains("bufferView")) {
        const std::size_t stride = SizeAt(EntryAt(accessor, "bufferView", ArrayAt(_root, "bufferViews")), "byteStride");
        Decode(View(accessor), {componentType, normalized, width, SizeAt(accessor, "byteOffset"), stride}, out);
    }

    const Json& sparse = ObjectAt(accessor, "sparse");
    if (sparse.empty()) return;
    const std::size_t count = out.size() / width, changes = SizeAt(sparse, "count");
    // This also keeps the two temporary arrays below in proportion to the output, since they are
    // not counted by Reserve.
    if (changes > count) Refuse("A sparse accessor changes more elements than it has");

    const Json& where = ObjectAt(sparse, "indices");
    std::vector<std::uint32_t> indices(changes);
    // No stride is given, so the indices are taken as packed; the same holds for the values.
    Decode(View(where), {SizeAt(where, "componentType"), false, 1, SizeAt(where, "byteOffset")}, std::span(indices));
    const Json& what = ObjectAt(sparse, "values");
    std::vector<Component> values(changes * width);
    Decode(View(what), {componentType, normalized, width, SizeAt(what, "byteOffset")}, std::span(values));
    for (std::size_t i = 0; i < changes; ++i) {
        if (indices[i] >= count) Refuse("A sparse index is out of range");
        // With a width of 3, index 5 overwrites components 15 to 17.
        std::copy_n(&values[i * width], width, &out[std::size_t{indices[i]} * width]);
    }
}

// Read is a template in the header but Fill is defined here, so each component type that Read is
// used with needs a line here to link.
template void GltfAccessors::Fill(const Json&, int, std::span<float>) const;
template void GltfAccessors::Fill(const Json&, int, std::span<std::uint32_t>) const;

}  // namespace Mirrorling
