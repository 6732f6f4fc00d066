/*
 * Writes a model as a binary FBX file. Document's constructor turns the armature, bones, parts and
 * bind pose into numbered objects joined by connections, and Encoded then puts the header,
 * settings and type counts around them. Node encodes its values as it is built, but the end
 * offsets of records are known only while writing, so those are filled in afterwards. Bones have
 * to be added before parts, because skinning finds them by index.
 */
#include "fbx_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "skeleton.h"

namespace People {
namespace {

constexpr uint32_t FileVersion = 7400;
// Three 32-bit fields and the one-byte name length, all zero: 3 * 4 + 1 = 13.
constexpr size_t NullRecordSize = 13;  // the record that ends a list of nodes

// Copies the value as it lies in memory, so the width written is that of the argument's type; that
// is why callers cast sizes to uint32_t. FBX is little-endian, which this matches on a
// little-endian machine.
template <class T>
void Put(Bytes& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Makes Encode write binary data as type 'R' rather than as a string. It holds a reference, so the
// bytes must live until the node has been built.
struct Raw {
    const Bytes& bytes;
};

/// A record of the file: a name, a few typed values and the records below it.
class Node {
public:
    // Encodes the values from left to right and keeps no reference to them. The C++ type picks the
    // type code: 100 is written as a 32-bit integer, 100.0 as a double and an int64_t as an object
    // number, so changing a literal's type changes the file.
    template <class... Values>
    explicit Node(std::string name, const Values&... values) : _name(std::move(name)) {
        (Encode(values), ...);
    }

    // The reference lasts until the next Add on the same node, which may move the children. Fill a
    // child completely before adding its sibling.
    Node& Add(Node child) { return _children.emplace_back(std::move(child)); }

    template <class... Values>
    Node& Add(std::string name, const Values&... values) {
        return Add(Node(std::move(name), values...));
    }

    // Writes the end offset, the number of values, their size in bytes, the name and the values,
    // then the children. The end is counted from the start of the file, so `out` must already hold
    // everything before this record. A record "Version" with one int32_t that starts at byte 27
    // takes 13 + 7 + 5 bytes and stores 52 as its end.
    void Write(Bytes& out) const {
        const size_t start = out.size();
        Put(out, uint32_t(0));  // where the record ends, set below
        Put(out, _count);
        Put(out, uint32_t(_values.size()));
        // The length has a single byte, which limits a name to 255 characters.
        out += char(_name.size());
        out += _name;
        out += _values;
        for (const Node& child : _children) child.Write(out);
        // Readers take the end of a record without values for the start of its list.
        if (!_children.empty() || _count == 0) out.append(NullRecordSize, '\0');
        // Known only now that the children are written. The bytes are copied because the field may
        // lie at an unaligned address.
        const auto end = uint32_t(out.size());
        std::memcpy(out.data() + start, &end, sizeof end);
    }

private:
    // Each Encode calls this once, which keeps the count in step with the values.
    void Begin(char type) {
        _values += type;
        ++_count;
    }
    void Encode(bool value) {
        Begin('C');
        _values += char(value);
    }
    void Encode(int32_t value) {
        Begin('I');
        Put(_values, value);
    }
    void Encode(int64_t value) {
        Begin('L');
        Put(_values, value);
    }
    void Encode(double value) {
        Begin('D');
        Put(_values, value);
    }
    // Needed because a string literal would otherwise convert to bool, which C++ prefers over
    // building a string_view.
    void Encode(const char* value) { Encode(std::string_view(value)); }
    void Encode(const std::string& value) { Encode(std::string_view(value)); }
    // The length is stored in front, so zero bytes inside the text survive; object names contain
    // one.
    void Encode(std::string_view value) {
        Begin('S');
        Put(_values, uint32_t(value.size()));
        _values += value;
    }
    void Encode(const Raw& value) {
        Begin('R');
        Put(_values, uint32_t(value.bytes.size()));
        _values += value.bytes;
    }
    void Encode(const std::vector<int32_t>& values) { EncodeArray('i', values); }
    void Encode(const std::vector<double>& values) { EncodeArray('d', values); }

    // Arrays have lower-case type codes and count as one value. Three doubles are written as the
    // count 3, the encoding 0, the size 24 and then the 24 bytes.
    template <class T>
    void EncodeArray(char type, const std::vector<T>& values) {
        Begin(type);
        Put(_values, uint32_t(values.size()));
        Put(_values, uint32_t(0));  // not compressed
        Put(_values, uint32_t(values.size() * sizeof(T)));
        _values += BytesOf(values);
    }

    std::string _name;
    Bytes _values;
    uint32_t _count = 0;
    std::vector<Node> _children;
};

/// An entry of a property list.
template <class... Values>
Node P(const char* name, const char* type, const char* label, const char* flags, const Values&... values) {
    return Node("P", name, type, label, flags, values...);
}

// Lays the components out vector by vector: two points give x, y, z, x, y, z.
template <class Vector>
std::vector<double> Flat(const std::vector<Vector>& vectors) {
    std::vector<double> values;
    values.reserve(vectors.size() * Vector::length());
    for (const auto& vector : vectors) {
        for (int axis = 0; axis < Vector::length(); ++axis) values.push_back(vector[axis]);
    }
    return values;
}

// glm stores columns, so the matrix is written column by column and a translation lands in the
// elements 12 to 14.
std::vector<double> Flat(const glm::mat4& matrix) {
    return Flat(std::vector<glm::vec4>{matrix[0], matrix[1], matrix[2], matrix[3]});
}

/// Numbers the objects, counts them by type and links them.
class Document {
public:
    // The order matters: AddSkeleton fills `_bones` and `_binds` before the parts use them, and
    // the bind pose comes last because it lists both bones and meshes.
    explicit Document(const Model& model) {
        Node armature = Object("Model", "Armature", "Model", "Null");
        armature.Add("Version", 232);
        armature.Add("Properties70");
        _armature = AddObject(std::move(armature), "Model");
        // The number 0 stands for the root of the scene, which has no object of its own.
        Connect(_armature, 0);
        if (!model.joints.empty()) AddSkeleton(model.joints);
        // The empty name leads to the armature, so a part without a parent hangs from it. A parent
        // has to come before its children in the model; `at` throws for a name not yet added.
        std::map<std::string, int64_t> models = {{"", _armature}};
        for (const auto& part : model.parts) models[part.name] = AddPart(part, models.at(part.parent));
        if (!model.joints.empty()) AddBindPose();
    }

    Bytes Encoded() const {
        Node header("FBXHeaderExtension");
        header.Add("FBXHeaderVersion", 1003);
        // Cast because Encode has no unsigned overload and the call would be ambiguous.
        header.Add("FBXVersion", int32_t(FileVersion));
        header.Add("Creator", "Mirrorling sample builder");

        Node settings("GlobalSettings");
        settings.Add("Version", 1000);
        Node& properties = settings.Add("Properties70");
        // The frame of the model's points: y up, the face towards +z, metres.
        constexpr std::pair<const char*, int32_t> Axes[] = {
            {"UpAxis", 1},    {"UpAxisSign", 1},    {"FrontAxis", 2},      {"FrontAxisSign", 1},
            {"CoordAxis", 0}, {"CoordAxisSign", 1}, {"OriginalUpAxis", 1}, {"OriginalUpAxisSign", 1}};
        for (const auto& [axis, value] : Axes) properties.Add(P(axis, "int", "Integer", "", value));
        // FBX counts in centimetres, so a unit of one metre is 100.
        properties.Add(P("UnitScaleFactor", "double", "Number", "", 100.0));
        properties.Add(P("OriginalUnitScaleFactor", "double", "Number", "", 100.0));

        Node definitions("Definitions");
        definitions.Add("Version", 100);
        // Starts at one for the GlobalSettings, which `_counts` does not include.
        int32_t total = 1;
        for (const auto& [type, count] : _counts) total += count;
        definitions.Add("Count", total);
        definitions.Add("ObjectType", "GlobalSettings").Add("Count", 1);
        for (const auto& [type, count] : _counts) definitions.Add("ObjectType", type).Add("Count", count);

        // A 23-byte signature. Starting from a std::string lets the zero bytes be appended one at
        // a time; within a literal they would end the text.
        Bytes out = std::string("Kaydara FBX Binary  ") + '\0' + '\x1a' + '\0';
        Put(out, FileVersion);
        for (const Node* node :
             std::array<const Node*, 5>{&header, &settings, &definitions, &_objects, &_connections}) {
            node->Write(out);
        }
        // The list of top-level records ends like a list of children does.
        out.append(NullRecordSize, '\0');

        // The footer: a padded block, the version again and the closing mark of the format.
        constexpr unsigned char Closing[] = {0xf8, 0x5a, 0x8c, 0x6a, 0xde, 0xf5, 0xd9, 0x7e,
                                             0xec, 0xe9, 0x0c, 0xe3, 0x75, 0x8f, 0x29, 0x0b};
        out.append(16, '\0');
        // Adds 1 to 16 bytes: a size of 100 grows by 12 to 112, and a size that is already a
        // multiple of 16 grows by a full 16.
        out.append(16 - out.size() % 16, '\0');
        Put(out, uint32_t(0));
        Put(out, FileVersion);
        out.append(120, '\0');
        out.append(reinterpret_cast<const char*>(Closing), sizeof Closing);
        return out;
    }

private:
    /// A new object; its name is stored with its class, as readers expect.
    Node Object(const char* type, const std::string& name, const char* className, const char* kind) {
        // The separator's length is given because its first byte is zero. A bone "Neck" is thus
        // stored as "Neck", the bytes 0 and 1, and "Model".
        return Node(type, _nextId++, name + std::string("\0\1", 2) + className, kind);
    }

    /// Adds an object made by `Object` and gives its number.
    int64_t AddObject(Node object, const std::string& type) {
        ++_counts[type];
        _objects.Add(std::move(object));
        return _nextId - 1;
    }

    // "OO" links an object to an object; the overload below uses "OP" to link it to a named
    // property of the parent. The child comes first in both.
    void Connect(int64_t child, int64_t parent) { _connections.Add("C", "OO", child, parent); }
    void Connect(int64_t child, int64_t parent, const char* property) {
        _connections.Add("C", "OP", child, parent, property);
    }

    void AddSkeleton(const Points& joints) {
        for (const auto& bone : Bones()) {
            // `_bones` grows by one in each pass, so its size is the index of the current bone.
            // Parents must therefore precede their children in Bones().
            const glm::vec3 joint = joints[_bones.size()];
            // Bones have no rotation in the rest pose, so the position relative to the parent is a
            // plain difference: a joint at height 1.2 under one at 1.0 gets 0.2.
            const glm::vec3 local = bone.parent < 0 ? joint : joint - joints[bone.parent];
            Node model = Object("Model", bone.name, "Model", "LimbNode");
            model.Add("Version", 232);
            model.Add("Properties70")
                .Add(P("Lcl Translation", "Lcl Translation", "", "A", double(local.x), double(local.y),
                       double(local.z)));
            const int64_t id = AddObject(std::move(model), "Model");
            Connect(id, bone.parent < 0 ? _armature : _bones[bone.parent]);
            _bones.push_back(id);
            // Keeps the joint's place in the file's frame, unlike the local translation above, for
            // the clusters and the bind pose.
            _binds.emplace_back(id, glm::translate(glm::mat4(1), joint));

            // The attribute is what marks the model node as a bone of a skeleton.
            Node attribute = Object("NodeAttribute", bone.name, "NodeAttribute", "LimbNode");
            attribute.Add("TypeFlags", "Skeleton");
            Connect(AddObject(std::move(attribute), "NodeAttribute"), id);
        }
    }

    // One layout serves geometry, skin and blend shapes, so that a vertex index means the same
    // vertex in all three.
    int64_t AddPart(const Part& part, int64_t parent) {
        const VertexLayout layout = part.Layout();
        Node model = Object("Model", part.name, "Model", "Mesh");
        model.Add("Version", 232);
        model.Add("Properties70");
        const int64_t id = AddObject(std::move(model), "Model");
        Connect(id, parent);
        const int64_t geometry = AddGeometry(part, layout);
        Connect(geometry, id);
        Connect(AddMaterial(part), id);
        if (!_bones.empty()) {
            AddSkin(layout.Gather(part.surface.influences), geometry);
            // The points are already in the file's frame, hence the identity. Appending after the
            // bones keeps the bones' entries in `_binds` at their own indices.
            _binds.emplace_back(id, glm::mat4(1));
        }
        if (!part.blendShapes.empty()) AddBlendShapes(part, layout, geometry);
        return id;
    }

    int64_t AddGeometry(const Part& part, const VertexLayout& layout) {
        Node geometry = Object("Geometry", part.name, "Geometry", "Mesh");
        geometry.Add("Properties70");
        geometry.Add("GeometryVersion", 124);
        geometry.Add("Vertices", Flat(layout.Gather(part.surface.points)));
        const std::vector<int32_t> corners(layout.indices.begin(), layout.indices.end());
        std::vector<int32_t> polygons = corners;
        // The last corner of a polygon is stored inverted, so the triangle 0, 1, 2 becomes 0, 1,
        // -3. `corners` stays as it was for the normals and UVs.
        for (size_t last = 2; last < polygons.size(); last += 3) polygons[last] = ~polygons[last];  // ends a polygon
        geometry.Add("PolygonVertexIndex", polygons);

        const Points vertexNormals = layout.Gather(part.Normals());
        Points normals;
        normals.reserve(corners.size());
        // Repeats each vertex's normal for each corner that uses it, as the "ByPolygonVertex" and
        // "Direct" mapping demands.
        for (const int32_t corner : corners) normals.push_back(vertexNormals[corner]);
        Node& normalLayer = geometry.Add("LayerElementNormal", 0);
        normalLayer.Add("Version", 101);
        normalLayer.Add("Name", "");
        normalLayer.Add("MappingInformationType", "ByPolygonVertex");
        normalLayer.Add("ReferenceInformationType", "Direct");
        normalLayer.Add("Normals", Flat(normals));

        std::vector<glm::vec2> uvs;
        uvs.reserve(layout.uvs.size());
        // FBX measures v from the bottom of the picture, so 0.25 becomes 0.75.
        for (const auto& uv : layout.uvs) uvs.emplace_back(uv.x, 1 - uv.y);
        Node& uvLayer = geometry.Add("LayerElementUV", 0);
        uvLayer.Add("Version", 101);
        uvLayer.Add("Name", "UVMap");
        uvLayer.Add("MappingInformationType", "ByPolygonVertex");
        uvLayer.Add("ReferenceInformationType", "IndexToDirect");
        uvLayer.Add("UV", Flat(uvs));
        // The layout has one UV for each of its vertices, so the corner indices serve for UVs too,
        // here without the inverted ends.
        uvLayer.Add("UVIndex", corners);

        Node& materialLayer = geometry.Add("LayerElementMaterial", 0);
        materialLayer.Add("Version", 101);
        materialLayer.Add("Name", "");
        materialLayer.Add("MappingInformationType", "AllSame");
        materialLayer.Add("ReferenceInformationType", "IndexToDirect");
        // The index 0 means the first material connected to the mesh's model, which AddPart links.
        materialLayer.Add("Materials", std::vector<int32_t>{0});

        Node& layer = geometry.Add("Layer", 0);
        layer.Add("Version", 100);
        // Names the element of each kind that belongs to the layer, by its type and the 0 it was
        // created with.
        for (const char* element : {"LayerElementNormal", "LayerElementUV", "LayerElementMaterial"}) {
            Node& entry = layer.Add("LayerElement");
            entry.Add("Type", element);
            entry.Add("TypedIndex", 0);
        }
        return AddObject(std::move(geometry), "Geometry");
    }

    int64_t AddMaterial(const Part& part) {
        Node material = Object("Material", part.name, "Material", "");
        material.Add("Version", 102);
        material.Add("ShadingModel", "phong");
        material.Add("MultiLayer", 0);
        Node& properties = material.Add("Properties70");
        properties.Add(P("DiffuseColor", "Color", "", "A", 1.0, 1.0, 1.0));
        // A phong material names its highlight's exponent; readers take the roughness from it as 1 - sqrt(s) / 10. An
        // exponent under one would be no highlight at all, which readers take for a missing one.
        const double shininess = std::max(std::pow(10 * (1 - double(part.material.roughness)), 2), 1.0);
        // A roughness of 0.35 gives 6.5 squared, 42.25, which reads back as 1 - 6.5 / 10 = 0.35. A
        // roughness of 1 would give 0; raised to 1 it reads back as 0.9.
        properties.Add(P("ShininessExponent", "double", "Number", "", shininess));
        properties.Add(P("Shininess", "double", "Number", "", shininess));
        const int64_t id = AddObject(std::move(material), "Material");
        Connect(TextureOf(part), id, "DiffuseColor");
        return id;
    }

    /// The texture object of a part's picture, which parts that share the picture share as well.
    int64_t TextureOf(const Part& part) {
        // Sharing goes by the address of the texture, so equal pictures held in two objects are
        // written twice. A shared picture takes its name from the first part that uses it. Each
        // part needs a texture, as the pointer is used without a test.
        const Texture* picture = part.material.texture.get();
        if (const auto known = _textures.find(picture); known != _textures.end()) return known->second;
        const std::string file = "textures/" + part.name + "." + picture->Extension();

        Node video = Object("Video", part.name, "Video", "Clip");
        video.Add("Type", "Clip");
        video.Add("Properties70").Add(P("Path", "KString", "XRefUrl", "", file));
        video.Add("UseMipMap", 0);
        video.Add("Filename", file);
        video.Add("RelativeFilename", file);
        // The encoded picture travels inside the file; the path names it.
        video.Add("Content", Raw{picture->encoded});
        const int64_t videoId = AddObject(std::move(video), "Video");

        Node texture = Object("Texture", part.name, "Texture", "");
        texture.Add("Type", "TextureVideoClip");
        texture.Add("Version", 202);
        texture.Add("Properties70");
        // The same name, separator and class that `Object` builds. The explicit lengths count the
        // zero byte: 2 + 7 for Texture and 2 + 5 for Video.
        texture.Add("TextureName", part.name + std::string("\0\1Texture", 9));
        texture.Add("Media", part.name + std::string("\0\1Video", 7));
        texture.Add("FileName", file);
        texture.Add("RelativeFilename", file);
        const int64_t id = AddObject(std::move(texture), "Texture");
        Connect(videoId, id);
        return _textures[picture] = id;
    }

    /// A cluster for each bone that moves some of the vertices.
    void AddSkin(const std::vector<Influences>& influences, int64_t geometry) {
        Node skin = Object("Deformer", "Skin", "Deformer", "Skin");
        skin.Add("Version", 101);
        skin.Add("Link_DeformAcuracy", 50.0);
        const int64_t skinId = AddObject(std::move(skin), "Deformer");
        Connect(skinId, geometry);

        // Turns the four slots of each vertex into one list of vertices and weights for each bone,
        // the form that clusters need.
        std::vector<std::vector<int32_t>> indices(_bones.size());
        std::vector<std::vector<double>> weights(_bones.size());
        for (size_t vertex = 0; vertex < influences.size(); ++vertex) {
            for (int slot = 0; slot < 4; ++slot) {
                // An unused slot still holds some bone number, which must not put the vertex into
                // that bone's cluster.
                if (influences[vertex].weights[slot] <= 0) continue;
                const uint8_t bone = influences[vertex].bones[slot];
                indices[bone].push_back(int32_t(vertex));
                weights[bone].push_back(influences[vertex].weights[slot]);
            }
        }
        for (size_t bone = 0; bone < _bones.size(); ++bone) {
            if (indices[bone].empty()) continue;
            // Correct because AddSkeleton put the bones into `_binds` first and in order.
            const glm::mat4& bind = _binds[bone].second;
            Node cluster = Object("Deformer", Bones()[bone].name, "SubDeformer", "Cluster");
            cluster.Add("Version", 100);
            cluster.Add("UserData", "", "");
            cluster.Add("Indexes", indices[bone]);
            cluster.Add("Weights", weights[bone]);
            cluster.Add("Transform", Flat(glm::inverse(bind)));  // from the mesh's frame to the bone's
            cluster.Add("TransformLink", Flat(bind));            // the bone in the frame of the file
            const int64_t clusterId = AddObject(std::move(cluster), "Deformer");
            Connect(clusterId, skinId);
            // The cluster acts on the skin, and the bone is linked beneath the cluster as the
            // thing that drives it.
            Connect(_bones[bone], clusterId);
        }
    }

    /// One channel with one target shape for each blend shape, holding the vertices that it moves.
    void AddBlendShapes(const Part& part, const VertexLayout& layout, int64_t geometry) {
        Node deformer = Object("Deformer", part.name, "Deformer", "BlendShape");
        deformer.Add("Version", 100);
        const int64_t deformerId = AddObject(std::move(deformer), "Deformer");
        Connect(deformerId, geometry);

        for (const auto& shape : part.blendShapes) {
            // Vertices that the layout made from the same point get the same offset, so a seam
            // does not open when the shape moves.
            const Points offsets = layout.Gather(shape.offsets);
            std::vector<int32_t> indices;
            Points moves;
            for (size_t vertex = 0; vertex < offsets.size(); ++vertex) {
                // Only moved vertices are listed: offsets of zero at 0 and 1 and a real one at 2
                // give the single index 2.
                if (offsets[vertex] == glm::vec3(0)) continue;
                indices.push_back(int32_t(vertex));
                moves.push_back(offsets[vertex]);
            }
            if (indices.empty()) {  // a shape without any vertex is taken for a broken one
                indices.push_back(0);
                moves.emplace_back(0);
            }

            Node channel = Object("Deformer", shape.name, "SubDeformer", "BlendShapeChannel");
            channel.Add("Version", 100);
            channel.Add("DeformPercent", 0.0);
            // The target is fully reached at 100 percent; the zero above leaves the face neutral
            // on loading.
            channel.Add("FullWeights", std::vector<double>{100});
            const int64_t channelId = AddObject(std::move(channel), "Deformer");
            Connect(channelId, deformerId);

            Node target = Object("Geometry", shape.name, "Geometry", "Shape");
            target.Add("Version", 100);
            target.Add("Indexes", indices);
            target.Add("Vertices", Flat(moves));
            // One zero vector for each listed vertex. Like the positions, the normals of a shape
            // are differences from the base mesh.
            target.Add("Normals", std::vector<double>(moves.size() * 3, 0.0));
            Connect(AddObject(std::move(target), "Geometry"), channelId);
        }
    }

    /// The rest pose: where each bone and mesh is in the frame of the file.
    void AddBindPose() {
        Node pose = Object("Pose", "BindPose", "Pose", "BindPose");
        pose.Add("Type", "BindPose");
        pose.Add("Version", 100);
        // Must equal the number of entries written below, which is why both come from `_binds`.
        pose.Add("NbPoseNodes", int32_t(_binds.size()));
        for (const auto& [id, matrix] : _binds) {
            Node& entry = pose.Add("PoseNode");
            entry.Add("Node", id);
            entry.Add("Matrix", Flat(matrix));
        }
        // The number is dropped because the pose is not connected to anything; its entries refer
        // to the objects by number.
        AddObject(std::move(pose), "Pose");
    }

    // Starts far from 0, the number reserved for the scene's root.
    int64_t _nextId = 1'000'000;
    Node _objects{"Objects"};
    Node _connections{"Connections"};
    // Filled by AddObject, so the definitions agree with the objects written.
    std::map<std::string, int32_t> _counts;
    int64_t _armature = 0;
    std::vector<int64_t> _bones;                        // by the index of the bone
    std::vector<std::pair<int64_t, glm::mat4>> _binds;  // bones first, in their order
    // Borrowed pointers used as keys; the model must outlive the document's construction.
    std::map<const Texture*, int64_t> _textures;
};

}  // namespace

// The document exists for this one expression, while the caller's model is alive.
Bytes ToFbx(const Model& model) {
    return Document(model).Encoded();
}

}  // namespace People
