/*
 * Defines the sample skeleton as one flat list and poses arms with it. The list is built depth
 * first, with each limb finished before the next begins, so a bone and all its descendants fill
 * one unbroken range of indices. LimbShare depends on that order to sum up a limb's influence, and
 * LowerArms uses this share to decide how far each point follows the swing.
 */
#include "skeleton.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <stdexcept>

namespace People {
namespace {

const std::string Prefix = "mixamorig:";

std::vector<Bone> MakeBones() {
    std::vector<Bone> bones;
    // Each link becomes the child of the one before it, and the index of the last is returned so
    // that further chains can branch from there. A parent of -1 starts the root.
    const auto chain = [&](int parent, std::initializer_list<std::pair<std::string, std::string>> links) {
        for (const auto& [name, source] : links) {
            bones.push_back({Prefix + name, parent, source});
            parent = int(bones.size()) - 1;
        }
        return parent;
    };
    const std::pair<std::string, std::string> sides[] = {{"Left", ".L"}, {"Right", ".R"}};

    const int hips = chain(-1, {{"Hips", "root"}});
    const int chest = chain(hips, {{"Spine", "spine04"}, {"Spine1", "spine02"}, {"Spine2", "spine01"}});
    chain(chest, {{"Neck", "neck01"}, {"Head", "head"}});
    for (const auto& [side, suffix] : sides) {
        const int hand = chain(chest, {{side + "Shoulder", "clavicle" + suffix},
                                       {side + "Arm", "upperarm01" + suffix},
                                       {side + "ForeArm", "lowerarm01" + suffix},
                                       {side + "Hand", "wrist" + suffix}});
        // Source fingers are numbered from 1, thumb first: the left index finger's second joint,
        // LeftHandIndex2, comes from finger2-2.L.
        int number = 0;
        for (const char* finger : {"Thumb", "Index", "Middle", "Ring", "Pinky"}) {
            ++number;
            for (int joint = 1, parent = hand; joint <= 3; ++joint) {
                parent = chain(parent, {{fmt::format("{}Hand{}{}", side, finger, joint),
                                         fmt::format("finger{}-{}{}", number, joint, suffix)}});
            }
        }
    }
    for (const auto& [side, suffix] : sides) {
        chain(hips, {{side + "UpLeg", "upperleg01" + suffix},
                     {side + "Leg", "lowerleg01" + suffix},
                     {side + "Foot", "foot" + suffix},
                     {side + "ToeBase", "toe2-1" + suffix}});
    }
    return bones;
}

}  // namespace

const std::vector<Bone>& Bones() {
    // Built at the first call and shared from then on, so references and indices into it stay
    // valid.
    static const std::vector<Bone> bones = MakeBones();
    return bones;
}

// Throws for an unknown name, and also for one that already carries the prefix, as it is added
// here.
int BoneIndex(const std::string& name) {
    const auto bone = std::ranges::find(Bones(), Prefix + name, &Bone::name);
    if (bone == Bones().end()) throw std::invalid_argument("There is no bone " + name);
    return int(bone - Bones().begin());
}

// The range grows while the next bone's parent lies within it. LeftArm is bone 7 and its last
// finger joint is 24; bone 25, RightShoulder, hangs from bone 3, so the range ends at 24.
LimbShare::LimbShare(const std::string& bone) : _first(BoneIndex(bone)), _last(_first) {
    while (_last + 1 < std::ssize(Bones()) && Bones()[_last + 1].parent >= _first) ++_last;
}

void LowerArms(Surface& surface, const Points& joints, float degrees) {
    for (const auto& [arm, sense] : {std::pair{"LeftArm", -1.0f}, {"RightArm", 1.0f}}) {
        const LimbShare share(arm);
        const glm::vec3 shoulder = joints[BoneIndex(arm)];
        // The senses are opposite because the arms point opposite ways along x. At 30 degrees, a
        // point 0.5 m out from the shoulder comes to 0.433 m out and 0.25 m down.
        const glm::quat swing = glm::angleAxis(glm::radians(degrees) * sense, glm::vec3(0, 0, 1));
        for (size_t index = 0; index < surface.points.size(); ++index) {
            glm::vec3& point = surface.points[index];
            // A share of 0 leaves the point alone, 1 swings it fully and 0.5 takes it halfway
            // along a straight line, which blends the shoulder. The surface needs an influence for
            // every point.
            point = glm::mix(point, shoulder + swing * (point - shoulder), share(surface.influences[index]));
        }
    }
}

}  // namespace People
