/*
 * Converts vectors, quaternions, colours and rectangles between typed fields and Values. Every
 * type passes through a Vec4: ReadComponents fills it by position or by name, WriteComponents
 * turns it back into a map, and a name table sets the order. The Coding specialisations add their
 * own short forms before falling back on that pair.
 */
#include "core/maths_coding.h"

#include <fmt/core.h>

#include <charconv>

namespace Mirrorling {
namespace {

using Names = std::span<const char* const>;

constexpr const char* kAxes[] = {"x", "y", "z", "w"};
constexpr const char* kChannels[] = {"r", "g", "b", "a"};
constexpr const char* kSides[] = {"x", "y", "width", "height"};

// Starts from the current components, so a map may be partial: {"y": 5} read onto (1, 2, 3) gives
// (1, 5, 3). A list has no names to tell what is left out, so its length must match exactly.
Vec4 ReadComponents(Vec4 current, const Value& value, Names names) {
    if (!value.IsMap() && value.AsList().size() != names.size()) {
        value.Refuse(fmt::format("expected a list of {} numbers", names.size()));
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Value* component = value.IsMap() ? value.Find(names[i]) : &value.Items()[i];
        if (component) current[i] = static_cast<float>(component->AsNumber());
    }
    return current;
}

Value WriteComponents(Vec4 components, Names names) {
    Value map = Value::Map();
    for (std::size_t i = 0; i < names.size(); ++i) map.Append(names[i], Detail::WriteFloat(components[i]));
    return map;
}

template <glm::length_t N>
Vec4 Widen(const glm::vec<N, float>& vector) {
    Vec4 wide;
    for (int i = 0; i < N; ++i) wide[i] = vector[i];
    return wide;
}

Vec4 ReadHexColor(const Value& value) {
    const std::string& text = value.AsText();
    const char* end = text.data() + text.size();
    std::uint32_t bits = 0;
    const bool sized = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    // from_chars stops at the first character that is no hex digit, so the end pointer check turns
    // down a text such as "#12G456".
    if (!sized || std::from_chars(text.data() + 1, end, bits, 16).ptr != end) {
        value.Refuse("expected a colour such as #6C4CF1");
    }
    // Six digits carry no alpha, so an opaque one is shifted in: 0x6C4CF1 becomes 0x6C4CF1FF. Both
    // lengths then unpack alike, and red is 0x6C = 108, or about 0.42.
    if (text.size() == 7) bits = bits << 8 | 0xFF;
    return Vec4(bits >> 24, bits >> 16 & 0xFF, bits >> 8 & 0xFF, bits & 0xFF) / 255.0f;
}

}  // namespace

template <glm::length_t N>
void Coding<glm::vec<N, float>>::Read(glm::vec<N, float>& target, const Value& value, Reader&) {
    target = glm::vec<N, float>(value.IsNumber() ? Vec4(static_cast<float>(value.AsNumber()))
                                                 : ReadComponents(Widen(target), value, Names(kAxes).first(N)));
}

template <glm::length_t N>
Value Coding<glm::vec<N, float>>::Write(const glm::vec<N, float>& source) {
    return WriteComponents(Widen(source), Names(kAxes).first(N));
}

template struct Coding<Vec2>;
template struct Coding<Vec3>;
template struct Coding<Vec4>;

void Coding<Quat>::Read(Quat& target, const Value& value, Reader&) {
    // Only a list of exactly three takes this path. A list of four falls through and is read as x,
    // y, z, w.
    if (value.IsList() && value.Items().size() == 3) {
        target = FromEuler(ReadComponents({}, value, Names(kAxes).first(3)));
        return;
    }
    const Vec4 read = ReadComponents({target.x, target.y, target.z, target.w}, value, kAxes);
    // The constructor takes w first, while lists and maps keep it last.
    target = Quat(read.w, read.x, read.y, read.z);
}

Value Coding<Quat>::Write(const Quat& source) {
    return WriteComponents({source.x, source.y, source.z, source.w}, kAxes);
}

void Coding<Color>::Read(Color& target, const Value& value, Reader&) {
    const Vec4 read = value.IsText() ? ReadHexColor(value) : ReadComponents(target.ToVec4(), value, kChannels);
    target = {read.r, read.g, read.b, read.a};
}

Value Coding<Color>::Write(const Color& source) {
    return WriteComponents(source.ToVec4(), kChannels);
}

void Coding<Rect>::Read(Rect& target, const Value& value, Reader&) {
    const Vec4 read = ReadComponents({target.x, target.y, target.width, target.height}, value, kSides);
    target = {read.x, read.y, read.z, read.w};
}

Value Coding<Rect>::Write(const Rect& source) {
    return WriteComponents({source.x, source.y, source.width, source.height}, kSides);
}

}  // namespace Mirrorling
