/*
 * Averages the sample bodies into a mean, then picks the body points that serve as template
 * vertices and ties them to vertices of the mean's layout. The constructor works in a fixed order,
 * since the choice of points needs the mean and the table needs the final order of the points. The
 * other methods only read the result.
 */
#include "body_template.h"

#include <algorithm>

#include "body_shape.h"

namespace People {

BodyTemplate::BodyTemplate(const SourceData& data, std::vector<Points> bodies) : _bodies(std::move(bodies)) {
    Points mean(data.Body().points.size(), glm::vec3(0));
    for (const auto& body : _bodies) {
        for (size_t point = 0; point < mean.size(); ++point) mean[point] += body[point] / float(_bodies.size());
    }
    _mean = BodySurface(data, mean);
    _layout = _mean.Layout();

    // What is left out is the lowest of the feet.
    _points = data.Body().UsedPoints();
    // Highest first, with equal heights ordered by point number, so that the same bodies give the
    // same template.
    std::ranges::sort(_points, {}, [&](uint32_t point) { return std::pair(-mean[point].y, point); });
    _points.resize(VertexCount);

    // The point nearest to a spot 3 cm in front of the eye joint moves into the eye's slot.
    // Swapping instead of overwriting keeps the points distinct.
    for (const auto& [vertex, bone] : {std::pair{LeftEye, "eye.L"}, {RightEye, "eye.R"}}) {
        const glm::vec3 pupil = data.Joint(bone, mean) + glm::vec3(0, 0, 0.03f);
        const auto nearest =
            std::ranges::min_element(_points, {}, [&](uint32_t point) { return glm::distance(mean[point], pupil); });
        std::swap(*nearest, _points[vertex]);
    }

    // A point on a texture seam has several layout vertices; emplace keeps the first.
    std::map<uint32_t, int64_t> vertices;
    for (size_t vertex = 0; vertex < _layout.points.size(); ++vertex) vertices.emplace(_layout.points[vertex], vertex);
    for (const uint32_t point : _points) {
        // A template vertex inside a shoe is stored although no triangle uses it.
        if (vertices.emplace(point, _layout.points.size()).second) {
            _layout.points.push_back(point);
            _layout.uvs.emplace_back(0);
        }
        _centroids.push_back(vertices[point]);
    }
}

Points BodyTemplate::Positions(const Points& body) const {
    Points positions;
    for (const uint32_t point : _points) positions.push_back(body[point]);
    return positions;
}

std::vector<glm::vec2> BodyTemplate::FaceUvs() const {
    std::vector<glm::vec2> uvs;
    for (const uint32_t vertex : _layout.indices) uvs.push_back(_layout.uvs[vertex]);
    return uvs;
}

}  // namespace People
