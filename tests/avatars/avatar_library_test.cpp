/*
 * Runs the avatar library inside the whole app against a sandbox backend and checks which avatars
 * are listed, in which state, and which one is selected and shown. Tests change records on the
 * sandbox, then raise the event channels through which the app learns of uploads, finished scans,
 * shared links and deletions, and step the app until the list follows. The later tests watch a
 * scan from the end of its upload to its result, through outages, restarts and deletions. The
 * sandbox's faults stay in force until they are cleared, unless they were given a count.
 */
#include <gmock/gmock.h>

#include "avatars/cache/preview_cache.h"
#include "avatars/factory/avatars_factory.h"
#include "avatars/list/scroller_controller.h"
#include "avatars/loading/gltf_custom_asset.h"
#include "avatars/selection/renderers.h"
#include "core/absolute_url.h"
#include "core/files.h"
#include "core/text.h"
#include "core/worker.h"
#include "framework/sceneflow/screenplay_director.h"
#include "platform/preferences/preferences.h"
#include "support/journey.h"

namespace Mirrorling {
namespace {

using AvatarState = AvatarCellData::AvatarState;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

/// The avatar library as the main screen wires it, driven through its channels.
class AvatarLibrary : public Journey {
protected:
    template <class T>
    Ref<T> Channel(const std::string& name) const {
        return app.Asset<T>("avatarEvents/" + name);
    }

    // Gives null both when no list exists and when the avatar isn't in it, so it can be polled
    // while a stage opens. Entries without a configuration are passed over. Look the entry up
    // again after a change, since making an avatar anew replaces its asset.
    ScrollerController::Entry EntryOf(const std::string& id) const {
        const auto list = app.Component<ScrollerController>();
        if (!list) return nullptr;
        for (const auto& entry : list->OrderedData()) {
            if (entry->config && entry->config->id == id) return entry;
        }
        return nullptr;
    }

    void WaitUntilListed(const std::string& id) {
        // A failed ASSERT leaves only this helper; the calling test runs on and may then meet a
        // null entry.
        ASSERT_TRUE(app.StepUntil([&] { return EntryOf(id) != nullptr; }));
    }

    /// A new avatar of the signed-in user, a minute younger than the one before.
    Sandbox::Avatar Add(const std::string& status) {
        sandbox.AdvanceClock(60);
        return sandbox.AddAvatar(Account().id, status);
    }

    /// The deep link channel's value for an avatar of somebody else.
    std::string LinkTo(const Sandbox::Account& owner, const std::string& id) const {
        // The owner's token signs the request, since the avatar isn't the signed-in user's.
        const Sandbox::Reply token =
            sandbox.Send("POST", "/v2/user_avatars/gen_const_token", R"({"avatars_ids": [")" + id + R"("]})",
                         {{"Authorization", "Bearer " + owner.accessToken}, {"Content-Type", "application/json"}});
        // The reply is a JSON string, so its quotes are taken off: an id `a1` and a body `"xyz"`
        // make `a1&xyz`.
        return id + "&" + ReplaceAll(token.body, "\"", "");
    }
};

TEST_F(AvatarLibrary, ListsEveryStateInItsOrderAndLook) {
    const Sandbox::Account friendly = sandbox.AddAccount("friend@example.com", "a long password");
    const Sandbox::Avatar early = friendly.avatars[0], late = friendly.avatars[1];
    sandbox.SetStarterAvatars(0);
    sandbox.SetJobPace(0, 0);
    OpenMainScreen();
    const std::string ready = Add("calc_ok").id, computing = Add("calc_processing").id;
    const std::string interrupted = Add("upload_start").id, newest = Add("calc_ok").id;
    // This gives the early avatar a link date far in the past. In the list below it stands behind
    // the late one, although its link is the last to be opened.
    Preferences::Current().SetString("LinkedAvatar/" + early.scanId, "06/02/2020 10:00:00");
    // The avatars above were added behind the app's back; after a restart it reads them with the
    // user's list.
    app.Restart();
    Launch();
    WaitUntilListed(std::string(kEmbeddedAvatarId));

    for (const Sandbox::Avatar& shared : {late, early}) {
        Channel<StringObjectEvent>("deepLinked")->Invoke(LinkTo(friendly, shared.id));
        WaitUntilListed(shared.id);
        WaitForAvatar();
        EXPECT_EQ(SelectedAvatarId(), shared.id);
    }
    // A link that has been dealt with is replaced on the channel by "reset", so that it isn't
    // taken up a second time.
    EXPECT_EQ(Channel<StringObjectEvent>("deepLinked")->Last(), "reset");
    EXPECT_TRUE(Preferences::Current().HasKey("LinkedAvatar/" + late.scanId));

    const std::string uploading = Add("upload_start").id;
    Channel<StringTwoStateEvent>("upload")->InvokePrimary(uploading);
    WaitUntilListed(uploading);
    Channel<FloatObjectEvent>("uploadProgress")->Invoke(0.456f);

    // The running upload and the computation come first, then the linked avatars, then the user's
    // other ones from newest to oldest, and the embedded one last. The interrupted upload gets no
    // place of its own: it stands by age between the two finished avatars.
    EXPECT_THAT(ListedAvatars(),
                ElementsAre(uploading, computing, late.id, early.id, newest, interrupted, ready, kEmbeddedAvatarId));
    EXPECT_EQ(EntryOf(uploading)->state, AvatarState::Upload);
    EXPECT_EQ(EntryOf(computing)->state, AvatarState::Processing);
    EXPECT_EQ(EntryOf(late.id)->state, AvatarState::Linked);
    // On the backend this scan has the same status as the one being uploaded. It counts as failed
    // because no upload was announced for it on the channel.
    EXPECT_EQ(EntryOf(interrupted)->state, AvatarState::Fail);
    app.StepSeconds(1);
    ui.Screenshot("avatar-cells-right");

    SelectAvatar(late.id);
    Channel<StringObjectEvent>("processingProgress")->Invoke(computing + "&12");
    Channel<StringObjectEvent>("processingProgress")->Invoke(ready + "&7");
    // The percentage is cut off and not rounded: 0.456 shows as 45%. The part after the `&` is the
    // minutes left.
    EXPECT_THAT(ui.VisibleTexts(), testing::IsSupersetOf({"45%", "12min"}));
    app.StepSeconds(4);
    ui.Screenshot("avatar-cells-left");

    // Without `&` and the minutes the value can't be split, which is reported as the one error.
    Channel<StringObjectEvent>("processingProgress")->Invoke(computing);
    EXPECT_THAT(app.TakeErrors(), ElementsAre("Wrong format"));
}

TEST_F(AvatarLibrary, OpensAtTheUsersOwnAvatarRatherThanTheEmbeddedOne) {
    sandbox.SetStarterAvatars(1);
    OpenMainScreen();
    EXPECT_EQ(SelectedAvatarId(), Account().avatars[0].id);
}

TEST_F(AvatarLibrary, DeselectsThePreviousAvatarBeforeShowingTheNext) {
    OpenMainScreen();
    const std::string next = ListedAvatars()[2];
    // The avatar is shown once before recording starts, so the recorded switch is between two
    // avatars that have both been shown already.
    SelectAvatar(next);
    SelectAvatar(kEmbeddedAvatarId);
    std::vector<std::string> raised;
    const auto record = [&](const auto& channel, const std::string& name) {
        // The name is captured by value because these listeners outlive the call that adds them;
        // `raised` belongs to the test and is taken by reference.
        channel->OnPrimaryEvent.Add(app.Find("Pool"), [&raised, name] { raised.push_back("+" + name); });
        channel->OnSecondaryEvent.Add(app.Find("Pool"), [&raised, name] { raised.push_back("-" + name); });
    };
    record(Channel<AvatarConfigurationSelectEvent>("configurationSelect"), "config");
    record(Channel<AvatarGltfSelectEvent>("gltfSelect"), "model");
    record(Channel<AvatarTransformApplyEvent>("apply"), "apply");

    SelectAvatar(next);
    // The old avatar is taken off before its model is deselected, and the new model is selected
    // before it is applied. A listener therefore never has two avatars applied at once.
    EXPECT_THAT(raised, ElementsAre("-config", "+config", "-apply", "-model", "+model", "+apply"));
    raised.clear();
    // Selecting the avatar that is already selected raises no event at all.
    SelectAvatar(next);
    EXPECT_THAT(raised, testing::IsEmpty());

    const auto selection = Channel<AvatarConfigurationSelectEvent>("configurationSelect");
    // Deselecting an avatar that isn't the selected one must leave the selection alone; only the
    // deselection of the current one empties it.
    selection->InvokeSecondary(EntryOf(ListedAvatars()[0])->config);
    EXPECT_EQ(SelectedAvatarId(), next);
    selection->InvokeSecondary(selection->LastPrimary());
    EXPECT_EQ(SelectedAvatarId(), "");
}

TEST_F(AvatarLibrary, AnImporterIsSharedUntilItsAvatarIsDeleted) {
    OpenMainScreen();
    const std::string id = ListedAvatars()[1];
    SelectAvatar(id);
    const Ref<GltfCustomAsset> first = EntryOf(id)->asset;
    // The address is kept now because the entry is gone by the time the cache is asked for it.
    const std::string url = first->Importer()->Url();

    // Making the same avatar again gives a new asset and a new scene object, but the importer
    // comes from the cache, so both assets share it.
    app.Await(app.Component<AvatarsFactory>()->CreateAvatarAsync(id));
    WaitForAvatar();
    EXPECT_NE(EntryOf(id)->asset, first);
    EXPECT_EQ(EntryOf(id)->asset->Importer(), first->Importer());
    EXPECT_EQ(ShownAvatar(), &EntryOf(id)->asset->GetObject());

    // The secondary event of this channel means that the avatar was deleted. The selection then
    // moves to the first avatar in the list, and the importer leaves the cache.
    Channel<AvatarConfigurationCreatedEvent>("configurationCreated")->InvokeSecondary(EntryOf(id)->config);
    WaitForAvatar();
    EXPECT_FALSE(EntryOf(id));
    EXPECT_EQ(SelectedAvatarId(), ListedAvatars().front());
    EXPECT_FALSE(AvatarGltfCreatedEvent::GetFromCache(url));
}

TEST_F(AvatarLibrary, TakesUpWhatHappenedWhileNoStageWasOpen) {
    const Sandbox::Account friendly = sandbox.AddAccount("friend@example.com", "a long password");
    OpenMainScreen();
    const auto director = app.Asset<ScreenplayDirector>("director");
    // The stage makes the selected avatar first, so the embedded one may come before all others.
    for (const bool embeddedSelected : {false, true}) {
        SCOPED_TRACE(embeddedSelected ? "the embedded avatar selected" : "an own avatar selected");
        if (embeddedSelected) SelectAvatar(kEmbeddedAvatarId);
        const std::string uploading = Add("upload_start").id, processed = Add("calc_ok").id;
        // The flag serves as an index, 0 and then 1, so each round links an avatar that isn't
        // listed yet.
        const std::string shared = friendly.avatars[embeddedSelected].id, link = LinkTo(friendly, shared);

        // The stage is cancelled and one step passes before the channels are raised, so no list
        // hears the events. The new stage can learn of them only from the values that the channels
        // keep.
        director->Cancel("stage");
        app.Step();
        Channel<StringTwoStateEvent>("upload")->InvokePrimary(uploading);
        Channel<StringTwoStateEvent>("processing")->InvokeSecondary(processed);
        Channel<StringObjectEvent>("deepLinked")->Invoke(link);
        director->Execute("stage");

        const auto takenUp = testing::IsSupersetOf({uploading, processed, shared, std::string(kEmbeddedAvatarId)});
        EXPECT_TRUE(app.StepUntil([&] { return testing::Value(ListedAvatars(), takenUp); }))
            << "Listed: " << Join(ListedAvatars(), ", ");
        // These log lines tell that the news was taken up from the channels when the stage opened,
        // and that the avatars weren't merely found in the user's list.
        EXPECT_TRUE(app.Logged("Avatar starts uploading but wasn't created: " + uploading));
        EXPECT_TRUE(app.Logged("Avatar was processed but wasn't updated: " + processed));
        WaitForAvatar();
    }
}

TEST_F(AvatarLibrary, AnUploadThatEndedWithoutItsScanIsListedAsFailedAndNotAsUploading) {
    OpenMainScreen();
    const std::string upload = Add("upload_start").id;
    const auto uploadChannel = Channel<StringTwoStateEvent>("upload");
    uploadChannel->InvokePrimary(upload);
    WaitUntilListed(upload);
    EXPECT_EQ(EntryOf(upload)->state, AvatarState::Upload);
    // The upload's end is announced however it went; this one left the scan as it began.
    uploadChannel->InvokeSecondary(upload);
    EXPECT_TRUE(app.StepUntil([&] { return EntryOf(upload)->state == AvatarState::Fail; }, 10));

    const auto director = app.Asset<ScreenplayDirector>("director");
    // A stage opened afterwards reads the channel anew and must see that the upload has ended,
    // although its id was once raised there as begun.
    director->Cancel("stage");
    app.Step();
    director->Execute("stage");
    WaitUntilListed(upload);
    WaitForAvatar();
    EXPECT_EQ(EntryOf(upload)->state, AvatarState::Fail);
}

TEST_F(AvatarLibrary, AnUploadWhoseRecordCantBeHadAtFirstIsListedOnceItCanInTheSameStage) {
    OpenMainScreen();
    // One fault is an error status, the other a success whose body isn't the expected JSON. Both
    // have to count as a record that can't be had yet, and not as an avatar that doesn't exist.
    const std::pair<const char*, Sandbox::Reply> faults[] = {
        {"failed", {503, ""}},
        {"unreadable", {200, "<html><body>Bad gateway</body></html>"}},
    };
    const auto director = app.Asset<ScreenplayDirector>("director");
    for (const auto& [name, fault] : faults) {
        for (const bool whileOpen : {true, false}) {
            SCOPED_TRACE(
                fmt::format("{}, {}", name, whileOpen ? "begun while the stage is open" : "taken up as it opens"));
            // Each of the four combinations gets an upload of its own, so no cell from an earlier
            // round can satisfy the checks.
            const std::string upload = Add("upload_start").id;
            sandbox.Answer("/get/" + upload, fault);
            if (!whileOpen) {
                director->Cancel("stage");
                app.Step();
            }
            Channel<StringTwoStateEvent>("upload")->InvokePrimary(upload);
            if (!whileOpen) director->Execute("stage");
            app.StepSeconds(5);
            EXPECT_FALSE(EntryOf(upload));

            sandbox.ClearFaults();
            WaitUntilListed(upload);
            EXPECT_EQ(EntryOf(upload)->state, AvatarState::Upload);
            // The extra time lets any look-up that is still being repeated finish. If more than
            // one of them made the avatar, there would be a second object under Pool.
            app.StepSeconds(20);
            EXPECT_EQ(std::ranges::count_if(app.Find("Pool")->GetTransform().Children(),
                                            [&](auto* child) { return Contains(child->GetObject().Name(), upload); }),
                      1);
        }
    }
}

TEST_F(AvatarLibrary, AFinishedScanWhoseRecordCantBeReadYetKeepsNoOtherAvatarWaiting) {
    OpenMainScreen();
    const std::vector<std::string> listedBefore = ListedAvatars();
    const std::string processed = Add("calc_ok").id;
    const auto director = app.Asset<ScreenplayDirector>("director");
    director->Cancel("stage");
    app.Step();
    Channel<StringTwoStateEvent>("processing")->InvokeSecondary(processed);
    // Only the reads of this one scan fail. The wait below has to end all the same, with every
    // avatar that was listed before back in the list.
    sandbox.Fail("/scan/" + processed, 503);
    director->Execute("stage");
    WaitForAvatar();
    EXPECT_THAT(ListedAvatars(), testing::IsSupersetOf(listedBefore));

    sandbox.ClearFaults();
    WaitUntilListed(processed);
    EXPECT_EQ(EntryOf(processed)->state, AvatarState::Ready);
}

TEST_F(AvatarLibrary, TheSelectedAvatarIsMadeWithTheOthersWhenItCouldntBeMadeFirst) {
    OpenMainScreen();
    const std::string selected = ListedAvatars()[1];
    SelectAvatar(selected);
    const auto director = app.Asset<ScreenplayDirector>("director");
    director->Cancel("stage");
    app.Step();
    // The stage's first read of the list fails, and so does the look-up of the selected avatar; the second read works.
    app.Asset<AvatarsServer>("avatarsServer")->UserAvatar().Users().Clear();
    // The last argument is the number of requests that fail: one read of the list and three
    // look-ups. Later requests are answered normally.
    sandbox.Fail("/scans/list", 503, 1);
    sandbox.Fail("/get/", 503, 3);
    director->Execute("stage");
    WaitForAvatar();
    EXPECT_THAT(ListedAvatars(), testing::Contains(selected));
    // The one added to the account's own avatars is the embedded one.
    EXPECT_THAT(ListedAvatars(), SizeIs(Account().avatars.size() + 1));
}

TEST_F(AvatarLibrary, AListThatCantBeReadIsAskedForAgainUntilTheAccountsAvatarsAreAllListed) {
    OpenMainScreen();
    std::vector<std::string> own;
    for (const Sandbox::Avatar& avatar : Account().avatars) own.push_back(avatar.id);
    ASSERT_THAT(own, SizeIs(3));

    // A start whose account is confirmed but whose list isn't read, as on a network that fails now and then.
    sandbox.Fail("/scans/list", 503);
    app.Restart();
    Launch();
    WaitForAvatar();
    app.StepSeconds(10);
    const std::vector<std::string> listedMeanwhile = ListedAvatars();
    EXPECT_THAT(listedMeanwhile, testing::Contains(std::string(kEmbeddedAvatarId)));
    // This makes sure that the fault took hold. If the list had been read after all, the recovery
    // below would prove nothing.
    EXPECT_FALSE(testing::Value(listedMeanwhile, testing::IsSupersetOf(own)));
    // One made while the list can't be read is listed at once, and once.
    const std::string made = Add("calc_ok").id;
    Channel<StringTwoStateEvent>("processing")->InvokeSecondary(made);
    WaitUntilListed(made);

    sandbox.ClearFaults();
    own.push_back(made);
    // An entry alone isn't enough; each avatar must also have arrived at the ready state.
    const auto allReady = [&] {
        return std::ranges::all_of(own, [&](auto& id) {
            const auto entry = EntryOf(id);
            return entry && entry->state == AvatarState::Ready;
        });
    };
    EXPECT_TRUE(app.StepUntil(allReady, 60)) << "Listed: " << Join(ListedAvatars(), ", ");
    // The new avatar is reported twice, by the processing channel and later by the list once it
    // can be read. It must still have one entry and one object.
    EXPECT_EQ(std::ranges::count(ListedAvatars(), made), 1);
    EXPECT_EQ(std::ranges::count_if(app.Find("Pool")->GetTransform().Children(),
                                    [&](auto* child) { return Contains(child->GetObject().Name(), made); }),
              1);
}

TEST_F(AvatarLibrary, AFinishedAvatarIsShownOnceItsRecordAndModelCanBeHad) {
    sandbox.SetJobPace(0, 0);
    OpenMainScreen();
    const std::string unreadable = Add("calc_processing").id, unlinked = Add("calc_processing").id;
    // The restart gets both unfinished avatars into the list, so that finishing them is an update
    // and not a first appearance.
    app.Restart();
    Launch();
    WaitForAvatar();
    const std::string before = SelectedAvatarId();
    const auto finish = [&](const std::string& id) {
        // The backend's record changes first, since the event makes the app read the scan again.
        sandbox.SetScanStatus(id, "calc_ok");
        Channel<StringTwoStateEvent>("processing")->InvokeSecondary(id);
    };

    // One reply to the re-read of the finished scan that can't be read doesn't lose the new avatar.
    sandbox.Answer("/scan/" + unreadable, {200, "<html><body>Bad gateway</body></html>"}, 1);
    finish(unreadable);
    WaitForAvatar();
    EXPECT_EQ(SelectedAvatarId(), unreadable);
    EXPECT_THAT(ShownAvatar()->Name(), HasSubstr(unreadable));

    // Made while its model can't be had, it says so when it is to be shown, and is shown once the model can be had.
    sandbox.Fail("/model/" + unlinked, 503);
    finish(unlinked);
    ASSERT_TRUE(ui.WaitFor("Something went wrong", 20));
    // The selection moves to the new avatar even though there is nothing to show for it. Its state
    // describes the scan, which succeeded, and not the model.
    EXPECT_EQ(SelectedAvatarId(), unlinked);
    EXPECT_FALSE(ShownAvatar());
    EXPECT_EQ(EntryOf(unlinked)->state, AvatarState::Ready);
    sandbox.ClearFaults();
    // Selecting the selected avatar again does nothing, so the test goes to another one and back
    // to make the app ask for the model again.
    SelectAvatar(before);
    SelectAvatar(unlinked);
    EXPECT_THAT(ShownAvatar()->Name(), HasSubstr(unlinked));
    app.TakeErrors();
}

TEST_F(AvatarLibrary, TheEmbeddedAvatarIsNeverDownloadedAndKnowsItsExportFiles) {
    sandbox.SetStarterAvatars(0);
    OpenMainScreen();
    EXPECT_EQ(SelectedAvatarId(), kEmbeddedAvatarId);
    EXPECT_THAT(sandbox.Requests(".glb"), testing::IsEmpty());

    const auto record =
        app.Asset<AvatarsServer>("avatarsServer")->UserAvatar().FindAvatar(Account().id, SelectedAvatarId());
    for (const ModelFormat format : {ModelFormat::Fbx, ModelFormat::GlbExport, ModelFormat::Usdz, ModelFormat::CC3Zip,
                                     ModelFormat::CC3Fbx, ModelFormat::MetaHumanZip}) {
        // The embedded model needs no download for display, but its export files do lie on the
        // server, and each address in its record has to answer.
        EXPECT_EQ(sandbox.Send("GET", record->UrlsOf(format)->GetMainUrl()).status, 200) << FormatName(format);
    }
}

TEST_F(AvatarLibrary, ARendererSetRemembersItsValuesAcrossNewMaterials) {
    OpenMainScreen();
    const Ref<Renderers> set = ShownAvatar()->GetComponent<Renderers>();
    const auto renderers = ShownAvatar()->GetComponentsInChildren<Renderer>();
    EXPECT_EQ(set->Dissolve(), 0);

    set->UpdateDissolve(0.4f);
    for (const Renderer* renderer : renderers) EXPECT_EQ(renderer->SharedMaterial()->GetFloat("_Dissolve"), 0.4f);
    // The new materials know nothing of the dissolve value, as the next line checks. The set still
    // answers with 0.4 because it keeps the value itself and doesn't read it back from a material.
    set->SetMaterial(app.Asset<Shader>("shaders/unlit.shader"));
    EXPECT_FALSE(renderers.back()->SharedMaterial()->IsSet("_Dissolve"));
    EXPECT_EQ(set->Dissolve(), 0.4f);
}

// Content drives an avatar's renderer set by the names of its shader properties.
TEST(RendererSets, TakeShaderValuesAndTexturesFromContent) {
    // One tap runs the whole list of actions in order. The material starts with a glow of 1, so
    // the 3 found later can only come from the update.
    TestApp app({.content = {{"set.scene", R"(
        object Avatar { Renderers; object Body { MeshRenderer { material: Material { properties: { _Glow: 1 } } } } }
        object Page : Page(500) {
            Column {}
            object Paint : PrimaryButton("Paint", [Avatar.Renderers.FindRenderers(),
                Avatar.Renderers.UpdateShader("_Glow", 3), Avatar.Renderers.UpdateShader("_Tint", #FF0000),
                Avatar.Renderers.UpdateTexture("_Pattern", @scan/face_outline.png),
                Avatar.Renderers.GetShaderValue("_Glow")]) {}
        })"}}});
    app.AddScene("set");
    UiDriver ui(app);
    ui.Tap("Paint");
    const Material* material = app.Component<Renderer>("Body")->SharedMaterial();
    EXPECT_EQ(material->GetFloat("_Glow"), 3);
    EXPECT_EQ(material->GetColor("_Tint"), Color(1, 0, 0, 1));
    ASSERT_TRUE(material->GetTexture("_Pattern"));
    EXPECT_EQ(material->GetTexture("_Pattern")->GetSampling().filter, FilterMode::Point);
    EXPECT_EQ(app.Component<Renderers>("Avatar")->GetShaderValue("_Glow"), 3);
}

TEST_F(AvatarLibrary, APreviewIsCachedOnlyUnderASafeNameAndOnlyWhileItIsReadable) {
    sandbox.ServeFile("/face.png", ReadText(InstallFolder() + "/data/generated/people/default/preview.png"));
    const std::string file = app.DataFolder() + "/Avatars/scan/preview.png";
    const auto load = [&](const std::string& scanId, const std::string& path) {
        // The result may be there before the work outside the main loop has ended, so the helper
        // also waits for that; the checks on files below depend on it.
        const bool loaded = app.Await(LoadPreview(scanId, sandbox.Url(path)));
        EXPECT_TRUE(app.StepUntil([] { return !OutsideWork::Any(); }));
        return loaded;
    };

    // Joined to the Avatars folder, this name would lead to `escaped` beside it. The picture still
    // loads, but nothing is written there.
    EXPECT_TRUE(load("../escaped", "/face.png"));
    EXPECT_FALSE(FileExists(app.DataFolder() + "/escaped/preview.png"));

    WriteFile(file, "no picture");
    // The stored file can't be read as a picture and the address has nothing to offer, so loading
    // fails and the unreadable file is removed.
    EXPECT_FALSE(load("scan", "/missing.png"));
    EXPECT_FALSE(FileExists(file));

    WriteFile(file, "no picture");
    EXPECT_TRUE(load("scan", "/face.png"));
    // Nothing is served at this address, so success shows that the download before it replaced the
    // unreadable file with a usable one.
    EXPECT_TRUE(load("scan", "/missing.png"));
}

// The start of the path for reading a scan's status. Tests use it both to make these reads fail
// and to count them.
constexpr const char* kScanReads = "/v2/user_avatars/scan/";

// Adds the steps of a scan's life to the library tests. The ways in which an avatar or account
// goes away are public because the functions in the table of partings, which aren't members, call
// them.
class ScanWatching : public AvatarLibrary {
public:
    /// As the avatar menu tells of it, having asked the backend.
    void AnnounceDeletion(const std::string& avatarId) {
        Channel<AvatarConfigurationCreatedEvent>("configurationCreated")->InvokeSecondary(EntryOf(avatarId)->config);
        ASSERT_TRUE(app.StepUntil([&] { return !EntryOf(avatarId); }));
    }

    /// On another device.
    void DeleteElsewhere(const std::string& avatarId) {
        // The request goes straight to the backend with the user's token. The app isn't told and
        // has to find out from its own reads.
        const Sandbox::Reply reply = sandbox.Send("POST", "/v2/user_avatars/delete/" + avatarId, "",
                                                  {{"Authorization", "Bearer " + Account().accessToken}});
        ASSERT_EQ(reply.status, 200) << reply.body;
    }

    void LogOut() {
        const std::string before = Account().id;
        OpenAccountScreen();
        ui.Tap("Log out");
        ui.Tap("Yes, log out");
        ASSERT_TRUE(WaitForANewGuest(before));
        ui.Tap("Navigation/Back");
    }

    void DeleteAccount() {
        const std::string before = Account().id;
        OpenAccountScreen();
        ui.Tap("Delete account");
        ASSERT_TRUE(ui.WaitFor("Delete your account?"));
        // The popup gets time to come to rest before its button is tapped.
        app.StepSeconds(0.5);
        ui.Tap("Delete");
        ASSERT_TRUE(WaitForANewGuest(before));
        ui.Tap("Navigation/Back");
    }

protected:
    void SetUp() override {
        // Without starter avatars the list holds just the embedded one at first, so a test knows
        // which others it has added.
        sandbox.SetStarterAvatars(0);
        sandbox.SetJobPace(0, 0);
        OpenMainScreen();
    }

    std::string Upload(const std::string& statusAfterwards) {
        // Leaves the upload announced as running while the backend already has the given status.
        // The app looks at that status when EndUpload tells it that the upload is over, so a test
        // can set faults in between.
        const std::string id = Add("upload_start").id;
        Channel<StringTwoStateEvent>("upload")->InvokePrimary(id);
        WaitUntilListed(id);
        sandbox.SetScanStatus(id, statusAfterwards);
        return id;
    }
    void EndUpload(const std::string& id) { Channel<StringTwoStateEvent>("upload")->InvokeSecondary(id); }
    void Pass(double seconds) {
        EXPECT_FALSE(app.StepUntil([] { return false; }, seconds));
    }

    /// How often the text comes into view within that much time.
    int TimesShown(std::string_view text, double seconds) {
        int shown = 0;
        bool seen = false;
        const auto look = [&] {
            // Only a change from unseen to seen counts: seen, seen, unseen, seen makes two. The
            // function returns false each time so that the full time passes.
            const bool sees = ui.Sees(text);
            if (sees && !seen) ++shown;
            seen = sees;
            return false;
        };
        EXPECT_FALSE(app.StepUntil(look, seconds));
        return shown;
    }

    /// The minutes left have been reported for the avatar.
    bool Polled(const std::string& avatarId) const {
        // The channel keeps only its last value, so this turns false again when another avatar is
        // reported.
        return Channel<StringObjectEvent>("processingProgress")->Last() == avatarId + "&1";
    }

    /// As the backend knows it.
    std::string ScanStatusOf(const std::string& avatarId) const {
        // All accounts are searched, not just the current one. An unknown avatar gives an empty
        // status, which equals none of those the tests wait for.
        for (const Sandbox::Account& account : sandbox.Accounts()) {
            for (const Sandbox::Avatar& avatar : account.avatars) {
                if (avatar.id == avatarId) return avatar.status;
            }
        }
        return "";
    }

    void OpenAccountScreen() {
        ui.Tap("Chrome/Account");
        ASSERT_TRUE(ui.WaitFor("AccountPage"));
    }

    /// A guest, with an address that is new each time, which upgrades the guest in place.
    void SignIn() {
        // A user who already has an address is left as is, so this can be called at the start of
        // every round and acts only after the member has gone.
        if (!app.Asset<UserConfiguration>("user")->email.empty()) return;
        OpenAccountScreen();
        ui.Fill("Email", fmt::format("member{}@example.org", ++_members));
        ui.Fill("Password", "correct-horse");
        ui.Tap("Continue");
        ASSERT_TRUE(ui.WaitUntilGone("Busy"));
        ASSERT_TRUE(ui.WaitFor("You're signed in"));
        ui.Tap("Navigation/Back");
    }

    /// Until the guest who follows a log-out or a deletion has an account.
    [[nodiscard]] bool WaitForANewGuest(const std::string& before) {
        const UserConfiguration& user = *app.Asset<UserConfiguration>("user");
        // A changed id alone isn't enough: the new guest must also have no address and must hold a
        // token, without which requests to the backend can't be signed.
        return app.StepUntil(
            [&] { return user.UserId() != before && user.email.empty() && !user.access_token.empty(); });
    }

private:
    int _members = 0;
};

TEST_F(ScanWatching, TheBannerShrinksToThePercentageAndThenReportsTheStart) {
    const std::string id = Upload("upload_done");
    Channel<FloatObjectEvent>("uploadProgress")->Invoke(0.5f);
    ASSERT_TRUE(ui.WaitFor("Uploading avatar"));
    // The words give way to the bare percentage while the upload is still running.
    ASSERT_TRUE(ui.WaitUntilGone("Uploading avatar"));
    EXPECT_TRUE(ui.Sees("Banner/Number"));
    EXPECT_EQ(app.Component<Label>("Number")->Text(), "50%");

    EndUpload(id);
    ASSERT_TRUE(ui.WaitFor("Processing started"));
    ASSERT_TRUE(ui.WaitFor("1min"));
    // The scan was uploaded but not started, so the end of the upload has to start the
    // computation, and exactly once.
    EXPECT_EQ(sandbox.Requests("/v2/scans/run").size(), 1u);

    sandbox.SetScanStatus(id, "calc_failure");
    // The scan is read every fifteen seconds, so sixteen are enough for the next read to find the
    // failure.
    ASSERT_TRUE(ui.WaitFor("Something went wrong", 16));
    EXPECT_EQ(EntryOf(id)->state, AvatarState::Fail);
}

TEST_F(ScanWatching, AQuickUploadDoesNotWipeTheNextMessage) {
    const std::string id = Upload("calc_queued");
    // The upload ends shortly after its banner appeared. If the banner's own hiding were still
    // pending, it would take away the next message within the two seconds that follow.
    app.StepSeconds(2.5);
    EndUpload(id);
    app.StepSeconds(2);
    EXPECT_TRUE(ui.Sees("Processing started"));
}

TEST_F(ScanWatching, ARunThatDoesNotStartIsRepeatedEveryFifteenSeconds) {
    sandbox.Fail("/v2/scans/run");
    EndUpload(Upload("upload_done"));
    Pass(14);
    // The first run is asked for at once and the repeats follow at about 15 and 30 seconds: one
    // request by second 14, three by second 34.
    EXPECT_EQ(sandbox.Requests("/v2/scans/run").size(), 1u);
    Pass(20);
    EXPECT_EQ(sandbox.Requests("/v2/scans/run").size(), 3u);
}

TEST_F(ScanWatching, AnEndThatWasToldByOtherMeansIsNotAnnouncedAgain) {
    const std::string id = Upload("upload_done");
    EndUpload(id);
    ASSERT_TRUE(ui.WaitFor("1min"));
    // Without pushes, only the event raised below and the regular reads can tell of the end. The
    // final wait of 20 seconds is long enough for such a read to find the finished scan again.
    sandbox.Fail("/push/");
    sandbox.SetScanStatus(id, "calc_ok");
    Channel<StringTwoStateEvent>("processing")->InvokeSecondary(id);
    ASSERT_TRUE(ui.WaitFor("Your new avatar is ready!"));
    ASSERT_TRUE(ui.WaitUntilGone("Your new avatar is ready!"));
    EXPECT_FALSE(ui.WaitFor("Your new avatar is ready!", 20));
}

TEST_F(ScanWatching, AMessageIsShownOnceWhateverTheMessageBeforeItIsDoing) {
    sandbox.Fail("/push/");
    // Into the message before: while it appears, while it waits to hide, while it fades.
    for (const double seconds : {0.1, 1.5, 3.4}) {
        SCOPED_TRACE(seconds);
        const std::string id = Upload("upload_done");
        EndUpload(id);
        ASSERT_TRUE(ui.WaitFor("Processing started"));
        app.StepSeconds(seconds);
        sandbox.SetScanStatus(id, "calc_ok");
        Channel<StringTwoStateEvent>("processing")->InvokeSecondary(id);
        // Zero would mean that the earlier message swallowed this one, two that it was shown
        // again.
        EXPECT_EQ(TimesShown("Your new avatar is ready!", 10), 1);
    }
}

TEST_F(ScanWatching, NewsOfAnUnknownAvatarAddsNoCell) {
    Channel<StringObjectEvent>("processingFails")->Invoke("deleted-long-ago");
    app.Step(5);
    // The one entry is the embedded avatar.
    EXPECT_EQ(ListedAvatars().size(), 1u);
}

TEST_F(ScanWatching, AReadyAvatarIsAnnouncedWhateverReadFindsItAndAfterAFailedOne) {
    sandbox.Fail("/push/");
    // Here the scan is finished before the upload's end is told, so the very first read finds it
    // ready. The second avatar below is found ready only by a later, repeated read.
    EndUpload(Upload("calc_ok"));
    ASSERT_TRUE(ui.WaitFor("Your new avatar is ready!"));
    ASSERT_TRUE(ui.WaitUntilGone("Your new avatar is ready!"));

    const std::string id = Upload("calc_queued");
    EndUpload(id);
    const auto polled = [&] { return Channel<StringObjectEvent>("processingProgress")->Last() == id + "&1"; };
    ASSERT_TRUE(app.StepUntil(polled));
    sandbox.Fail("/v2/user_avatars/scan/", 500, 1);
    // Long enough for one regular read to meet the single failure. The watch must go on after it.
    Pass(16);
    sandbox.SetScanStatus(id, "calc_ok");
    EXPECT_TRUE(ui.WaitFor("Your new avatar is ready!", 16));
    EXPECT_TRUE(app.StepUntil([&] { return EntryOf(id)->state == AvatarState::Ready; }));
}

/// What spoils the scan's status reads while the network is down.
struct Outage {
    const char* name;
    std::function<void(Sandbox&)> begin;
};

// An error status, a broken connection, and a success whose body can't be understood: the app has
// to treat all three as a status that it doesn't know yet.
const Outage kOutages[] = {
    {"refused", [](Sandbox& sandbox) { sandbox.Fail(kScanReads, 503); }},
    {"cut", [](Sandbox& sandbox) { sandbox.Cut(kScanReads); }},
    {"unreadable", [](Sandbox& sandbox) { sandbox.Answer(kScanReads, {.status = 200, .body = "<html>busy</html>"}); }},
};

TEST_F(ScanWatching, AWatchOutlastsAnOutageAndThenStartsTheComputation) {
    for (const Outage& outage : kOutages) {
        SCOPED_TRACE(outage.name);
        const std::string id = Upload("upload_done");
        outage.begin(sandbox);
        EndUpload(id);
        Pass(20);
        // While the status is unknown the app must not start a computation, since the scan might
        // already be running.
        EXPECT_THAT(sandbox.Requests("/v2/scans/run"), IsEmpty());
        EXPECT_TRUE(app.Logged("Can't get scan for processing status"));

        sandbox.ClearFaults();
        // The status turns to queued only when the app asks for the run, which shows that the
        // watch survived the outage.
        EXPECT_TRUE(app.StepUntil([&] { return ScanStatusOf(id) == "calc_queued"; }, 16));
        EXPECT_TRUE(app.StepUntil([&] { return Polled(id) && EntryOf(id)->state == AvatarState::Processing; }));
        EXPECT_THAT(sandbox.Requests("/v2/scans/run"), SizeIs(1));
        // The requests are counted anew for the next outage; otherwise its checks would find this
        // round's run.
        sandbox.ForgetRequests();
    }
}

TEST_F(ScanWatching, AWatchBrokenOffByARestartIsTakenUpAgainOnceTheNetworkIsBack) {
    const std::string id = Upload("upload_done");
    sandbox.Fail(kScanReads, 503);
    EndUpload(id);
    Pass(5);
    app.Restart();
    Launch();
    // The fault covers the reads of single scans but not the user's list, so the avatar is listed
    // after the restart while its watch is still held up.
    WaitUntilListed(id);
    Pass(40);
    // The watch has had many chances to read by now, and still no run was asked for.
    EXPECT_EQ(ScanStatusOf(id), "upload_done");

    sandbox.ClearFaults();
    EXPECT_TRUE(app.StepUntil([&] { return ScanStatusOf(id) == "calc_queued"; }, 16));
    EXPECT_TRUE(app.StepUntil([&] { return Polled(id) && EntryOf(id)->state == AvatarState::Processing; }));
    EXPECT_TRUE(ui.Sees("1min"));
    app.StepSeconds(1);
    ui.Screenshot("avatar-computing-after-outage");

    sandbox.SetScanStatus(id, "calc_ok");
    WaitForAvatar();
    EXPECT_TRUE(app.StepUntil([&] { return SelectedAvatarId() == id && ShownAvatar(); }, 20));
}

TEST_F(ScanWatching, AFinishedAvatarIsAnnouncedOnceAndShownWhenItsPushCantBeCheckedAtFirst) {
    const std::string id = Upload("upload_done");
    EndUpload(id);
    ASSERT_TRUE(ui.WaitFor("1min"));
    int announced = 0;
    // The listener counts how often the end of this scan is told, whichever way the app learned of
    // it; other ids add nothing.
    Channel<StringTwoStateEvent>("processing")
        ->OnSecondaryEvent.Add(app.Find("Processing"), [&](const std::string& told) { announced += told == id; });

    // The push's check of the record fails, and so does the next read.
    sandbox.Fail(kScanReads, 503, 2);
    sandbox.SetScanStatus(id, "calc_ok");
    // Two reads fail before one succeeds, so the wait spans more than two of the fifteen-second
    // intervals.
    ASSERT_TRUE(app.StepUntil([&] { return announced > 0; }, 40));
    WaitForAvatar();
    EXPECT_EQ(SelectedAvatarId(), id);
    EXPECT_EQ(EntryOf(id)->state, AvatarState::Ready);
    ASSERT_TRUE(ShownAvatar());
    EXPECT_THAT(ShownAvatar()->GetTransform().Children(), testing::Not(IsEmpty()));
    // Later reads would find the scan finished again; the count must stay at one.
    Pass(40);
    EXPECT_EQ(announced, 1);
}

TEST_F(ScanWatching, AFinishedAvatarIsSelectedWithoutADetourOverAnother) {
    sandbox.Fail("/push/");
    const std::string other = Add("calc_ok").id;
    // A second finished avatar is put in the list without being selected. It is the one that a
    // careless choice could pick while the new avatar is being made.
    app.Await(app.Component<AvatarsFactory>()->CreateAvatarAsync(other));
    WaitUntilListed(other);
    // Only the path is kept, because the sandbox's requests are searched by path and not by full
    // address.
    const std::string otherModel = AbsoluteUrl::Parse(EntryOf(other)->asset->Importer()->Url())->path;
    const std::string id = Upload("upload_done");
    EndUpload(id);
    ASSERT_TRUE(ui.WaitFor("1min"));
    ASSERT_NE(SelectedAvatarId(), other);

    std::vector<std::string> selected;
    Channel<AvatarConfigurationSelectEvent>("configurationSelect")
        ->OnPrimaryEvent.Add(app.Find("Processing"),
                             [&](const Ref<AvatarConfiguration>& config) { selected.push_back(config->id); });

    sandbox.SetScanStatus(id, "calc_ok");
    ASSERT_TRUE(ui.WaitFor("Your new avatar is ready!", 16));
    WaitForAvatar();
    EXPECT_EQ(SelectedAvatarId(), id);
    // Each also accepts an empty list, so the check before it is needed to show that the avatar
    // was selected at all.
    EXPECT_THAT(selected, testing::Each(id));
    // The other model was never asked for, so it wasn't even loaded in passing.
    EXPECT_THAT(sandbox.Requests(otherModel), IsEmpty());
}

/// How the avatar, or the account that owns it, goes away while its scan is being computed.
struct Parting {
    const char* name;
    // The functions are given the fixture because they stand outside it. Those that end the whole
    // account ignore the avatar's id.
    std::function<void(ScanWatching&, const std::string& avatarId)> act;
};

TEST_F(ScanWatching, AWatchEndsWithItsAvatarAndWithItsAccount) {
    const Parting partings[] = {
        {"the app deletes it", [](ScanWatching& test, const std::string& id) { test.AnnounceDeletion(id); }},
        {"another device deletes it", [](ScanWatching& test, const std::string& id) { test.DeleteElsewhere(id); }},
        {"the member logs out", [](ScanWatching& test, const std::string&) { test.LogOut(); }},
        {"the account is deleted", [](ScanWatching& test, const std::string&) { test.DeleteAccount(); }},
    };
    for (const Parting& parting : partings) {
        SCOPED_TRACE(parting.name);
        SignIn();
        const std::string id = Upload("upload_done");
        EndUpload(id);
        ASSERT_TRUE(ui.WaitFor("1min"));
        Pass(16);
        // At least two reads show that the watch really repeats before the parting ends it;
        // otherwise the silence afterwards would prove nothing.
        ASSERT_GE(sandbox.Requests(kScanReads + id).size(), 2u);

        parting.act(*this, id);
        sandbox.ForgetRequests();
        Pass(60);
        // One read is allowed, since it may be the one by which the app learns that the avatar is
        // gone. A watch that went on would make about four in this minute.
        EXPECT_LE(sandbox.Requests(kScanReads + id).size(), 1u);
        for (const std::string& error : app.TakeErrors()) EXPECT_THAT(error, HasSubstr("obsolete"));
        WaitForAvatar();
    }
}

}  // namespace
}  // namespace Mirrorling
