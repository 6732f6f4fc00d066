#pragma once

#include <string>

#include "surface.h"

namespace People {

struct Bone {
    std::string name;
    int parent;          // -1 for the hips
    std::string source;  // the bone of the source rig that starts where this one does
};

/// The 52 bones of every sample model, depth first, so that a bone's descendants follow it.
const std::vector<Bone>& Bones();

/// The index of a bone by its name without the prefix, such as "LeftArm".
int BoneIndex(const std::string& name);

/// How much of a point's movement comes from the named bone and the bones below it.
class LimbShare {
public:
    explicit LimbShare(const std::string& bone);
    float operator()(const Influences& influences) const { return influences.ShareOf(_first, _last); }

private:
    int _first;
    int _last;
};

/// Swings both arms of a surface towards the body, by `degrees` from the rest pose.
void LowerArms(Surface& surface, const Points& joints, float degrees);

}  // namespace People
