#pragma once

#include <array>
#include <cstring>
#include <span>
#include <vector>

#include "core/files.h"
#include "core/maths.h"

/// The rows of the files that garments are fitted with. Numbers are little-endian. Offsets and template positions are
/// in the template frame, which is the model frame mirrored in x.
namespace Vorn::VTO {

inline constexpr std::size_t kTemplateVertexCount = 10475;

/// The template vertices that one garment vertex is tied to, the one that weighs most first.
using TieRow = std::array<std::uint16_t, 8>;

inline Vec3 MirrorX(Vec3 point) {
    return {-point.x, point.y, point.z};
}

bool IsFinite(Vec3 point);

[[noreturn]] void ThrowBrokenRows(std::string_view file, std::size_t size, std::size_t rowSize);

/// Throws unless the bytes are a whole number of rows.
template <class Row>
std::vector<Row> DecodeRows(std::span<const std::uint8_t> bytes, std::string_view file) {
    if (bytes.size() % sizeof(Row) != 0) ThrowBrokenRows(file, bytes.size(), sizeof(Row));
    std::vector<Row> rows(bytes.size() / sizeof(Row));
    if (!rows.empty()) std::memcpy(static_cast<void*>(rows.data()), bytes.data(), bytes.size());
    return rows;
}

/// The centroid file: for each template vertex, the avatar vertex that stands for it. Throws for any other length.
std::vector<std::int64_t> DecodeCentroids(std::span<const std::uint8_t> bytes);

/// A parametric file: a body as template positions. Throws when it is short or holds a value that is no number.
std::vector<Vec3> DecodeParametric(std::span<const std::uint8_t> bytes);

/// An avatar's vertices as template positions. Throws when the table names a vertex that the avatar lacks.
std::vector<Vec3> TemplatePositionsOf(std::span<const Vec3> avatarVertices, std::span<const std::int64_t> centroids);

/// The weight of each tie of a row. They sum to one.
constexpr std::array<float, 8> ComputeCentroidWeights() {
    std::array<float, 8> weights{};
    for (int tie = 0; tie < 8; ++tie) weights[tie] = float((8 - tie) * (8 - tie)) / 204;
    return weights;
}

/// The first `count` garment vertices on a body, in the model frame. Throws when there are too few rows, a tie lies
/// beyond the template or an offset is no number.
std::vector<Vec3> FitVertices(std::size_t count, std::span<const TieRow> ties, std::span<const Vec3> offsets,
                              std::span<const Vec3> templatePositions);

}  // namespace Vorn::VTO
