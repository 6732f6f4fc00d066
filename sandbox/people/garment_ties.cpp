/*
 * Finds, for each garment point, eight template vertices whose fixed blend moves as the tailored
 * cloth does from body to body. BehaviourOf describes cloth points and template vertices in the
 * same form, so that ChooseTies can compare them directly and search the nearby vertices for the
 * best combination. TieGarment then stores what the blend misses on the mean body as an offset,
 * and GarmentTies::On replays blend and offset on another body.
 */
#include "garment_ties.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace People {
namespace {

constexpr size_t TieCount = std::tuple_size_v<GarmentTies::Vertices>;
// The template must have at least this many vertices, as the partial sort and the loop after it
// run to this rank unchecked.
constexpr size_t CandidateCount = 160;
constexpr int Passes = 4;

/// How much a tie's distance counts against how well it moves with the cloth.
constexpr float NearnessWeight = 0.04f;

// The weights are 64, 49, 36, 25, 16, 9, 4 and 1 over 204. They add up to 1, so a body that shifts
// as a whole carries the cloth with it.
constexpr float TieWeight(size_t tie) {
    return float((TieCount - tie) * (TieCount - tie)) / 204;
}

/// A point's place, then its displacement on each sample body. Ties blend these linearly.
using Behaviour = Points;

Behaviour BehaviourOf(size_t point, const Points& mean, const std::vector<Points>& samples) {
    // Errors are squared sums, so a place that is off by 1 counts as much as a displacement that
    // is off by 0.04 on one body.
    Behaviour behaviour = {mean[point] * NearnessWeight};
    for (const auto& sample : samples) behaviour.push_back(sample[point] - mean[point]);
    return behaviour;
}

std::vector<uint16_t> NearestVertices(const Points& positions, glm::vec3 point) {
    std::vector<std::pair<float, uint16_t>> ranked;
    ranked.reserve(positions.size());
    for (const auto& position : positions) {
        // Pairs compare by distance and then by index, which makes the order definite for equal
        // distances. Indices are 16 bits wide, which limits the template to 65536 vertices.
        ranked.emplace_back(glm::dot(position - point, position - point), uint16_t(ranked.size()));
    }
    std::ranges::partial_sort(ranked, ranked.begin() + CandidateCount);
    std::vector<uint16_t> nearest;
    for (size_t rank = 0; rank < CandidateCount; ++rank) nearest.push_back(ranked[rank].second);
    return nearest;
}

/// Starts from the nearest vertices and replaces one tie at a time by the candidate that leaves the least error.
GarmentTies::Vertices ChooseTies(const std::vector<uint16_t>& candidates, const std::vector<Behaviour>& behaviours,
                                 Behaviour remainder) {
    // The remainder is the target behaviour minus the weighted ties chosen so far. A negative
    // weight puts a tie in, a positive one takes it out.
    const auto add = [&](uint16_t vertex, float weight) {
        for (size_t part = 0; part < remainder.size(); ++part) remainder[part] += behaviours[vertex][part] * weight;
    };
    GarmentTies::Vertices ties;
    for (size_t tie = 0; tie < TieCount; ++tie) add(ties[tie] = candidates[tie], -TieWeight(tie));

    // Four passes over eight ties make 32 steps.
    for (size_t step = 0; step < Passes * TieCount; ++step) {
        const size_t tie = step % TieCount;
        // With this tie taken out, the remainder is what it alone has to explain. Its old vertex
        // is among the candidates, so a step doesn't make the fit worse beyond rounding.
        add(ties[tie], TieWeight(tie));
        float least = std::numeric_limits<float>::max();
        for (const uint16_t candidate : candidates) {
            float error = 0;
            for (size_t part = 0; part < remainder.size(); ++part) {
                const glm::vec3 miss = remainder[part] - behaviours[candidate][part] * TieWeight(tie);
                error += glm::dot(miss, miss);
            }
            // On equal errors the earlier candidate stays, which is the nearer one. A vertex may
            // serve several ties.
            if (error >= least) continue;
            least = error;
            ties[tie] = candidate;
        }
        add(ties[tie], -TieWeight(tie));
    }
    return ties;
}

glm::vec3 Blend(const GarmentTies::Vertices& ties, const Points& positions) {
    glm::vec3 sum(0);
    for (size_t tie = 0; tie < TieCount; ++tie) sum += positions[ties[tie]] * TieWeight(tie);
    return sum;
}

}  // namespace

Points GarmentTies::On(const Points& templatePositions) const {
    Points points = offsets;
    for (size_t point = 0; point < points.size(); ++point) points[point] += Blend(vertices[point], templatePositions);
    return points;
}

GarmentTies TieGarment(const BodyTemplate& bodyTemplate, const Surface& garment, const std::vector<Points>& tailored) {
    const Points mean = bodyTemplate.Positions(bodyTemplate.Mean().points);
    std::vector<Points> samples;
    for (const auto& body : bodyTemplate.SampleBodies()) samples.push_back(bodyTemplate.Positions(body));
    std::vector<Behaviour> behaviours;
    for (size_t vertex = 0; vertex < mean.size(); ++vertex) behaviours.push_back(BehaviourOf(vertex, mean, samples));

    // Points that UsedPoints() leaves out keep vertex 0 for their ties.
    GarmentTies ties{std::vector<GarmentTies::Vertices>(garment.points.size()), Points(garment.points.size())};
    for (const uint32_t point : garment.UsedPoints()) {
        ties.vertices[point] = ChooseTies(NearestVertices(mean, garment.points[point]), behaviours,
                                          BehaviourOf(point, garment.points, tailored));
        // Measured on the mean body, the offset makes On() return the original garment there, up
        // to rounding.
        ties.offsets[point] = garment.points[point] - Blend(ties.vertices[point], mean);
    }
    return ties;
}

}  // namespace People
