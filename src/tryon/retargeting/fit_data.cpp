/*
 * Decodes the files that garments are fitted with and computes the fitted vertices. A body reaches
 * FitVertices as template positions, either straight from a parametric file or picked out of an
 * avatar's vertices through the centroid table. Data that doesn't suit ends in a runtime_error
 * before any result is returned.
 */
#include "tryon/retargeting/fit_data.h"

#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

namespace Vorn::VTO {

// DecodeRows copies file bytes straight into these types, which needs the same byte order and a
// Vec3 of three floats without padding.
static_assert(std::endian::native == std::endian::little && sizeof(Vec3) == 12);

bool IsFinite(Vec3 point) {
    // One sum tests all three parts: a NaN or an infinity carries through, and opposite infinities
    // add up to NaN. Finite parts whose sum overflows are refused too.
    return std::isfinite(point.x + point.y + point.z);
}

void ThrowBrokenRows(std::string_view file, std::size_t size, std::size_t rowSize) {
    throw std::runtime_error(
        fmt::format("{} has {} bytes, which is no whole number of {}-byte rows", file, size, rowSize));
}

std::vector<std::int64_t> DecodeCentroids(std::span<const std::uint8_t> bytes) {
    auto table = DecodeRows<std::int64_t>(bytes, "The centroid file");
    if (table.size() != kTemplateVertexCount) {
        throw std::runtime_error(
            fmt::format("The centroid file has {} entries, not {}", table.size(), kTemplateVertexCount));
    }
    return table;
}

std::vector<Vec3> DecodeParametric(std::span<const std::uint8_t> bytes) {
    auto positions = DecodeRows<Vec3>(bytes, "The parametric file");
    // Surplus rows are accepted here, whereas the centroid table must have the exact length.
    if (positions.size() < kTemplateVertexCount) {
        throw std::runtime_error(
            fmt::format("The parametric file has {} rows, not {}", positions.size(), kTemplateVertexCount));
    }
    if (!std::ranges::all_of(positions, IsFinite)) throw std::runtime_error("The parametric file holds a non-number");
    return positions;
}

std::vector<Vec3> TemplatePositionsOf(std::span<const Vec3> avatarVertices, std::span<const std::int64_t> centroids) {
    std::vector<Vec3> positions;
    positions.reserve(centroids.size());
    for (const std::int64_t vertex : centroids) {
        if (vertex < 0 || vertex >= std::ssize(avatarVertices)) {
            throw std::runtime_error(fmt::format("The centroid file names vertex {} of an avatar that has {}", vertex,
                                                 avatarVertices.size()));
        }
        positions.push_back(MirrorX(avatarVertices[vertex]));
    }
    return positions;
}

std::vector<Vec3> FitVertices(std::size_t count, std::span<const TieRow> ties, std::span<const Vec3> offsets,
                              std::span<const Vec3> templatePositions) {
    if (ties.size() < count || offsets.size() < count) {
        throw std::runtime_error(
            fmt::format("A garment of {} vertices has {} ties and {} offsets", count, ties.size(), offsets.size()));
    }

    constexpr auto weights = ComputeCentroidWeights();
    std::vector<Vec3> vertices(count);
    for (std::size_t vertex = 0; vertex < count; ++vertex) {
        const TieRow& row = ties[vertex];
        // The ties are unsigned, so the largest of the row is the only bound to check.
        if (std::ranges::max(row) >= templatePositions.size()) {
            throw std::runtime_error(fmt::format("Garment vertex {} is tied beyond the template", vertex));
        }
        Vec3 position = offsets[vertex];
        // The offset is added to a weighted mean of the tied positions. The squares 64, 49, 36
        // down to 1 sum to 204, so the first tie counts for 64/204, about 0.31, and the last for
        // 1/204, about 0.005.
        for (std::size_t tie = 0; tie < row.size(); ++tie) position += templatePositions[row[tie]] * weights[tie];
        if (!IsFinite(position))
            throw std::runtime_error(fmt::format("Garment vertex {} has no usable offset", vertex));
        vertices[vertex] = MirrorX(position);
    }
    return vertices;
}

}  // namespace Vorn::VTO
