#include "source_data.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <numeric>

#include "skeleton.h"

namespace People {
namespace {

using Json = nlohmann::json;
using Heirs = std::vector<std::vector<int>>;

constexpr float MetresPerUnit = 0.1f;
constexpr float MetresPerShapeStep = MetresPerUnit / 1000;
const std::string StartSuffix = "____head";

Json ReadJson(const Path& path) {
    return Json::parse(ReadFile(path));
}

glm::vec3 ReadVector(const Json& numbers, size_t first = 0) {
    return {numbers.at(first).get<float>(), numbers.at(first + 1).get<float>(), numbers.at(first + 2).get<float>()};
}

/// A source bone without a counterpart leaves its weight to its nearest ancestor that has one.
Heirs FindHeirs(const Json& sourceBones) {
    Heirs heirs;
    for (const auto& sourceBone : sourceBones) {
        std::string name = sourceBone["name"];
        if (name.ends_with(StartSuffix)) name.resize(name.size() - StartSuffix.size());
        const std::string side = name.ends_with(".L") ? "Left" : "Right";
        const auto counterpart = std::ranges::find(Bones(), name, &Bone::source);

        if (counterpart != Bones().end()) {
            heirs.push_back({int(counterpart - Bones().begin())});
        } else if (name.starts_with("toe")) {
            heirs.push_back({BoneIndex(side + "ToeBase")});
        } else if (name.starts_with("shoulder")) {
            heirs.push_back({BoneIndex(side + "Shoulder"), BoneIndex(side + "Shoulder"), BoneIndex(side + "Arm")});
        } else {
            heirs.push_back(heirs.at(sourceBone["parent"].get<size_t>()));
        }
    }
    return heirs;
}

/// From a share for each bone.
Influences Strongest(std::vector<float> shares) {
    Influences influences;
    for (int slot = 0; slot < 4; ++slot) {
        const auto strongest = std::ranges::max_element(shares);
        if (*strongest <= 0) break;
        influences.bones[slot] = uint8_t(strongest - shares.begin());
        influences.weights[slot] = std::exchange(*strongest, 0.0f);
    }
    const float total = glm::dot(influences.weights, glm::vec4(1));
    influences.weights = total > 0 ? influences.weights / total : glm::vec4(1, 0, 0, 0);
    return influences;
}

Influences ReadInfluences(const Json& model, size_t point, const Heirs& heirs) {
    const Json& indices = model["skinIndices"];
    const Json& weights = model["skinWeights"];
    std::vector<float> shares(Bones().size());
    const size_t slots = model["influencesPerVertex"];
    for (size_t slot = point * slots; slot < (point + 1) * slots; ++slot) {
        const auto& bones = heirs.at(indices.at(slot).get<size_t>());
        for (const int bone : bones) shares[bone] += weights.at(slot).get<float>() / float(bones.size());
    }
    return Strongest(std::move(shares));
}

/// Reads the faces of the first material. A face is a set of flags, its points, its material and its coordinates.
std::vector<Triangle> ReadTriangles(const std::vector<uint32_t>& faces) {
    constexpr uint32_t QuadFlag = 1;
    std::vector<Triangle> triangles;
    for (size_t at = 0; at < faces.size();) {
        const size_t corners = faces[at] & QuadFlag ? 4 : 3;
        const uint32_t* points = &faces[at + 1];
        const uint32_t material = points[corners];
        const uint32_t* uvs = points + corners + 1;
        for (size_t corner = 2; material == 0 && corner < corners; ++corner) {
            triangles.push_back(
                {{points[0], points[corner - 1], points[corner]}, {uvs[0], uvs[corner - 1], uvs[corner]}});
        }
        at += 2 + 2 * corners;
    }
    return triangles;
}

Surface ReadSurface(const Json& model, const Heirs& heirs) {
    Surface surface;
    const Json& vertices = model["vertices"];
    for (size_t point = 0; point < vertices.size() / 3; ++point) {
        surface.points.push_back(ReadVector(vertices, point * 3) * MetresPerUnit);
        surface.influences.push_back(ReadInfluences(model, point, heirs));
    }
    const std::vector<float> uvs = model["uvs"][0];
    for (size_t at = 0; at < uvs.size(); at += 2) surface.uvs.emplace_back(uvs[at], 1 - uvs[at + 1]);
    surface.triangles = ReadTriangles(model["faces"]);
    return surface;
}

/// The source lets the arms pull on the slopes of the shoulders as far as the neck, which folds them over when an arm
/// is raised. There the collar bones take the arms' weight.
void SteadyShoulders(const Points& joints, Surface& surface) {
    constexpr float FadeWidth = 0.06f;
    for (const std::string side : {"Left", "Right"}) {
        const int arm = BoneIndex(side + "Arm");
        const int collarBone = BoneIndex(side + "Shoulder");
        for (size_t point = 0; point < surface.points.size(); ++point) {
            const glm::vec3 at = surface.points[point];
            const float inwards = glm::smoothstep(0.0f, FadeWidth, std::abs(joints[arm].x) - std::abs(at.x));
            const float upwards = glm::smoothstep(-FadeWidth, 0.0f, at.y - joints[arm].y);
            std::vector<float> shares(Bones().size());
            const Influences& old = surface.influences[point];
            for (int slot = 0; slot < 4; ++slot) shares[old.bones[slot]] += old.weights[slot];
            const float moved = shares[arm] * inwards * upwards;
            if (moved <= 0) continue;
            shares[arm] -= moved;
            shares[collarBone] += moved;
            surface.influences[point] = Strongest(std::move(shares));
        }
    }
}

/// The triangles to turn over so that each connected piece of a surface is wound one way, the way of most of it.
/// Only edges that join two triangles carry the winding across.
std::vector<bool> AgainstTheirPiece(const std::vector<Triangle>& triangles) {
    struct Use {
        size_t triangle;
        bool forwards;  // from the lower point to the higher
    };
    std::map<std::pair<uint32_t, uint32_t>, std::vector<Use>> edges;
    for (size_t triangle = 0; triangle < triangles.size(); ++triangle) {
        const auto& points = triangles[triangle].points;
        for (int corner = 0; corner < 3; ++corner) {
            const uint32_t from = points[corner];
            const uint32_t to = points[(corner + 1) % 3];
            edges[std::minmax(from, to)].push_back({triangle, from < to});
        }
    }

    std::vector<int> turned(triangles.size(), -1);  // against the first of its piece, or -1 before it is reached
    std::vector<bool> against(triangles.size());
    for (size_t first = 0; first < triangles.size(); ++first) {
        if (turned[first] >= 0) continue;
        std::vector<size_t> piece = {first};
        turned[first] = 0;
        for (size_t next = 0; next < piece.size(); ++next) {
            const size_t triangle = piece[next];
            const auto& points = triangles[triangle].points;
            for (int corner = 0; corner < 3; ++corner) {
                const auto& uses = edges.at(std::minmax(points[corner], points[(corner + 1) % 3]));
                if (uses.size() != 2) continue;
                const Use& here = uses[0].triangle == triangle ? uses[0] : uses[1];
                const Use& there = uses[0].triangle == triangle ? uses[1] : uses[0];
                if (turned[there.triangle] >= 0) continue;
                turned[there.triangle] = turned[triangle] ^ int(here.forwards == there.forwards);
                piece.push_back(there.triangle);
            }
        }
        const auto turnedOnes = std::ranges::count_if(piece, [&](size_t triangle) { return turned[triangle] == 1; });
        const int minority = turnedOnes * 2 > std::ssize(piece) ? 0 : 1;
        for (const size_t triangle : piece) against[triangle] = turned[triangle] == minority;
    }
    return against;
}

/// A source garment's collar is wound against the stand that it folds over, so that its outside faces out as the
/// stand's does; one sheet can't have both. As a collar is sewn, it becomes two plies: the turned triangles are wound
/// as their neighbours, and a second ply of them, wound as the source has them, lies the cloth's thickness above, on
/// points of its own. Works on the surface as it lies on the neutral body.
void SewPlies(Attachment& attachment) {
    constexpr float Thickness = 0.002f;
    Surface& surface = attachment.surface;
    const std::vector<bool> against = AgainstTheirPiece(surface.triangles);
    std::vector<Triangle> outer;
    for (size_t triangle = 0; triangle < against.size(); ++triangle) {
        if (!against[triangle]) continue;
        Triangle& inner = surface.triangles[triangle];
        outer.push_back(inner);
        std::swap(inner.points[1], inner.points[2]);
        std::swap(inner.uvs[1], inner.uvs[2]);
    }
    if (outer.empty()) return;

    Points outwards(surface.points.size(), glm::vec3(0));
    for (const Triangle& triangle : outer) {
        const auto [a, b, c] = triangle.points;
        const glm::vec3 area = glm::cross(surface.points[b] - surface.points[a], surface.points[c] - surface.points[a]);
        for (const uint32_t point : triangle.points) outwards[point] += area;
    }
    std::map<uint32_t, uint32_t> copies;
    for (Triangle& triangle : outer) {
        for (uint32_t& point : triangle.points) {
            const auto [copy, added] = copies.try_emplace(point, uint32_t(surface.points.size()));
            if (added) {
                const float length = glm::length(outwards[point]);
                const glm::vec3 lift = length > 0 ? outwards[point] / length * Thickness : glm::vec3(0);
                Attachment::Tie tie = attachment.ties[point];
                tie.offset += lift;
                attachment.ties.push_back(tie);
                surface.points.push_back(surface.points[point] + lift);
                surface.influences.push_back(surface.influences[point]);
            }
            point = copy->second;
        }
    }
    surface.triangles.insert(surface.triangles.end(), outer.begin(), outer.end());
}

}  // namespace

Points Attachment::PointsOn(const Points& body) const {
    Points points;
    for (const auto& [tied, weights, offset] : ties) {
        points.push_back(body[tied[0]] * weights.x + body[tied[1]] * weights.y + body[tied[2]] * weights.z + offset);
    }
    return points;
}

Surface Attachment::On(const Points& body) const {
    Surface fitted = surface;
    fitted.points = PointsOn(body);
    return fitted;
}

Image Attachment::Occlusion() const {
    const Path path = folder / "textures" / (folder.filename().string() + "_ao.png");
    return exists(path) ? Image::Load(path) : Image();
}

SourceData::SourceData(const Path& package) : _data(package / "public/data") {
    const Json model = ReadJson(_data / "models/human_full_size.json");
    _heirs = FindHeirs(model["bones"]);
    _body = ReadSurface(model, _heirs);
    _jointPoints = model["metadata"]["joint_pos_idxs"];
    SteadyShoulders(Joints(_body.points), _body);

    // The shapes are stored in the sorted order of their names, which is the order in which a JSON object is read.
    const Json list = ReadJson(package / "src/json/targets/target-list.json");
    for (const auto& entry : list["targets"].items()) _shapeIndices.emplace(entry.key(), _shapeIndices.size());
}

Points SourceData::Shape(const std::string& name) const {
    const auto index = _shapeIndices.find("data/targets/" + name + ".target");
    if (index == _shapeIndices.end()) throw std::invalid_argument("There is no body shape " + name);

    std::vector<glm::i16vec3> steps(_body.points.size());
    const std::streamsize size = std::ssize(BytesOf(steps));
    std::ifstream file(_data / "targets/targets.bin", std::ios::binary);
    if (!file.seekg(size * std::streamsize(index->second)).read(reinterpret_cast<char*>(steps.data()), size)) {
        throw std::runtime_error("Can't read the body shape " + name);
    }
    Points offsets;
    for (const auto& step : steps) offsets.push_back(glm::vec3(step) * MetresPerShapeStep);
    return offsets;
}

glm::vec3 SourceData::Joint(const std::string& sourceBone, const Points& body) const {
    const auto& around = _jointPoints.at(sourceBone + StartSuffix);
    glm::vec3 sum(0);
    for (const uint32_t point : around) sum += body[point];
    return sum / float(around.size());
}

Points SourceData::Joints(const Points& body) const {
    Points joints;
    for (const auto& bone : Bones()) joints.push_back(Joint(bone.source, body));

    // The source rig's root lies behind the body; the hips turn about a place between the legs and the spine.
    const glm::vec3 legs = (joints[BoneIndex("LeftUpLeg")] + joints[BoneIndex("RightUpLeg")]) / 2.0f;
    joints[BoneIndex("Hips")] = glm::mix(legs, joints[BoneIndex("Spine")], 0.4f);
    return joints;
}

const Attachment& SourceData::Attach(const std::string& name) const {
    const std::lock_guard lock(_mutex);
    if (const auto known = _attachments.find(name); known != _attachments.end()) return known->second;

    Attachment attachment;
    attachment.folder = _data / "proxies" / name;
    const Json model = ReadJson(attachment.folder / (attachment.folder.filename().string() + ".json"));
    attachment.surface = ReadSurface(model, _heirs);
    for (size_t point = 0; point < attachment.surface.points.size(); ++point) {
        attachment.ties.push_back({model["ref_vIdxs"].at(point), ReadVector(model["weights"].at(point)),
                                   ReadVector(model["offsets"].at(point)) * MetresPerUnit});
    }
    attachment.surface.points = attachment.PointsOn(_body.points);
    SewPlies(attachment);
    SteadyShoulders(Joints(_body.points), attachment.surface);
    for (const auto& hidden : model["metadata"]["deleteVerts"]) attachment.hides.push_back(hidden != 0);
    attachment.diffuseMap = model["materials"][0].value("mapDiffuse", "");
    attachment.normalMap = model["materials"][0].value("mapNormal", "");
    return _attachments.emplace(name, std::move(attachment)).first->second;
}

}  // namespace People
