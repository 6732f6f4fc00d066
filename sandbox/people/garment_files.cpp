/*
 * Turns garment recipes into the files that the app and the backend load. A Garment is tailored
 * onto the template's mean body and again onto each sample body, and the differences between those
 * fits give its ties. WriteGarment first writes the preview, mask, ties, maps and model from the
 * mean-body fit. It then moves the same cloth onto the default body through the ties and writes a
 * second model, so the order of its steps matters. WriteBuiltInOutfit reuses Garment but stores
 * one self-contained binary model, and WriteCatalogue lists the wardrobe without building
 * anything.
 */
#include "garment_files.h"

#include <nlohmann/json.hpp>

#include "avatar_files.h"
#include "body_shape.h"
#include "eyewear.h"
#include "garment_ties.h"
#include "gltf_writer.h"
#include "preview.h"
#include "skeleton.h"
#include "tailor.h"

namespace People {
namespace {

constexpr int PreviewSize = 192;
constexpr int MaskSize = 512;
constexpr int SmallMapSize = 16;

// The encoder reads its input from disk, so the image passes through a PNG beside the target:
// "diffuse.ktx2" is made from "diffuse.source.png". Two simultaneous calls for one path would
// share that PNG.
void WriteKtx2(const Path& encoder, const Path& path, const Image& image, bool isColour) {
    const Path source = Path(path).replace_extension(".source.png");
    WriteFile(source, image.Png());
    // Build already runs several garments at once, so each encoder keeps to a single thread.
    std::vector<std::string> command = {encoder, "-ktx2", "-uastc", "-uastc_level", "0", "-no_multithreading"};
    // Normals and channels hold measurements rather than colours, and must not be treated as sRGB.
    if (!isColour) command.emplace_back("-linear");
    command.insert(command.end(), {"-output_file", path, "-file", source});
    RunProgram(command);
    std::filesystem::remove(source);
}

void WriteMaps(const Path& encoder, const Path& folder, const Attachment& source, const Material& material) {
    // Without a normal map, a small flat one stands in: (0.5, 0.5, 1) decodes through n * 2 - 1 to
    // (0, 0, 1), straight out of the surface.
    const Image normals = source.normalMap.empty() ? Image(SmallMapSize, SmallMapSize, {0.5f, 0.5f, 1, 1})
                                                   : Image::Load(source.folder / source.normalMap);
    // glTF reads occlusion from red, roughness from green and metalness from blue.
    const glm::vec4 occlusionRoughnessMetal(1, material.roughness, 0, 1);
    WriteKtx2(encoder, folder / "diffuse.ktx2", material.texture->image, true);
    WriteKtx2(encoder, folder / "normals.ktx2", normals, false);
    WriteKtx2(encoder, folder / "channels.ktx2", Image(SmallMapSize, SmallMapSize, occlusionRoughnessMetal), false);
}

/// The mask, in the body's texture space. Red is above a half where whatever lies beneath the garment is hidden;
/// green rises from zero around the garment's edges, where lower garments are tucked in.
Image Mask(const Surface& body, const std::vector<float>& depths) {
    std::vector<float> covered;
    for (const float depth : depths) covered.push_back(depth > 0);
    const std::vector<float> near = Blurred(covered, body.Neighbours(), 3);

    Image mask(MaskSize, MaskSize);
    body.ForEachTexel(MaskSize, [&](int x, int y, const Spot& spot) {
        // A depth equal to HiddenDepth gives a red of 0.5, and one and a half times that gives
        // 0.75. Green reaches full strength where the blurred cover is a half. Larger values are
        // clamped when the PNG is written.
        mask.At(x, y) = {spot.Of(depths) / HiddenDepth / 2, spot.Of(near) * 2, 0, 1};
    });
    // Texels that the loop didn't reach still have zero alpha, which is how FillGaps recognises
    // them.
    mask.FillGaps();
    return mask;
}

// The model is taken by value because lowering the arms moves its points, and the caller still
// needs the cloth in its rest pose for the mask, the ties and the model files.
Image Preview(Model model, bool isEyewear) {
    constexpr float ArmDegrees = 26;
    Surface& surface = model.parts.front().surface;
    if (isEyewear) {
        // The temples reach far back, which would put the lenses off centre.
        Framing framing = FramingOf(surface, 14);
        // The shift uses the extent before it is widened: an extent of 0.2 moves the centre by
        // 0.05 and then becomes 0.22.
        framing.centre.z += framing.extent / 4;
        framing.extent *= 1.1f;
        return RenderPreview(model, framing, PreviewSize);
    }
    LowerArms(surface, model.joints, ArmDegrees);
    return RenderPreview(model, FramingOf(surface, 8), PreviewSize);
}

void WriteModel(const Path& folder, const Model& model, const std::vector<glm::vec2>& bodyUvs,
                const std::string& textureFolder) {
    // ToGarmentGltf names its buffer "model.bin" inside the JSON, so the two files must stay
    // together under these names.
    const GarmentGltf gltf = ToGarmentGltf(model, bodyUvs, textureFolder);
    WriteFile(folder / "model.gltf", gltf.json);
    WriteFile(folder / "model.bin", gltf.buffer);
}

/// A garment on the body template, with what ties it to other bodies.
struct Garment {
    Garment(const SourceData& data, const BodyTemplate& bodyTemplate, const GarmentRecipe& recipe)
        : isEyewear(recipe.placement == Eyewear), tailor(data, bodyTemplate, recipe) {
        const Points& body = bodyTemplate.Mean().points;
        // Eyewear gets no joints, and so is exported without a skin. The model must be set before
        // the ties are made, since Cloth() reads it.
        model = {{{recipe.id, tailor.On(body), recipe.clothing.Weave(data)}}, isEyewear ? Points() : data.Joints(body)};

        std::vector<Points> tailored;
        // The fits are kept in the order of SampleBodies(), because TieGarment matches them to the
        // bodies by index.
        for (const auto& shape : bodyTemplate.SampleBodies()) tailored.push_back(tailor.On(shape).points);
        ties = TieGarment(bodyTemplate, Cloth(), tailored);
    }

    Surface& Cloth() { return model.parts.front().surface; }

    /// The preview, the mask and the ties.
    void WriteFitFiles(const Path& folder, const Surface& body) {
        // Ties are held per point, but the files need one entry per stored vertex. Gathering them
        // through the cloth's own layout keeps them in the order of the model's vertices, with a
        // point repeated wherever the layout splits it.
        const VertexLayout layout = Cloth().Layout();
        // Eyewear hides nothing, so its depths are zero and its mask has neither red nor green.
        const auto depths = isEyewear ? std::vector<float>(body.points.size()) : CoverDepths(body, Cloth());
        WriteFile(folder / "preview.png", Preview(model, isEyewear).Png());
        WriteFile(folder / "mask.png", Mask(body, depths).Png());
        WriteFile(folder / "idx.dat", BytesOf(layout.Gather(ties.vertices)));
        WriteFile(folder / "offsets.dat", BytesOf(layout.Gather(ties.offsets)));
    }

    bool isEyewear;
    Tailor tailor;
    Model model;
    GarmentTies ties;
};

}  // namespace

void WriteGarment(const Path& output, const Path& encoder, const SourceData& data, const BodyTemplate& bodyTemplate,
                  const GarmentRecipe& recipe) {
    const Path folder = output / "served/cdn/clothes" / recipe.id;
    Garment garment(data, bodyTemplate, recipe);
    // This has to come before the cloth is moved to the default body below, as the mask compares
    // it with the mean body.
    garment.WriteFitFiles(folder, bodyTemplate.Mean());
    WriteMaps(encoder, folder, recipe.clothing.Source(data), garment.model.parts.front().material);

    const EyewearNotes notes = garment.isEyewear ? PrepareEyewear(bodyTemplate, garment.Cloth()) : NoEyewear();
    WriteFile(folder / "annotation.json", notes.annotation);
    WriteFile(folder / "support_displacements.json", notes.supportDisplacements);
    WriteModel(folder, garment.model, garment.tailor.BodyUvs(), "");

    const Points& defaultBody = bodyTemplate.SampleBodies().front();
    const Path fittedFolder = CatalogueAvatarFolder(output) / "export/cloth" / recipe.id;
    // The ties place the cloth here, rather than the tailor, so the stored fit agrees with what
    // the app computes for this body. The ties themselves stay as they were made on the mean body.
    garment.Cloth().points = garment.ties.On(bodyTemplate.Positions(defaultBody));
    // Joints have to follow the new body. Eyewear must keep its list empty, or it would be
    // exported with a skin.
    if (!garment.isEyewear) garment.model.joints = data.Joints(defaultBody);
    // The fitted model shares the maps of the first one through a relative path. From
    // "a/export/cloth/x" to "served/cdn/clothes/x" that is "../../../../served/cdn/clothes/x/";
    // the closing slash is needed because file names are appended directly.
    WriteModel(fittedFolder, garment.model, garment.tailor.BodyUvs(),
               folder.lexically_relative(fittedFolder).string() + "/");
}

void WriteBuiltInOutfit(const Path& output, const SourceData& data, const BodyTemplate& bodyTemplate) {
    const Path folder = output / "app/garments" / BuiltInOutfit().id;
    Garment garment(data, bodyTemplate, BuiltInOutfit());
    garment.WriteFitFiles(folder, bodyTemplate.Mean());
    // ToGlb embeds the textures, so this outfit needs neither the KTX2 encoder nor separate maps.
    WriteFile(folder / "model.glb", ToGlb(garment.model));
}

void WriteCatalogue(const Path& output) {
    nlohmann::json records;
    nlohmann::json ids;
    for (const auto& garment : Wardrobe()) {
        const nlohmann::json title = {{"eng", garment.englishTitle}, {"rus", garment.russianTitle}};
        // The id doubles as the model name and as the folder in the preview link, so it must match
        // the folder that WriteGarment fills.
        records.push_back({{"id", garment.id},
                           {"model", garment.id},
                           {"base", "template"},
                           {"size", "M"},
                           {"layer", garment.placement.layer},
                           {"placement", garment.placement.name},
                           {"type", garment.placement == Eyewear ? "glasses" : "clothes"},
                           {"brand", "Mirrorling"},
                           {"sex", "unisex"},
                           {"age", "adult"},
                           {"preview_link", "clothes/" + garment.id + "/preview.png"},
                           {"title", title},
                           {"description", title}});
        ids.push_back(garment.id);
    }
    const nlohmann::json avatar = {{"aid", DefaultPerson().id}, {"clothes", ids}};
    WriteFile(output / "served/catalogue/clothes.json", records.dump(2));
    WriteFile(output / "served/catalogue/avatars.json",
              nlohmann::json{{"cache", nlohmann::json::array({avatar})}}.dump(2));
}

}  // namespace People
