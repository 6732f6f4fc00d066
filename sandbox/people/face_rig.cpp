/*
 * Rebuilds a dressed person as the separate meshes of a face rig: skin cut into five regions,
 * eyeballs with clear shells, teeth and tongue. Each body triangle is assigned by the skeleton's
 * influence on the undressed body, while the parts keep the person's own shape. Expressions are a
 * second step that adds offsets to the first part, so the head has to come out first.
 */
#include "face_rig.h"

#include <algorithm>

#include "skeleton.h"

namespace People {
namespace {

// Pairs the rig's blend shape name with the source's shape. The strength multiplies each offset,
// so 0.4 keeps 40% of the opening of the mouth.
constexpr struct {
    const char* name;
    const char* shape;
    float strength = 1;  // the source's mouths go further than the teeth and the neck can follow
} Expressions[] = {
    {"Eye_Blink_L", "eye-left-closure"},
    {"Eye_Blink_R", "eye-right-closure"},
    {"Eye_Wide_L", "eye-left-opened-up"},
    {"Eye_Wide_R", "eye-right-opened-up"},
    {"Eye_Squint_L", "eye-left-slit"},
    {"Eye_Squint_R", "eye-right-slit"},
    {"Brow_Raise_L", "eyebrows-left-up"},
    {"Brow_Raise_R", "eyebrows-right-up"},
    {"Brow_Drop_L", "eyebrows-left-down"},
    {"Brow_Drop_R", "eyebrows-right-down"},
    {"Mouth_Smile", "mouth-corner-puller", 0.7f},
    {"Mouth_Frown", "mouth-depression"},
    {"Mouth_Open", "mouth-open", 0.4f},
    {"Mouth_Pucker", "mouth-pursing"},
};

// The order fixes the part names: Head is 0 and becomes "Body.001", Nails is 4 and becomes
// "Body.005".
enum Region { Head, Torso, Arms, Legs, Nails, RegionCount };

class Regions {
public:
    // Looks at the triangle's first corner alone, so a triangle falls into exactly one region and
    // the regions share no triangles. The tests run in order: a corner more than half moved by the
    // head is Head whatever else pulls at it.
    Region Of(const Surface& neutral, const Points& normals, const Triangle& triangle) const {
        const uint32_t point = triangle.points[0];
        const Influences& influences = neutral.influences[point];
        if (_head(influences) > 0.5f) return Head;
        if (_leftLeg(influences) + _rightLeg(influences) > 0.5f) return Legs;
        if (_leftArm(influences) + _rightArm(influences) <= 0.5f) return Torso;

        // Nails have no mark of their own in the mesh, so they are found as skin almost wholly
        // moved by a bone whose name ends in 3 and facing the way the back of the hand does.
        const bool fingertip = Bones()[influences.bones[0]].name.ends_with('3') && influences.weights[0] > 0.98f;
        // The sign of x points the vector outwards on either side of the body. A dot product above
        // 0.8 accepts normals within about 37 degrees of it.
        const glm::vec3 backOfHand = glm::normalize(glm::vec3(glm::sign(neutral.points[point].x), 0.5f, 0.2f));
        return fingertip && glm::dot(normals[point], backOfHand) > 0.8f ? Nails : Arms;
    }

private:
    LimbShare _head{"Neck"};  // an opening jaw moves the throat too
    LimbShare _leftArm{"LeftArm"};
    LimbShare _rightArm{"RightArm"};
    LimbShare _leftLeg{"LeftUpLeg"};
    LimbShare _rightLeg{"RightUpLeg"};
};

void AddSkin(const SourceData& data, const Part& body, std::vector<Part>& parts) {
    const Regions regions;
    // Taken from the undressed body, as the influences are, so the cut doesn't depend on the
    // person's shape.
    const Points normals = data.Body().Normals();
    for (int region = 0; region < RegionCount; ++region) {
        // The whole head is kept whatever the collar hides, and so are the legs, which trousers may hide entirely.
        Part part = body;
        if (region == Head) part.surface.triangles = data.Body().triangles;
        part.name = "Body.00" + std::to_string(region + 1);
        part.surface = part.surface.Filtered(
            [&](const Triangle& triangle) { return regions.Of(data.Body(), normals, triangle) == region; });
        parts.push_back(std::move(part));
    }
}

/// The eyeballs, and the clear shells in front of them: corneas, the shadows of the upper lids and the tear lines.
void AddEyes(const SourceData& data, const Part& eyes, const Points& shape, std::vector<Part>& parts) {
    // Fully transparent, so the shells' shape is present without hiding the eyeball.
    const Material clear{Texture::CutOut(Image(4, 4, {1, 1, 1, 0})), 0.1f};
    for (const bool right : {true, false}) {
        const glm::vec3 centre = data.Joint(right ? "eye.R" : "eye.L", shape);
        const Surface ball = eyes.surface.Pieces([&](glm::vec3 piece) { return (piece.x < 0) == right; });
        // Cuts a front-facing patch out of the eyeball and pushes it outwards from the eye's
        // centre. The heights are the y of a unit direction: 0.25 to 1 keeps the upper part, -1 to
        // -0.3 the lower. At scale 1.02 a point 12 mm from the centre moves to 12.24 mm, just
        // outside the cornea's 1.01.
        const auto shell = [&](float scale, float lowest, float highest) {
            Surface surface = ball.Filtered([&](const Triangle& triangle) {
                const glm::vec3 direction = glm::normalize(ball.Centre(triangle) - centre);
                return direction.z > 0.3f && direction.y > lowest && direction.y < highest;
            });
            for (auto& point : surface.points) point = centre + (point - centre) * scale;
            return surface;
        };
        // The right eye goes first because "Eye" must already be in the list when "Eye_2" and the
        // shells name it as their parent; the FBX writer looks parents up among the parts it has
        // written.
        parts.push_back({right ? "Eye" : "Eye_2", ball, eyes.material, right ? "" : "Eye"});
        parts.push_back({right ? "Eye_1" : "Eye_3", shell(1.01f, -1, 1), clear, "Eye"});
        parts.push_back(
            {right ? "EyeOcclusion" : "EyeOcclusion_1", shell(1.02f, 0.25f, 1), clear, right ? "" : "EyeOcclusion"});
        parts.push_back({right ? "TearLine" : "TearLine_1", shell(1.02f, -1, -0.3f), clear, right ? "" : "TearLine"});
    }
}

void AddMouth(const SourceData& data, const Points& shape, std::vector<Part>& parts) {
    constexpr int TextureSize = 256;
    const auto materialOf = [](const Attachment& attachment) {
        return Material{Texture::Opaque(attachment.Diffuse().Resized(TextureSize, TextureSize)), 0.35f};
    };

    // The lower teeth are those that an open mouth moves.
    const Attachment& teeth = data.Attach("teeth/Teeth_Base");
    const Points opening = data.Shape("expression/units/caucasian/mouth-open");
    // Judges a tooth triangle by the body point that its first corner is tied to. The offsets are
    // those of the full shape, before the expression table's strength of 0.4, and the limit is 2
    // mm.
    const auto lower = [&](const Triangle& triangle) {
        return glm::length(opening[teeth.ties[triangle.points[0]].points[0]]) > 0.002f;
    };
    const Material enamel = materialOf(teeth);
    parts.push_back({"Teeth", teeth.On(shape).Filtered(std::not_fn(lower)), enamel});
    parts.push_back({"Teeth_1", teeth.On(shape).Filtered(lower), enamel, "Teeth"});

    const Attachment& tongue = data.Attach("tongue/tongue01");
    parts.push_back({"Tongue", tongue.On(shape), materialOf(tongue)});
}

}  // namespace

Model FaceRigModel(const SourceData& data, const Person& person) {
    Model dressed = person.Dressed();
    Model rigged{{}, dressed.joints};
    for (Part& part : dressed.parts) {
        if (part.name == "Body") {
            AddSkin(data, part, rigged.parts);
        } else if (part.name == "Eyes") {
            AddEyes(data, part, person.Shape(), rigged.parts);
        } else {
            // The name is free, since the skin itself is split into "Body.001" and so on.
            if (part.name == "Lashes") part.name = "Body";
            rigged.parts.push_back(std::move(part));
        }
    }
    // Added after the loop so that the mouth never comes before the head.
    AddMouth(data, person.Shape(), rigged.parts);

    // A region or shell without triangles stops the export here instead of leaving the rig with a
    // missing piece.
    for (const auto& part : rigged.parts) {
        if (part.surface.triangles.empty()) throw std::logic_error("The face rig's part " + part.name + " is empty");
    }
    return rigged;
}

// Expects a model whose first part is the head. The offsets are indexed by body point, so they fit
// while the head part keeps the body's points and loses triangles alone.
Model WithExpressions(const SourceData& data, Model model) {
    for (const auto& [name, shape, strength] : Expressions) {
        Points offsets = data.Shape(std::string("expression/units/caucasian/") + shape);
        for (auto& offset : offsets) offset *= strength;
        model.parts.front().blendShapes.push_back({name, std::move(offsets)});
    }
    return model;
}

}  // namespace People
