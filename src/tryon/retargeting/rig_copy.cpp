#include "tryon/retargeting/rig_copy.h"

#include <algorithm>

#include "core/log.h"
#include "engine/scene/scene_object.h"

namespace Vorn::VTO {
namespace {

/// The names that a renderer's bones had when it was first rebound. The bones it then takes belong to an avatar, and
/// lose their names when that avatar is destroyed.
class AuthoredBones final : public SceneComponent {
public:
    static const std::vector<std::string>& Of(SkinnedMeshRenderer& renderer) {
        std::vector<std::string>& names = renderer.GetObject().GetOrAddComponent<AuthoredBones>()->_names;
        if (names.empty()) {
            for (const Ref<Transform>& bone : renderer.Bones()) names.push_back(bone ? bone->Name() : "");
        }
        return names;
    }

private:
    std::vector<std::string> _names;
};

/// Answers whether every bone had a counterpart.
bool Rebind(SkinnedMeshRenderer& target, const SkinnedMeshRenderer& source) {
    const std::vector<std::string>& names = AuthoredBones::Of(target);
    const std::vector<Mat4>& sourcePoses = source.SharedMesh()->Data().bindPoses;
    const std::size_t sourceCount = std::min(source.Bones().size(), sourcePoses.size());

    std::vector<Ref<Transform>> bones(names.size());
    std::vector<Mat4> poses(names.size(), Mat4(0));
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
        for (std::size_t other = 0; other < sourceCount && !bones[slot]; ++other) {
            const Ref<Transform>& bone = source.Bones()[other];
            if (!bone || bone->Name() != names[slot]) continue;
            bones[slot] = bone;
            poses[slot] = sourcePoses[other];
        }
    }
    target.SetBones(bones);
    target.SharedMesh()->Edit().bindPoses = std::move(poses);
    return std::ranges::all_of(bones, [](const Ref<Transform>& bone) { return bone != nullptr; });
}

}  // namespace

void SkinnedMeshRendererExtend::CopyRigFrom(SkinnedMeshRenderer& target, const SkinnedMeshRenderer& source) {
    if (target.Bones().size() != source.Bones().size()) Log::Warning("Can't copy rig, count of bones not equal");
    if (!Rebind(target, source)) Log::Warning("Can't copy rig, naming not equal");
}

/// Binds the skinned mesh beside it to another one's bones when it is created.
class SkinMeshTransfer final : public SceneComponent {
public:
    static void Describe(Type<SkinMeshTransfer>& type) { type.Field("avatarSkin", &SkinMeshTransfer::avatarSkin); }

private:
    void OnCreate() override { Rebind(*GetComponent<SkinnedMeshRenderer>(), *avatarSkin); }

    Ref<SkinnedMeshRenderer> avatarSkin;
};

MIRRORLING_REGISTER(SkinMeshTransfer);

}  // namespace Vorn::VTO
