/*
 * Sorts the vertices of glasses that already sit on the template into front, temples and hinges,
 * and picks four of them as supports. The indices in both JSON texts count the vertices gathered
 * by the surface's layout, not the surface's own points. Measuring is done at the template's size,
 * and the surface is scaled as the last step, so displacements get the same scale separately.
 */
#include "eyewear.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace People {
namespace {

using Json = nlohmann::json;

const char* const Supports[] = {"nose_support_ids", "left_support_ids", "right_support_ids"};
const char* const OtherGroups[] = {"main_ids", "left_temple_ids", "right_temple_ids", "right_temple_base",
                                   "left_temple_base"};

// Gives the first of equally near points. The points must not be empty, since the result would
// then be 0 with nothing at that index.
size_t Nearest(const Points& points, glm::vec3 to) {
    return std::ranges::min_element(points, {}, [&](glm::vec3 point) { return glm::distance(point, to); }) -
           points.begin();
}

}  // namespace

EyewearNotes NoEyewear() {
    Json annotation;
    Json displacements;
    for (const char* group : OtherGroups) annotation[group] = Json::array();
    for (const char* group : Supports) {
        annotation[group] = Json::array();
        displacements[group] = {{"keys", Json::array()}, {"values", Json::array()}};
    }
    return {annotation.dump(), displacements.dump()};
}

EyewearNotes PrepareEyewear(const BodyTemplate& bodyTemplate, Surface& glasses) {
    constexpr float HingeDepth = 0.015f;  // behind the eyes
    constexpr float HingeLength = 0.01f;
    const Points face = bodyTemplate.Positions(bodyTemplate.Mean().points);
    const glm::vec3 leftEye = face[BodyTemplate::LeftEye];
    const glm::vec3 rightEye = face[BodyTemplate::RightEye];
    const glm::vec3 bridge = (leftEye + rightEye) / 2.0f;
    const float scale = BodyTemplate::NominalEyeDistance / glm::distance(leftEye, rightEye);
    const Points vertices = glasses.Layout().Gather(glasses.points);

    Json annotation;
    for (size_t vertex = 0; vertex < vertices.size(); ++vertex) {
        const std::string side = vertices[vertex].x > 0 ? "left" : "right";
        // With the bridge at z 0.10, a vertex at z 0.08 gives 0.005: it joins its temple and,
        // being under 0.01, the temple's base too. One at z 0.09 gives -0.005 and joins the main
        // group.
        const float behindHinge = bridge.z - HingeDepth - vertices[vertex].z;
        annotation[behindHinge < 0 ? "main_ids" : side + "_temple_ids"].push_back(vertex);
        if (behindHinge >= 0 && behindHinge < HingeLength) annotation[side + "_temple_base"].push_back(vertex);
    }

    // The app mirrors the model in x but not the template, so a support is described from the opposite side.
    Json displacements;
    const auto addSupport = [&](const char* group, glm::vec3 fromBridge) {
        const size_t vertex = Nearest(vertices, bridge + fromBridge);
        const glm::vec3 mirrored = vertices[vertex] * glm::vec3(-1, 1, 1);
        const size_t anchor = Nearest(face, mirrored);
        // Scaled here because both points are still at the template's size.
        const glm::vec3 displacement = (mirrored - face[anchor]) * scale;
        annotation[group].push_back(vertex);
        displacements[group]["keys"].push_back(anchor);
        displacements[group]["values"].push_back({{"x", displacement.x}, {"y", displacement.y}, {"z", displacement.z}});
    };
    addSupport("nose_support_ids", {0.008f, 0, 0.01f});
    addSupport("nose_support_ids", {-0.008f, 0, 0.01f});
    addSupport("left_support_ids", {0.075f, 0, -0.08f});
    addSupport("right_support_ids", {-0.075f, 0, -0.08f});

    // Must stay after the supports are found, as their offsets from the bridge are in unscaled
    // units.
    for (auto& point : glasses.points) point *= scale;
    return {annotation.dump(), displacements.dump()};
}

}  // namespace People
