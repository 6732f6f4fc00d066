#pragma once

#include "source_data.h"

namespace People {

/// The body for which garments are made: the mean of the sample bodies, of which 10,475 points are the template
/// vertices that garments are tied to.
class BodyTemplate {
public:
    static constexpr size_t VertexCount = 10475;
    static constexpr size_t LeftEye = 9503;
    static constexpr size_t RightEye = 10049;

    /// The eye distance for which glasses are stored; the app scales them from it.
    static constexpr float NominalEyeDistance = 0.062786f;

    BodyTemplate(const SourceData& data, std::vector<Points> bodies);

    const std::vector<Points>& SampleBodies() const { return _bodies; }
    const Surface& Mean() const { return _mean; }

    /// The vertices and triangles of every body that can be dressed.
    const VertexLayout& Layout() const { return _layout; }

    /// A shaped body as template positions.
    Points Positions(const Points& body) const;

    /// For each template vertex, the vertex of `Layout()` that stands for it.
    const std::vector<int64_t>& CentroidTable() const { return _centroids; }

    /// The texture coordinates of each corner of each triangle.
    std::vector<glm::vec2> FaceUvs() const;

private:
    std::vector<Points> _bodies;
    Surface _mean;
    std::vector<uint32_t> _points;  // the body point of each template vertex
    VertexLayout _layout;
    std::vector<int64_t> _centroids;
};

}  // namespace People
