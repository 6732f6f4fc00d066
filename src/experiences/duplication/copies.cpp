/*
 * Copies scene objects below an anchor, and binds a skinned mesh to another rig by collecting the
 * matching bones and poses in local vectors first and writing them to the target at the very end.
 */
#include "experiences/duplication/copies.h"

#include <algorithm>

#include "core/log.h"
#include "engine/scene/object_template.h"

namespace Vorn::Experiences {

Ref<SceneObject> CopyToAnchor(const SceneObject& original, SceneObject& anchor) {
    Ref<SceneObject> copy = Instantiate(original, &anchor.GetTransform());
    for (SceneObject* object : copy->Subtree()) object->SetLayer(anchor.Layer());
    return copy;
}

void SkinExtension::CopyRigFrom(SkinnedMeshRenderer& target, const SkinnedMeshRenderer* source) {
    if (!source || !source->SharedMesh()) return Log::Warning("Can't copy rig, source does not exists");
    const std::vector<Ref<Transform>>& sourceBones = source->Bones();
    const std::vector<Mat4>& sourcePoses = source->SharedMesh()->Data().bindPoses;
    if (target.Bones().size() != sourceBones.size() || sourcePoses.size() < sourceBones.size()) {
        return Log::Warning("Can't copy rig, count of bones not equal");
    }

    std::vector<Ref<Transform>> bones;
    std::vector<Mat4> poses;
    for (const Ref<Transform>& bone : target.Bones()) {
        // A null bone on either side never matches, so a single missing bone in the target refuses
        // the whole rig.
        const auto match = std::ranges::find_if(
            sourceBones, [&](const Ref<Transform>& other) { return bone && other && other->Name() == bone->Name(); });
        if (match == sourceBones.end()) return Log::Warning("Can't copy rig, naming not equal");
        bones.push_back(*match);
        // Poses stay parallel to the target's bones, not the source's: if the target's bone 0 is
        // found as the source's bone 5, the source's pose 5 becomes pose 0.
        poses.push_back(sourcePoses[match - sourceBones.begin()]);
    }
    target.SetBones(std::move(bones));
    if (Mesh* mesh = target.SharedMesh()) mesh->Edit().bindPoses = std::move(poses);
}

}  // namespace Vorn::Experiences
