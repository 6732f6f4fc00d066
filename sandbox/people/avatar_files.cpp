/*
 * Writes finished people to disk in the formats and folders that the app and the backend's
 * downloads use. WriteExports and WriteTryOnFiles produce the files that served people and the
 * default person have in common; the two public writers add the rest and choose the folders. The
 * face model is built once per person, and expressions are added to it with WithExpressions.
 * WritePeopleIndex writes no models, only the list that leads to them.
 */
#include "avatar_files.h"

#include <nlohmann/json.hpp>

#include "export_formats.h"
#include "face_rig.h"
#include "fbx_writer.h"
#include "gltf_writer.h"

namespace People {
namespace {

// Several formats share one file. Each name here must match one that WriteExports, WriteTryOnFiles
// or WriteServedPerson writes, or the index would point to nothing.
const nlohmann::json FilesByFormat = {
    {"glb", "model_T.glb"},
    {"glb_export", "model_T.glb"},
    {"fbx", "model_T.fbx"},
    {"usdz", "model_T.usdz"},
    {"vto", "model_vto.glb"},
    {"T_undressed", "model_undressed.glb"},
    {"vto_undressed", "model_undressed.glb"},
    {"dat", "model_vto_parametric.dat"},
    {"dat_undressed", "model_vto_parametric.dat"},
    {"cc_zip", "cc.zip"},
    {"metahuman_zip", "metahuman.zip"},
    {"fbx_body_with_face_blendshapes", "model_with_face_rig.fbx"},
    {"glb_body_without_face_blendshapes", "model_face.glb"},
};

// `expressiveFace` must come with its expressions, as none are added here. The skin is the texture
// of the first part of `dressed`, so that part must exist and have one.
void WriteExports(const Path& folder, const Model& dressed, const Model& expressiveFace) {
    const Bytes glb = ToGlb(dressed);
    const Bytes fbx = ToFbx(dressed);
    const Bytes faceFbx = ToFbx(expressiveFace);
    const ArchiveEntry skin = {"textures/skin.jpg", dressed.parts.front().material.texture->encoded};
    WriteFile(folder / "model_T.glb", glb);
    WriteFile(folder / "model_T.fbx", fbx);
    WriteFile(folder / "model_T.usdz", ToUsdz(dressed));
    WriteFile(folder / "model_with_face_rig.fbx", faceFbx);
    WriteFile(folder / "cc.zip", ToZip({{"model_with_face_rig.fbx", faceFbx}, skin}));
    WriteFile(folder / "metahuman.zip", ToZip({{"model_T.fbx", fbx}, skin}));
}

void WriteTryOnFiles(const Path& folder, const BodyTemplate& bodyTemplate, const Person& person) {
    WriteFile(folder / "model_vto.glb", ToGlb(person.DressedForTryOn()));
    WriteFile(folder / "model_vto_parametric.dat", BytesOf(bodyTemplate.Positions(person.Shape())));
    WriteFile(folder / "preview.png", person.Portrait().Png());
}

}  // namespace

void WriteServedPerson(const Path& output, const SourceData& data, const BodyTemplate& bodyTemplate,
                       const PersonRecipe& recipe, const Person& person) {
    const Path folder = output / "served/people" / recipe.id;
    // Stays without expressions for model_face.glb; only the copy passed to the exports gets them.
    const Model face = FaceRigModel(data, person);
    WriteExports(folder, person.Dressed(), WithExpressions(data, face));
    WriteTryOnFiles(folder, bodyTemplate, person);
    WriteFile(folder / "model_undressed.glb", ToGlb(person.Undressed()));
    WriteFile(folder / "model_face.glb", ToGlb(face));
}

void WritePeopleIndex(const Path& output) {
    nlohmann::json index;
    for (const auto& recipe : ServedPeople()) {
        // File names are the same for everyone, because they are relative to the folder that
        // WriteServedPerson names after the id.
        index.push_back({{"id", recipe.id},
                         {"name", recipe.name},
                         {"sex", recipe.sex},
                         {"preview", "preview.png"},
                         {"files", FilesByFormat}});
    }
    WriteFile(output / "served/people/people.json", index.dump(2));
}

void WriteDefaultPerson(const Path& output, const SourceData& data, const BodyTemplate& bodyTemplate,
                        const Person& person) {
    const Path folder = output / "app/people/default";
    // Unlike a served person's, this face carries its expressions into model_face.glb too.
    const Model face = WithExpressions(data, FaceRigModel(data, person));
    const Bytes faceGlb = ToGlb(face);
    WriteFile(folder / "model.glb", ToGlb(person.Dressed()));
    WriteFile(folder / "model_undressed.glb", ToGlb(person.Undressed()));
    WriteFile(folder / "model_face.glb", faceGlb);
    WriteFile(folder / "preview.png", person.Portrait().Png());
    // The template holds just the first part of the face.
    WriteFile(output / "app/people/face_template.glb", ToGlb({{face.parts.front()}}));
    // The face scene has materials of its own for these parts.
    for (const auto& [part, file] :
         {std::pair{"Eye", "eye"}, {"Body", "lashes"}, {"Teeth", "teeth"}, {"Tongue", "tongue"}}) {
        // The result of the search is dereferenced at once, so the face must have parts with these
        // four names, each with a texture. The encoded bytes are written as they are, under the
        // extension of their own format.
        const Texture& texture = *std::ranges::find(face.parts, part, &Part::name)->material.texture;
        WriteFile(output / "app/people/face" / (std::string(file) + "." + texture.Extension()), texture.encoded);
    }

    WriteExports(output / "served/cdn/app_default_avatar", person.Dressed(), face);
    WriteTryOnFiles(CatalogueAvatarFolder(output), bodyTemplate, person);
}

Path CatalogueAvatarFolder(const Path& output) {
    // The id comes from DefaultPerson(), not from the person given to WriteDefaultPerson, so that
    // person must be the one built from this recipe.
    return output / "served/cdn/default/avatars" / DefaultPerson().id;
}

}  // namespace People
