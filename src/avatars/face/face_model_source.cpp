/*
 * When the screen starts, turns the app's selection into a standing model or a text that says why
 * there is none. The bundled sample goes up at once, while a backend model is first looked up and
 * then downloaded, with the coroutine suspended during both. Show ends in Announce or in Refuse,
 * and Refuse also serves for the loading text.
 */
#include "avatars/face/face_model_source.h"

#include "avatars/cache/caching_download_provider.h"
#include "avatars/factory/self_fabricate.h"
#include "core/log.h"
#include "engine/scene/scene_object.h"

namespace Mirrorling {

MIRRORLING_REGISTER(FaceModelSource);

void FaceModelSource::Describe(Type<FaceModelSource>& type) {
    using Self = FaceModelSource;
    type.Field("server", &Self::server).Field("user", &Self::user);
    type.Field("avatarConfigSelect", &Self::avatarConfigSelect);
    type.Field("faceSelect", &Self::faceSelect).Field("faceLoad", &Self::faceLoad);
    type.Field("model", &Self::model).Field("sampleModel", &Self::sampleModel);
    type.Field("sampleAvatar", &Self::sampleAvatar).Field("caption", &Self::caption);
    type.Field("shownWithModel", &Self::shownWithModel);
    type.Field("shownWithoutModel", &Self::shownWithoutModel).Field("message", &Self::message);
    type.Field("sampleText", &Self::sampleText).Field("loadingText", &Self::loadingText);
    type.Field("missingText", &Self::missingText).Field("failedText", &Self::failedText);
    type.Field("onShown", &Self::onShown);
}

Routine<> FaceModelSource::Show() {
    const Ref<AvatarConfiguration> selected = avatarConfigSelect->LastPrimary();
    if (!selected || selected->id == kEmbeddedAvatarId) {
        caption->SetText(sampleText);
        model->SetImporter(sampleModel);
        model->InstantiateMainScene();
        // The selection may be null here, so listeners are given the sample's configuration
        // instead; CC3ModelPrepare, for one, prepares nothing without a selection.
        co_return Announce(sampleAvatar);
    }

    // Set before the first co_await, so that the screen shows the loading state while the requests
    // run. A later Refuse then only changes the text.
    Refuse(loadingText);
    if (shownWithModel) shownWithModel->SetActive(false);
    const ModelFormat format = ModelFormat::CC3Glb;
    const Ref<AvatarsServer> backend = server->Last();
    const Ref<UserConfiguration> account = user->Last();
    if (!backend || !account) co_return Refuse(missingText);
    // Nothing when the backend has no such model yet: it comes with the face-ready export.
    const IUserAvatarApi::ModelLookup lookup =
        co_await backend->UserAvatar().LookUpAvatarUrls(account, format, selected->id);
    const ModelUrlsPtr& urls = lookup.urls;
    const auto avatar = backend->UserAvatar().FindAvatar(account->UserId(), selected->id);
    if (!urls || urls->GetMainUrl().empty() || !avatar) {
        // Offline, the backend can't say that there is none: the export may well have been made.
        if (lookup.unanswered) Log::Message("The face-ready model of avatar {} can't be looked up now", selected->id);
        // An unanswered look-up reads as a failure, and an answered one that brought no address as
        // a missing model.
        co_return Refuse(lookup.unanswered ? failedText : missingText);
    }

    const Ref<AvatarGltfImport> importer =
        Create<AvatarGltfImport>(urls->GetMainUrl(), std::make_shared<CachingDownloadProvider>(avatar, format));
    model->SetImporter(importer);
    // Announce has to wait for the load, since listeners search the model for its parts as soon as
    // they hear of it.
    if (!co_await model->Load(ProgressCallback())) co_return Refuse(failedText);
    // Without a `message` label the loading text went into the caption, so it is cleared here.
    caption->SetText("");
    Announce(selected);
}

void FaceModelSource::Announce(Ref<AvatarConfiguration> avatar) {
    if (shownWithModel) shownWithModel->SetActive(true);
    if (shownWithoutModel) shownWithoutModel->SetActive(false);
    // Selection first: a listener to the load that reads the last selection would otherwise find
    // the previous one, or none.
    faceSelect->InvokePrimary(avatar);
    faceLoad->InvokePrimary(&model->GetTransform());
    onShown.Invoke();
}

/// Says why no model stands, or that one is on its way.
void FaceModelSource::Refuse(const std::string& text) {
    (message ? message : caption)->SetText(text);
    if (shownWithoutModel) shownWithoutModel->SetActive(true);
}

}  // namespace Mirrorling
