/*
 * Shapes a body by adding weighted offsets to the points of a neutral one. ShapesOf turns a recipe
 * into named shapes with amounts, and ShapeBody sums them, smooths what a base layer would hide
 * and sets the shoes on the ground. BodySurface then joins such points to the neutral body's
 * surface, less what the shoes cover. Points keep the neutral body's order throughout, since
 * offsets, neighbours and the shoe mask are looked up by index.
 */
#include "body_shape.h"

#include <fmt/format.h>

#include <algorithm>

namespace People {
namespace {

using Amount = PersonRecipe::Amount;

/// The shares of the "min", "average" and "max" shapes for a setting from -1 to 1.
std::vector<Amount> Levels(float setting) {
    // The extreme comes first and the two shares add up to 1: -0.25 gives "min" 0.25 and "average"
    // 0.75.
    return {{setting < 0 ? "min" : "max", std::abs(setting)}, {"average", 1 - std::abs(setting)}};
}

std::vector<Amount> ShapesOf(const PersonRecipe& recipe) {
    std::vector<Amount> shapes = recipe.features;
    for (const auto& [ancestry, share] : recipe.ancestry) {
        shapes.push_back({fmt::format("macrodetails/{}-{}-young", ancestry, recipe.sex), share});
    }
    for (const auto& muscle : Levels(recipe.muscle)) {
        for (const auto& weight : Levels(recipe.weight)) {
            const std::string build = fmt::format("{}-young-{}muscle-{}weight", recipe.sex, muscle.name, weight.name);
            // The products over all four builds add up to 1. Muscle 0.5 and weight -0.2 give 0.1
            // and 0.4 for "max" muscle, and the same again for "average".
            const float share = muscle.amount * weight.amount;
            // Only the extreme is used, so a height of 0 adds nothing.
            const Amount height = Levels(recipe.height).front();
            shapes.push_back({"macrodetails/universal-" + build, share});
            shapes.push_back({"macrodetails/proportions/" + build + "-idealproportions", share * 0.7f});
            shapes.push_back(
                {fmt::format("macrodetails/height/{}-{}height", build, height.name), share * height.amount});
        }
    }

    // The neutral face looks stern.
    shapes.push_back({"mouth/mouth-angles-up", 0.45f});
    shapes.push_back({"expression/units/caucasian/mouth-corner-puller", 0.3f});
    shapes.push_back({"eyebrows/eyebrows-trans-vert-more", 0.2f});
    shapes.push_back({"expression/units/caucasian/eyebrows-left-inner-up", 0.45f});
    shapes.push_back({"expression/units/caucasian/eyebrows-right-inner-up", 0.45f});
    return shapes;
}

/// Flattens the detail that a base layer would not show.
void SmoothUnderBaseLayer(const SourceData& data, Points& points) {
    constexpr int Rounds = 40;
    const auto neighbours = data.Body().Neighbours();
    std::vector<float> detail(points.size());
    for (const char* shape : {"breast/nipple-size-max", "breast/nipple-point-out", "stomach/stomach-navel-out"}) {
        const Points offsets = data.Shape(shape);
        // Counts the shapes that move this point; later only zero or not matters.
        for (size_t point = 0; point < points.size(); ++point) detail[point] += offsets[point] != glm::vec3(0);
    }
    for (int round = 0; round < Rounds; ++round) {
        for (size_t point = 0; point < points.size(); ++point) {
            if (detail[point] == 0 || neighbours[point].empty()) continue;
            glm::vec3 sum(0);
            for (const uint32_t neighbour : neighbours[point]) sum += points[neighbour];
            // Each marked point moves to the mean of its neighbours, some already moved in this
            // round. Unmarked points stay put and hold the border of the patch.
            points[point] = sum / float(neighbours[point].size());
        }
    }
}

}  // namespace

Points ShapeBody(const SourceData& data, const PersonRecipe& recipe) {
    Points points = data.Body().points;
    for (const auto& [name, amount] : ShapesOf(recipe)) {
        const Points offsets = data.Shape(name);
        for (size_t point = 0; point < points.size(); ++point) points[point] += offsets[point] * amount;
    }
    // Has to follow all the shapes, which would bring the detail back, and precede the shoes,
    // which are fitted to the finished body.
    SmoothUnderBaseLayer(data, points);

    const Points shoes = recipe.shoes.Source(data).PointsOn(points);
    const float sole = std::ranges::min(shoes, {}, [](glm::vec3 point) { return point.y; }).y;
    // Puts the lowest point of the shoes at height 0.
    for (auto& point : points) point.y -= sole;
    return points;
}

Surface BodySurface(const SourceData& data, Points points) {
    constexpr float ShoeCollar = -0.765f;  // on the neutral body
    constexpr float Instep = 0.06f;
    std::vector<bool> inShoe;
    for (const auto& point : data.Body().points) {
        // Tests the neutral body, so the same points go for every recipe. Beyond the instep the
        // limit rises: at z = 0.16 it is -0.765 + 0.6 * 0.1 = -0.705.
        inShoe.push_back(point.y < ShoeCollar + 0.6f * std::max(point.z - Instep, 0.0f));
    }
    Surface body = data.Body().Without(inShoe);
    // Puts back the full list of points, so the surface must still use the neutral body's
    // numbering after the cut.
    body.points = std::move(points);
    return body;
}

}  // namespace People
