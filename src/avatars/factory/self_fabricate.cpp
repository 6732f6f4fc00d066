/*
 * Turns a model that sits in the scene into an avatar the list can show. Initialize compares
 * formats, readies the asset, files an embedded record with the server data and sets up the
 * configuration. Then it announces configuration, transform and model, in that order.
 */
#include "avatars/factory/self_fabricate.h"

#include "avatars/loading/gltf_custom_asset.h"
#include "core/settings.h"
#include "engine/render/renderer.h"

namespace Mirrorling {
namespace {

/// Owns the embedded avatar while nobody is signed in.
constexpr const char* kNoUser = "nobody";

// Vto and Fbx lead to the same file.
constexpr std::pair<ModelFormat, const char*> kDefaultAvatarFiles[] = {
    {ModelFormat::Vto, "model_T.fbx"},       {ModelFormat::Fbx, "model_T.fbx"},
    {ModelFormat::GlbExport, "model_T.glb"}, {ModelFormat::Glb, "model_T.glb"},
    {ModelFormat::Usdz, "model_T.usdz"},     {ModelFormat::MetaHumanZip, "metahuman.zip"},
    {ModelFormat::CC3Zip, "cc.zip"},         {ModelFormat::CC3Fbx, "model_with_face_rig.fbx"},
};

std::shared_ptr<VornAvatar> MakeEmbeddedRecord() {
    ScanMetaData scan;
    scan.status = ScanStatus::Embedded;
    auto record = std::make_shared<VornAvatar>(scan);
    // Joined without a separator, so a slash between the two has to come from the setting.
    const std::string folder = Settings::Current().Text("cdn.defaultAvatarUrl") + "app_default_avatar/";
    for (const auto& [format, file] : kDefaultAvatarFiles) {
        record->UrlsOf(format) = std::make_shared<SelfFabricatedAvatarUrls>(folder + file);
    }
    return record;
}

}  // namespace

MIRRORLING_REGISTER(SelfFabricate);

void SelfFabricate::Describe(Type<SelfFabricate>& type) {
    type.Field("server", &SelfFabricate::server).Field("user", &SelfFabricate::user);
    type.Field("avatar", &SelfFabricate::avatar).Field("_currAv", &SelfFabricate::_currAv);
    type.Field("avatarConfigurationCreatedEvent", &SelfFabricate::avatarConfigurationCreatedEvent);
    type.Field("avatarTransformCreatedEvent", &SelfFabricate::avatarTransformCreatedEvent);
    type.Field("avatarGltfCreatedEvent", &SelfFabricate::avatarGltfCreatedEvent);
}

void SelfFabricate::Initialize() {
    if (_currAv->format != avatar->format) return Destroy(&GetObject());

    const Ref<GltfCustomAsset> asset = GetComponent<GltfCustomAsset>();
    if (!asset->CurrentScene()) asset->InstantiateMainScene();
    asset->MarkLoaded();
    if (const Ref<Renderer> body = GetObject().GetComponentInChildren<Renderer>(Search::All)) body->OwnMaterial();

    // No user yet and a user without an account both end up under kNoUser.
    const std::string userId = user->Last() && user->Last()->HasAccount() ? user->Last()->UserId() : kNoUser;
    // Has to be there before the announcement: ScrollerController looks the scan up by user and
    // avatar id, and leaves out a configuration that has none. Running again replaces the record
    // under the same id.
    server->Last()->UserAvatar().Users()[userId].Avatars[avatar->id] = MakeEmbeddedRecord();
    avatar->SetUp(userId, avatar->scan_id, avatar->id, avatar->format);

    // The list attaches the transform and the model to the entry that the configuration opened,
    // and the model completes it, so this order matters.
    avatarConfigurationCreatedEvent->InvokePrimary(avatar);
    avatarTransformCreatedEvent->InvokePrimary(&GetTransform());
    avatarGltfCreatedEvent->InvokePrimary(asset);
}

}  // namespace Mirrorling
