/*
 * Fits every part of one person to a body shape once, in the constructor, and then puts models
 * together from those stored parts. Each model method copies the stored body, alters the copy and
 * hands it to Assemble, which adds the head, the clothes if wanted, the shoes and the joints. The
 * stored body stays whole, so the methods can be called in any order and any number of times.
 * Portrait goes one step further and renders the dressed model.
 */
#include "person.h"

#include <algorithm>

#include "body_shape.h"
#include "complexion.h"
#include "preview.h"
#include "skeleton.h"

namespace People {
namespace {

constexpr int PortraitSize = 256;
constexpr float SunkUnderCloth = 0.007f;

Part TwoSided(Part part) {
    part.backFaces = part.surface.triangles;
    return part;
}

Part Wear(const SourceData& data, std::string name, const Clothing& clothing, const Points& shape) {
    Part part{std::move(name), clothing.On(data, shape), clothing.Weave(data)};
    part.backFaces = NearOpenings(part.surface);
    return part;
}

/// Hair is a heap of cards that face every way; lit as the one round mass that they form, it shows no facets.
Points HairNormals(const Surface& hair, glm::vec3 skull) {
    // Flipping a normal that points inwards keeps it within 90 degrees of outward, so the mix
    // can't cancel out to zero length. A card whose normal is square to outward ends up leaning
    // about 28 degrees from it, which is the most that can occur.
    Points normals = hair.Normals();
    for (size_t point = 0; point < normals.size(); ++point) {
        const glm::vec3 outward = glm::normalize(hair.points[point] - skull);
        const glm::vec3 own = glm::dot(normals[point], outward) < 0 ? -normals[point] : normals[point];
        normals[point] = glm::normalize(glm::mix(outward, own, 0.35f));
    }
    return normals;
}

}  // namespace

Person::Person(const SourceData& data, const BodyTemplate& bodyTemplate, const PersonRecipe& recipe, Points shape)
    : _data(data), _template(bodyTemplate) {
    Part hair = TwoSided({"Hair", data.Attach("hair/" + recipe.hair).On(shape), HairMaterial(data, recipe)});
    hair.normals = HairNormals(hair.surface, data.Joint("head", shape) + glm::vec3(0, 0.04f, 0.01f));

    _body = {"Body", BodySurface(data, shape)};
    // Needs the finished body surface and the hair, so both are made before this; the hair is
    // moved into the head parts only afterwards.
    _body.material = SkinMaterial(data, recipe, _body.surface, hair);
    _body.normals = _body.surface.Normals();

    const Attachment& brows = data.Attach("eyebrows/" + recipe.brows);
    const Attachment& lashes = data.Attach("eyelashes/Eyelashes01");
    const glm::vec3 skin = Rgb(recipe.skinTone);
    _head = {{"Eyes", data.Attach("eyes/Low-Poly").On(shape), EyeMaterial(data, recipe)},
             {"Brows", brows.On(shape), FineHairMaterial(brows, Rgb(recipe.hairColour) * 0.8f, skin * 0.88f)},
             TwoSided({"Lashes", lashes.On(shape), FineHairMaterial(lashes, Rgb(0x1A1412), skin * 0.6f)}),
             std::move(hair)};

    _clothes = {Wear(data, "Top", recipe.top, shape), Wear(data, "Bottom", recipe.bottom, shape)};
    _shoes = Wear(data, "Shoes", recipe.shoes, shape);
    // Indexed by body point, not by layout vertex. Only the top's list is taken.
    _hidden = recipe.top.Source(data).hides;
}

Model Person::Assemble(Part body, bool clothed) const {
    Model model{{std::move(body)}, _data.Joints(Shape())};
    model.parts.insert(model.parts.end(), _head.begin(), _head.end());
    if (clothed) model.parts.insert(model.parts.end(), _clothes.begin(), _clothes.end());
    model.parts.push_back(_shoes);
    return model;
}

Model Person::Dressed() const {
    Part body = _body;
    body.surface = body.surface.Without(_hidden);
    for (const auto& garment : _clothes) {
        // The skin that is left just inside a collar or a cuff is kept clear of the cloth.
        const std::vector<float> depths = CoverDepths(_body.surface, garment.surface);
        // Depths are measured from the stored body but applied to the cut copy, so both must
        // number their points alike. A point 0.003 deep sinks by 0.003, and one 0.02 deep by
        // 0.007. Sinking adds up where two garments cover the same point.
        for (size_t point = 0; point < depths.size(); ++point) {
            body.surface.points[point] -= body.normals[point] * std::min(depths[point], SunkUnderCloth);
        }
    }
    return Assemble(std::move(body), true);
}

Model Person::DressedForTryOn() const {
    Part body = _body;
    // The skin under the top goes, triangle by triangle. Every vertex keeps its place, since garments are tied to the
    // vertices by number, and the triangles that are left keep their order.
    VertexLayout& layout = body.layout.emplace(_template.Layout());
    std::vector<uint32_t> kept;
    kept.reserve(layout.indices.size());
    for (auto corner = layout.indices.begin(); corner != layout.indices.end(); corner += 3) {
        // Layout vertices are mapped to body points before the lookup. A triangle goes only if all
        // three corners are hidden; one visible corner keeps it, so no gap opens at the edge of
        // the cloth.
        if (!std::all_of(corner, corner + 3, [&](uint32_t vertex) { return _hidden[layout.points[vertex]]; })) {
            kept.insert(kept.end(), corner, corner + 3);
        }
    }
    layout.indices = std::move(kept);
    return Assemble(std::move(body), true);
}

Model Person::Undressed() const {
    Part body = _body;
    // The full layout is kept here, as no top covers the skin. Assemble still adds the shoes.
    body.layout = _template.Layout();
    return Assemble(std::move(body), false);
}

Image Person::Portrait() const {
    Model model = Dressed();
    // Every part is swung about the same joints, so that sleeves follow the skin beneath them.
    for (auto& part : model.parts) LowerArms(part.surface, model.joints, 30);
    const glm::vec3 eyes = (_data.Joint("eye.L", Shape()) + _data.Joint("eye.R", Shape())) / 2.0f;
    // With the eyes at a height of 1.60 m the centre is at 1.565 m, and the square reaches from
    // 1.365 m to 1.765 m at that depth.
    return RenderPreview(model, {eyes - glm::vec3(0, 0.035f, 0.05f), 0.40f, 10}, PortraitSize);
}

}  // namespace People
