/*
 * Writes models as glTF, either as one binary file or as JSON with a separate buffer. Document
 * collects the JSON and the binary data side by side: each piece of data is appended to the
 * buffer, and the index of its entry is handed back for others to refer to. Both writers add the
 * model first, then one material per part in the same order, because meshes refer to materials by
 * position. The buffer's entry comes last, when its length is final.
 */
#include "gltf_writer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <numeric>

#include "skeleton.h"

namespace People {
namespace {

using Json = nlohmann::json;

enum ComponentType { UnsignedByte = 5121, UnsignedShort = 5123, Float = 5126 };
enum Target { NoTarget = 0, VertexTarget = 34962, IndexTarget = 34963 };
// The armature is the node that Document's initial JSON already holds, so it must stay first in
// that list.
constexpr int ArmatureNode = 0;

Json ToJson(glm::vec3 vector) {
    return {vector.x, vector.y, vector.z};
}

// Rounds the size up to a multiple of four: 5 becomes 8, and 8 stays 8. glTF wants its floats and
// the chunks of a binary file aligned this way.
void PadToWord(Bytes& bytes, char padding) {
    bytes.resize((bytes.size() + 3) / 4 * 4, padding);
}

class Document {
public:
    Json json = {{"asset", {{"version", "2.0"}, {"generator", "Mirrorling sample builder"}}},
                 {"scene", 0},
                 {"scenes", {{{"name", "Scene"}, {"nodes", {ArmatureNode}}}}},
                 {"nodes", {{{"name", "Armature"}}}}};
    Bytes buffer;

    // The list is created by its first entry. The returned index stays valid because entries are
    // only ever appended.
    int Add(const char* list, Json entry) {
        json[list].push_back(std::move(entry));
        return int(json[list].size()) - 1;
    }

    int AddView(std::string_view bytes, Target target) {
        // The offset is read before the bytes are appended, and the length leaves out the padding:
        // after a view of 14 bytes at 0, the next one starts at 16.
        Json view = {{"buffer", 0}, {"byteOffset", buffer.size()}, {"byteLength", bytes.size()}};
        // The target is meant for vertex and index data; images and bind matrices go without.
        if (target != NoTarget) view["target"] = target;
        buffer += bytes;
        PadToWord(buffer, '\0');
        return Add("bufferViews", view);
    }

    // Values are copied as raw memory, so T must be tightly packed and agree with `type` and
    // `component`. Nothing checks this.
    template <class T>
    int AddAccessor(const std::vector<T>& values, const char* type, ComponentType component = Float,
                    Target target = VertexTarget) {
        return Add("accessors", {{"bufferView", AddView(BytesOf(values), target)},
                                 {"componentType", component},
                                 {"count", values.size()},
                                 {"type", type}});
    }

    // glTF requires the bounds of position data. The list must not be empty, as its first entry
    // starts them off.
    int AddPositions(const Points& positions) {
        glm::vec3 low = positions.front();
        glm::vec3 high = low;
        for (const auto& position : positions) {
            low = glm::min(low, position);
            high = glm::max(high, position);
        }
        const int accessor = AddAccessor(positions, "VEC3");
        json["accessors"][accessor].update({{"min", ToJson(low)}, {"max", ToJson(high)}});
        return accessor;
    }

    int AddNode(Json node, int parent) {
        const int index = Add("nodes", std::move(node));
        json["nodes"][parent]["children"].push_back(index);
        return index;
    }

    /// Adds each part with the material of the same index, then the skeleton.
    void AddModel(const Model& model) {
        const bool skinned = !model.joints.empty();
        // The empty name leads to the armature, so parts without a parent need no special case. A
        // part must come after its parent, otherwise at() throws.
        std::map<std::string, int> nodes = {{"", ArmatureNode}};
        for (const auto& part : model.parts) {
            Json node = {{"name", part.name}, {"mesh", AddMesh(part, skinned)}};
            // Skin 0 doesn't exist yet at this point; AddSkeleton adds it below, as the document's
            // one skin.
            if (skinned) node["skin"] = 0;
            nodes[part.name] = AddNode(node, nodes.at(part.parent));
        }
        if (skinned) AddSkeleton(model.joints);
    }

private:
    int AddMesh(const Part& part, bool skinned) {
        // Every attribute is gathered through this one layout, which gives them equal counts and
        // the same vertex order.
        const VertexLayout layout = part.Layout();
        Json attributes = {{"POSITION", AddPositions(layout.Gather(part.surface.points))},
                           {"NORMAL", AddAccessor(layout.Gather(part.Normals()), "VEC3")},
                           {"TEXCOORD_0", AddAccessor(layout.uvs, "VEC2")}};
        if (skinned) {
            std::vector<glm::u8vec4> bones;
            std::vector<glm::vec4> weights;
            for (const auto& influences : layout.Gather(part.surface.influences)) {
                bones.push_back(influences.bones);
                weights.push_back(influences.weights);
            }
            attributes["JOINTS_0"] = AddAccessor(bones, "VEC4", UnsignedByte);
            attributes["WEIGHTS_0"] = AddAccessor(weights, "VEC4");
        }

        // Indices are narrowed to 16 bits, so a mesh must have fewer than 65536 vertices: index
        // 65536 would turn into 0.
        const std::vector<uint16_t> indices(layout.indices.begin(), layout.indices.end());
        // The material index is the number of meshes added so far, 0 for the first part. Callers
        // therefore have to add a material for each part, even when parts share a texture.
        Json primitive = {{"attributes", attributes},
                          {"indices", AddAccessor(indices, "SCALAR", UnsignedShort, IndexTarget)},
                          {"material", json["meshes"].size()}};
        Json mesh = {{"name", part.name}};
        for (const auto& shape : part.blendShapes) {
            primitive["targets"].push_back({{"POSITION", AddPositions(layout.Gather(shape.offsets))}});
            // glTF has no field for the names of blend shapes; keeping them in the mesh's extras
            // is a common convention.
            mesh["extras"]["targetNames"].push_back(shape.name);
        }
        mesh["primitives"] = Json::array({primitive});
        return Add("meshes", mesh);
    }

    void AddSkeleton(const Points& joints) {
        std::vector<int> nodes;
        std::vector<glm::mat4> inverseBinds;
        for (const auto& bone : Bones()) {
            // The number of nodes made so far is the index of the current bone. Parents must come
            // before their children in Bones(), as their nodes are looked up here.
            const glm::vec3 joint = joints[nodes.size()];
            const bool root = bone.parent < 0;
            // Joints are given in model space but nodes are relative to their parent: a joint at
            // height 1.4 under one at 1.2 gets a translation of 0.2.
            const Json node = {{"name", bone.name},
                               {"translation", ToJson(root ? joint : joint - joints[bone.parent])}};
            nodes.push_back(AddNode(node, root ? ArmatureNode : nodes[bone.parent]));
            // Bones have no rotation at rest, so undoing the joint's position is the whole
            // inverse. Bone and inverse then cancel out, and the rest pose leaves the mesh
            // unchanged.
            inverseBinds.push_back(glm::translate(glm::mat4(1), -joint));
        }
        Add("skins", {{"joints", nodes},
                      {"skeleton", nodes.front()},
                      {"inverseBindMatrices", AddAccessor(inverseBinds, "MAT4", Float, NoTarget)}});
    }
};

// The metallic factor is written out because glTF takes a missing one as 1.
Json MaterialOf(const Part& part, int texture) {
    return {{"name", part.name},
            {"pbrMetallicRoughness",
             {{"baseColorTexture", {{"index", texture}}},
              {"metallicFactor", 0},
              {"roughnessFactor", part.material.roughness}}}};
}

// The array holds four letters and the terminator. Copying exactly four characters keeps the zero
// that belongs to "BIN\0", which a plain string conversion would drop.
Bytes Chunk(const char (&kind)[5], const Bytes& content) {
    return Bytes(BytesOf(std::vector{uint32_t(content.size())})) + Bytes(kind, 4) + content;
}

}  // namespace

Bytes ToGlb(const Model& model) {
    Document document;
    document.AddModel(model);

    std::map<const Texture*, int> textures;
    for (const auto& part : model.parts) {
        const Texture& texture = *part.material.texture;
        // Textures are told apart by address, so parts that share one store its image once.
        if (!textures.contains(&texture)) {
            const int image = document.Add("images", {{"name", part.name},
                                                      {"bufferView", document.AddView(texture.encoded, NoTarget)},
                                                      {"mimeType", texture.cutOut ? "image/png" : "image/jpeg"}});
            textures[&texture] = document.Add("textures", {{"source", image}});
        }
        Json material = MaterialOf(part, textures[&texture]);
        if (texture.cutOut) material.update({{"alphaMode", "MASK"}, {"alphaCutoff", part.material.alphaCutoff}});
        document.Add("materials", material);
    }
    document.Add("buffers", {{"byteLength", document.buffer.size()}});

    constexpr uint32_t Version = 2;
    constexpr uint32_t HeaderSize = 12;
    Bytes text = document.json.dump();
    // Spaces are harmless after JSON, where zeros would not be. The buffer needs no padding here,
    // since AddView leaves it aligned.
    PadToWord(text, ' ');
    const Bytes chunks = Chunk("JSON", text) + Chunk("BIN\0", document.buffer);
    // The header is the four letters, the version and the length of the whole file, itself
    // included: 12 bytes plus the chunks.
    return "glTF" + Bytes(BytesOf(std::vector{Version, HeaderSize + uint32_t(chunks.size())})) + chunks;
}

GarmentGltf ToGarmentGltf(const Model& model, const std::vector<glm::vec2>& bodyUvs, const std::string& textureFolder) {
    const Part& part = model.parts.front();
    Document document;
    document.AddModel(model);
    // These coordinates are per point, so they go through the layout that AddMesh used and line up
    // with the first set.
    const int secondUvs = document.AddAccessor(part.Layout().Gather(bodyUvs), "VEC2");
    document.json["meshes"][0]["primitives"][0]["attributes"]["TEXCOORD_1"] = secondUvs;

    const char* extension = "KHR_texture_basisu";
    // The extension is required, not just used, because the textures name no ordinary image to
    // fall back on.
    document.json["extensionsUsed"] = document.json["extensionsRequired"] = Json::array({extension});
    const auto addMap = [&](const char* file) {
        const int image = document.Add("images", {{"uri", textureFolder + file}, {"mimeType", "image/ktx2"}});
        return document.Add("textures", {{"extensions", {{extension, {{"source", image}}}}}});
    };
    Json material = MaterialOf(part, addMap("diffuse.ktx2"));
    // The factor multiplies the map, which already holds the roughness in green. Leaving 0.85 here
    // would give 0.85 * 0.85, about 0.72.
    material["pbrMetallicRoughness"].update(
        {{"metallicRoughnessTexture", {{"index", addMap("channels.ktx2")}}}, {"roughnessFactor", 1}});
    material.update({{"normalTexture", {{"index", addMap("normals.ktx2")}}}, {"doubleSided", true}});
    document.Add("materials", material);
    document.Add("buffers", {{"uri", "model.bin"}, {"byteLength", document.buffer.size()}});
    return {document.json.dump(), document.buffer};
}

}  // namespace People
