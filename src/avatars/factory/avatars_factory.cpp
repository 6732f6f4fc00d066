#include "avatars/factory/avatars_factory.h"

#include "avatars/cache/caching_download_provider.h"
#include "avatars/loading/gltf_custom_asset.h"
#include "core/log.h"
#include "core/text.h"

namespace Mirrorling {
namespace {

/// Resolved for every avatar, whatever format is shown: the try-on and the export read the others.
constexpr ModelFormat kResolvedFormats[] = {ModelFormat::Glb, ModelFormat::UndressedGlb, ModelFormat::UndressedVto};
constexpr double kSecondsToWaitForSignIn = 4;
constexpr double kFirstListRetrySeconds = 2;
constexpr double kLongestListRetrySeconds = 60;

bool IsReady(const ScanMetaData& scan) {
    using namespace ScanStatus;
    return scan.status == CalcOk || scan.status == LinkOk || scan.status == LinkDone;
}

Task<Ref<AvatarGltfImport>> NoImporter() {
    co_return nullptr;
}

}  // namespace

MIRRORLING_REGISTER(AvatarsFactory);

void AvatarsFactory::Describe(Type<AvatarsFactory>& type) {
    using Self = AvatarsFactory;
    type.Field("server", &Self::server).Field("user", &Self::user).Field("singleAvatar", &Self::singleAvatar);
    type.Field("_avatarConfiguration", &Self::_avatarConfiguration).Field("embeddedAvatars", &Self::embeddedAvatars);
    type.Field("avatarUpload", &Self::avatarUpload).Field("avatarProcessing", &Self::avatarProcessing);
    type.Field("avatarDeepLinked", &Self::avatarDeepLinked).Field("avatarConfigSelect", &Self::avatarConfigSelect);
    type.Field("avatarFails", &Self::avatarFails);
    type.Field("avatarConfigurationCreatedEvent", &Self::avatarConfigurationCreatedEvent);
    type.Field("avatarTransformCreatedEvent", &Self::avatarTransformCreatedEvent);
    type.Field("avatarGltfCreatedEvent", &Self::avatarGltfCreatedEvent);
}

void AvatarsFactory::OnStart() {
    // While the app acts for nobody, nobody's avatars are listed.
    if (!user->Last() || !user->Last()->HasAccount()) {
        FallBackOnEmbedded();
        return;
    }
    avatarUpload->OnPrimaryEvent.Add(this, &AvatarsFactory::CreateAvatar);
    avatarProcessing->OnSecondaryEvent.Add(this, &AvatarsFactory::UpdateAvatar);
    Populate();
}

Routine<> AvatarsFactory::FallBackOnEmbedded() {
    co_await NextFrame();
    // With a selection, an earlier stage has waited already.
    if (!avatarConfigSelect->LastPrimary()) co_await Delay(kSecondsToWaitForSignIn);
    if (!singleAvatar) CreateEmbeddedAvatars();
}

Routine<> AvatarsFactory::Populate() {
    // The listeners that open with this scene start in the same frame, and a cached avatar is created at once.
    co_await NextFrame();

    const std::string uploading = avatarUpload->LastPrimary().value_or("");
    if (WasMissed(uploading) && uploading != avatarProcessing->LastSecondary()) {
        Log::Message("Avatar factory: Avatar starts uploading but wasn't created: {}", uploading);
        // Asked for again as the upload channel's avatars are, without keeping the others waiting.
        if (const Creation resumed = co_await MakeAvatar(uploading, {}); !resumed.config && resumed.unanswered) {
            CreateUntilMade(uploading, {}, true, false);
        }
    }
    const std::string processed = avatarProcessing->LastSecondary().value_or("");
    if (WasMissed(processed)) {
        Log::Message("Avatar factory: Avatar was processed but wasn't updated: {}", processed);
        // Not awaited: its record is asked for until it can be read, and the other avatars don't wait for that.
        UpdateAvatar(processed);
    }

    if (singleAvatar) {
        if (avatarDeepLinked) avatarDeepLinked->OnEvent.Add(this, &AvatarsFactory::OnAvatarDeepLinked);
        co_await CreateAvatarAsync(_avatarConfiguration->id);
    } else {
        co_await CreateAllAvatars();
    }
}

bool AvatarsFactory::WasMissed(const std::string& avatarId) const {
    return !avatarId.empty() && Api().Users().Contains(UserId()) && !Api().FindAvatar(UserId(), avatarId);
}

Routine<> AvatarsFactory::CreateAllAvatars() {
    co_await Api().GetAvatarsIds(user->Last());
    if (avatarConfigSelect->LastPrimary()) co_await FastCreateLastSelected();

    if (avatarDeepLinked) co_await OnAvatarDeepLinkedTask();

    std::optional<std::vector<std::string>> ids = co_await Api().GetAvatarsIds(user->Last());
    // A list that can't be read is asked for again for as long as the stage is open, so that the account's avatars
    // come once the network is back. Until then the embedded avatar stands in.
    for (double wait = kFirstListRetrySeconds; !ids; wait = std::min(2 * wait, kLongestListRetrySeconds)) {
        CreateEmbeddedAvatars();
        Log::Warning("Avatar factory: The avatar list can't be read, asking again in {} s", wait);
        co_await Delay(wait);
        ids = co_await Api().GetAvatarsIds(user->Last());
    }
    std::ranges::reverse(*ids);
    for (const std::string& id : *ids) {
        // The selected avatar has been made first, unless it couldn't be had then. Uploads, deep links and finished
        // scans may have made others while the list couldn't be read.
        if (!_created.contains(id)) co_await CreateAvatarAsync(id);
    }
    CreateEmbeddedAvatars();
}

Routine<> AvatarsFactory::FastCreateLastSelected() {
    const std::string id = avatarConfigSelect->LastPrimary()->id;
    if (id == kEmbeddedAvatarId) {
        CreateEmbeddedAvatars();
    } else {
        co_await CreateAvatarAsync(id);
    }
}

void AvatarsFactory::CreateEmbeddedAvatars() {
    if (std::exchange(_embeddedCreated, true)) return;
    for (SelfFabricate* embedded : embeddedAvatars) {
        if (embedded) embedded->Initialize();
    }
}

/// Newest first, so that the newest is created last and ends up selected.
Routine<> AvatarsFactory::OnAvatarDeepLinkedTask() {
    for (const LinkedAvatarsEvent::Link& link : avatarDeepLinked->Waiting()) {
        if (Api().FindAvatar(UserId(), link.avatarId)) continue;
        const bool unanswered = co_await ResolveUrls(link.avatarId, link.token);
        if (Api().FindAvatar(UserId(), link.avatarId)) continue;
        if (!unanswered) {
            avatarDeepLinked->MarkHandled(link);
        } else {
            OpenLink(link, true);
        }
    }
    avatarDeepLinked->OnEvent.Add(this, &AvatarsFactory::OnAvatarDeepLinked);
}

void AvatarsFactory::OnAvatarDeepLinked(const std::string& avatarIdAndToken) {
    // The "reset" of a handled link is none; the channel has entered a new one among those that wait.
    if (Split(avatarIdAndToken, "&").size() != 2) return;
    if (const auto link = avatarDeepLinked->Next()) OpenLink(*link, false);
}

Routine<> AvatarsFactory::OpenLink(LinkedAvatarsEvent::Link link, bool failedOnce) {
    if (failedOnce && avatarFails) avatarFails->Invoke(link.avatarId);
    const Outcome outcome = co_await CreateUntilMade(link.avatarId, link.token, failedOnce, !failedOnce);
    if (outcome == Outcome::Refused) avatarDeepLinked->MarkHandled(link);
}

void AvatarsFactory::MarkLinksHandled(const std::string& avatarId) {
    if (!avatarDeepLinked) return;
    for (const LinkedAvatarsEvent::Link& link : avatarDeepLinked->Waiting()) {
        if (link.avatarId == avatarId) avatarDeepLinked->MarkHandled(link);
    }
}

Routine<> AvatarsFactory::UpdateAvatarAsync(std::string avatarId) {
    // The finished scan is made anew from its fresh record: until that is read, the avatar would be made as the scan
    // that was being computed. So a read that fails is tried again, as the list is.
    const Ref<UserConfiguration> account = user->Last();
    for (double wait = kFirstListRetrySeconds;; wait = std::min(2 * wait, kLongestListRetrySeconds)) {
        const IUserAvatarApi::ScanRead read = co_await Api().ReadAvatarScan(account, avatarId);
        if (read.scan || read.gone || account != user->Last()) break;
        Log::Warning("Avatar factory: The finished scan can't be read, asking again in {} s: {}", wait, avatarId);
        co_await Delay(wait);
    }
    co_await CreateAvatarAsync(avatarId);
}

Routine<Ref<AvatarConfiguration>> AvatarsFactory::CreateAvatarAsync(std::string avatarId, std::string token) {
    co_return (co_await MakeAvatar(std::move(avatarId), std::move(token))).config;
}

Routine<AvatarsFactory::Outcome> AvatarsFactory::CreateUntilMade(std::string avatarId, std::string token,
                                                                 bool triedOnce, bool tell) {
    const Ref<UserConfiguration> account = user->Last();
    for (double wait = kFirstListRetrySeconds;; wait = std::min(2 * wait, kLongestListRetrySeconds)) {
        if (triedOnce) {
            Log::Warning("Avatar factory: The avatar can't be had, asking again in {} s: {}", wait, avatarId);
            co_await Delay(wait);
            if (_created.contains(avatarId)) co_return Outcome::Made;
        }
        triedOnce = true;
        if (account != user->Last()) co_return Outcome::Abandoned;
        const Creation creation = co_await MakeAvatar(avatarId, token);
        if (creation.config) co_return Outcome::Made;
        if (!creation.unanswered) co_return Outcome::Refused;
        if (std::exchange(tell, false) && avatarFails) avatarFails->Invoke(avatarId);
    }
}

Routine<AvatarsFactory::Creation> AvatarsFactory::MakeAvatar(std::string avatarId, std::string token) {
    if (avatarId == kEmbeddedAvatarId) co_return {};
    const bool unanswered = co_await ResolveUrls(avatarId, token);
    const std::shared_ptr<VornAvatar> avatar = Api().FindAvatar(UserId(), avatarId);
    if (!avatar) co_return {.unanswered = unanswered};

    const bool ready = IsReady(*avatar->Scan);
    const std::string url = TakeUpScan(avatarId, *avatar);
    Ref<AvatarConfiguration> config = _avatarConfiguration;
    if (singleAvatar) {
        config->UserId = UserId();
    } else {
        config = Create<AvatarConfiguration>();
        config->SetUp(UserId(), avatar->Scan->id, avatarId, _avatarConfiguration->format);
    }
    const Ref<GltfCustomAsset> asset = CreateObject(avatarId, avatar, url);
    if (ready && url.empty()) {
        // Its model's address couldn't be had: it is asked for again when the avatar is to be shown.
        asset->SetImporterSource(
            [factory = Ref<AvatarsFactory>(this), avatarId, token]() -> Task<Ref<AvatarGltfImport>> {
                if (!factory) return NoImporter();
                return factory->FindImporter(avatarId, token);
            });
    }
    _created.insert(avatarId);
    MarkLinksHandled(avatarId);

    avatarConfigurationCreatedEvent->InvokePrimary(config);
    avatarTransformCreatedEvent->InvokePrimary(&asset->GetTransform());
    avatarGltfCreatedEvent->InvokePrimary(asset);
    co_return {.config = config};
}

Routine<bool> AvatarsFactory::ResolveUrls(std::string avatarId, std::string token) {
    using ModelLookup = IUserAvatarApi::ModelLookup;
    std::vector<Task<ModelLookup>> resolutions;
    for (const ModelFormat format : kResolvedFormats) {
        resolutions.push_back(token.empty() ? Api().LookUpAvatarUrls(user->Last(), format, avatarId)
                                            : Api().LookUpOtherUserAvatarUrls(user->Last(), token, format, avatarId));
    }
    bool unanswered = false;
    for (const Task<ModelLookup>& resolution : resolutions) unanswered |= (co_await resolution).unanswered;
    co_return unanswered;
}

Routine<Ref<AvatarGltfImport>> AvatarsFactory::FindImporter(std::string avatarId, std::string token) {
    co_await ResolveUrls(avatarId, token);
    const std::shared_ptr<VornAvatar> avatar = Api().FindAvatar(UserId(), avatarId);
    const ModelUrlsPtr urls = avatar ? avatar->UrlsOf(_avatarConfiguration->format) : nullptr;
    if (!urls || urls->GetMainUrl().empty()) co_return nullptr;
    co_return MakeImporter(avatar, urls->GetMainUrl());
}

std::string AvatarsFactory::TakeUpScan(const std::string& avatarId, VornAvatar& avatar) {
    using namespace ScanStatus;
    std::string& status = avatar.Scan->status;
    if (IsReady(*avatar.Scan)) {
        const ModelUrlsPtr& urls = avatar.UrlsOf(_avatarConfiguration->format);
        return urls ? urls->GetMainUrl() : "";
    }
    // An upload that has ended and left the scan where it began has failed.
    const bool uploading = avatarId == avatarUpload->LastPrimary() && avatarId != avatarUpload->LastSecondary();
    if (status == UploadStart && !uploading) {
        status = UploadFailure;
    } else if (status == UploadDone || status == CalcQueued || status == CalcProcessing) {
        avatarProcessing->InvokePrimary(avatarId);
    }
    return "";
}

Ref<GltfCustomAsset> AvatarsFactory::CreateObject(const std::string& avatarId, std::shared_ptr<VornAvatar> avatar,
                                                  const std::string& url) {
    const ModelFormat format = _avatarConfiguration->format;
    const Ref<AvatarGltfImport> importer = MakeImporter(std::move(avatar), url);
    const Ref<SceneObject> object =
        SceneObject::Create(fmt::format("{}_{}_{}", UserId(), avatarId, FormatName(format)), &GetTransform());
    const Ref<GltfCustomAsset> asset = object->AddComponent<GltfCustomAsset>();
    asset->SetImporter(importer);
    object->SetActive(false);
    return asset;
}

Ref<AvatarGltfImport> AvatarsFactory::MakeImporter(std::shared_ptr<VornAvatar> avatar, const std::string& url) const {
    if (Ref<AvatarGltfImport> shared = AvatarGltfCreatedEvent::GetFromCache(url)) return shared;
    return Create<AvatarGltfImport>(url,
                                    std::make_shared<CachingDownloadProvider>(avatar, _avatarConfiguration->format));
}

}  // namespace Mirrorling
