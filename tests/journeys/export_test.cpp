/*
 * Drives the export tab and the avatar menu through simulated taps and swipes, against a sandbox
 * backend and a scripted share sheet, and checks what is shared, stored and shown. A typical test
 * opens the tab or the menu, starts an export and steps the app until the share sheet has received
 * a file, whose contents it then lists with unzip or loads with Assimp. The fixture carries the
 * share sheet, an avatar id and the path of the cell last swiped to, so a cell can be tapped only
 * after OpenExportTab or SwipeTo has chosen it. Faults are set in the sandbox by a piece of a
 * request's address, and then lifted or used up where a test goes on to check the recovery. Two
 * derived fixtures add a second computed format and the deletion of avatars.
 */
#include <assimp/scene.h>
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <assimp/Importer.hpp>
#include <filesystem>

#include "avatars/factory/self_fabricate.h"
#include "backend/avatars/user_avatar_api.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/worker.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "export/handlers/special_formats_export.h"
#include "platform/preferences/preferences.h"
#include "support/failed_replies.h"
#include "support/full_disk.h"
#include "support/journey.h"
#include "support/scripted_devices.h"
#include "support/scripted_share_sheet.h"
#include "support/shell.h"

namespace Mirrorling {
namespace {

using namespace testing;
using testing::Contains;
using Vorn::GamesExport::SpecialFormatsExport;

// The order is that of the cells on the screen. SwipeTo subtracts two of these values to get the
// number of swipes, and builds the cell's path from the value, so a target that moves here must
// move on the screen too.
enum Target { Model, Gta, VrChat, Cc3, BlendShapes, MetaHuman, Computed };

// The member avatarId is set only by SetUp and SelectNewAvatar. After a plain SelectAvatar it
// still names the earlier avatar, so a test that needs the current one asks SelectedAvatarId().
class Exporting : public Journey {
protected:
    using Journey::Journey;

    void SetUp() override {
        OpenMainScreen();
        sheet = &ScriptedShareSheet::Install();
        avatarId = SelectedAvatarId();
    }

    // Points the member sheet at a share sheet installed for the new run. A test that reads sheet
    // after a restart uses this and not RestartToMainScreen alone.
    void Restart() {
        RestartToMainScreen();
        sheet = &ScriptedShareSheet::Install();
    }

    // Outside work has to end before the swipes begin. An ASSERT that fails in this or another
    // void helper leaves only the helper, and the test goes on with its next line.
    void OpenExportTab(Target target) {
        ui.Tap("ExportTab");
        ASSERT_TRUE(ui.WaitFor("Targets"));
        Settle();
        SwipeTo(target);
    }

    void SwipeTo(Target target) {
        const auto current = app.Asset<IntObjectEvent>("exportEvents/current");
        // The distance is read once and counted down to zero from either side. From Gta (1) to
        // BlendShapes (4) it is 3, which gives three drags to the left; from Computed (6) to Cc3
        // (3) it is -3, which gives three to the right.
        for (int swipes = target - current->Last(); swipes != 0; swipes -= swipes > 0 ? 1 : -1) {
            swipes > 0 ? ui.DragFrom({280, 200}, {-150, 0}) : ui.DragFrom({95, 200}, {150, 0});
            app.StepSeconds(0.4);
        }
        // The loop counts drags and not cells passed, so the event's value has to confirm where
        // they ended.
        ASSERT_EQ(current->Last(), target);
        // CellShows and TapCell put this in front of their own paths. Cc3 gives
        // "Targets/Cells/Cell 3/Card/".
        cell = fmt::format("Targets/Cells/Cell {}/Card/", int(target));
    }

    // Waits for 41 checks in a row without outside work. One busy check sets the count back to
    // zero, so a short gap between two requests isn't taken for the end.
    void Settle() {
        int quietFrames = 0;
        ASSERT_TRUE(app.StepUntil([&] { return (quietFrames = OutsideWork::Any() ? 0 : quietFrames + 1) > 40; }));
    }

    // Looks in the cell that SwipeTo chose last. States that depend on a poll need a longer wait
    // than the default, such as kPollSeconds + 1.
    bool CellShows(const std::string& state, double seconds = UiDriver::kPatience) {
        return ui.WaitFor(cell + "States/" + state, seconds);
    }
    void TapCell(const std::string& button) { ui.Tap(cell + "States/" + button); }

    void PickFormat(const std::string& format) {
        ASSERT_TRUE(ui.WaitFor("Choose a file format"));
        ui.Tap(format);
    }

    // Needs no export tab and leaves the chosen cell alone. The format is the label of the button
    // in the list.
    void ExportFromMenu(const std::string& format) {
        ui.Tap("Chrome/Menu");
        ui.Tap("Export model");
        PickFormat(format);
    }

    /// Waits for the `count`-th share, and gives a copy of its file under the name that it had.
    std::string SharedFile(std::size_t count) {
        // An ASSERT can't be used in a function that returns a value, so a share that never comes
        // throws, with the app's log as the message.
        if (!app.StepUntil([&] { return sheet->shared.size() >= count; })) throw std::runtime_error(app.LogText());
        // The count starts at one: SharedFile(1) reads shared[0].
        const ScriptedShareSheet::Shared& shared = sheet->shared[count - 1];
        // The copy is written from the contents that the share sheet kept, so it can be read even
        // when the app has removed its own file. It keeps the last part of the path because some
        // tests check the file's name.
        const std::string path = copies / Split(shared.payload.files.at(0), "/").back();
        WriteFile(path, shared.contents.at(0));
        app.Step(2);
        return path;
    }

    // The first call tests the whole archive, and the second lists the names, one on a line. Trim
    // drops the last line break, which would otherwise leave an empty name at the end of the list.
    static std::vector<std::string> FilesIn(const std::string& zip) {
        EXPECT_THAT(OutputOf("unzip -tq " + zip), StartsWith("No errors"));
        return Split(Trim(OutputOf("unzip -Z1 " + zip)), "\n");
    }

    bool InDataFolder(const std::string& name) const { return std::filesystem::exists(app.DataFolder() + "/" + name); }
    static std::string Stored(std::string_view key) { return Preferences::Current().GetString(key); }

    /// Selects a new avatar whose scan has that status, in a new run.
    void SelectNewAvatar(const std::string& status) {
        // Under this pace a job doesn't finish by itself, so the avatar keeps the status that it
        // is given here.
        sandbox.SetJobPace(0, 0);
        // The avatar is added before the restart, so that the new run finds it when it loads the
        // list.
        avatarId = sandbox.AddAvatar(Account().id, status).id;
        app.Restart();
        Launch();
        // The sample avatar's entry is the sign that the list has been filled. Only then is it
        // worth asking which avatar is selected.
        ASSERT_TRUE(app.StepUntil([&] { return std::ranges::count(ListedAvatars(), kEmbeddedAvatarId) > 0; }));
        Settle();
        if (SelectedAvatarId() != avatarId) TapAvatar(avatarId);
    }

    ScriptedShareSheet* sheet = nullptr;
    std::string avatarId, cell;
    TempFolder copies;
};

TEST_F(Exporting, AGlbComesAsAZipWhoseModelHasItsSkeleton) {
    OpenExportTab(Model);
    ui.Screenshot("export");
    TapCell("Offer");
    PickFormat("GLB");

    const std::string zip = SharedFile(1);
    EXPECT_THAT(FilesIn(zip), ElementsAre("model.glb"));
    OutputOf(fmt::format("unzip -q {} -d {}", zip, copies.Path()));
    Assimp::Importer importer;
    // Flags of 0 ask Assimp for no post-processing, so the nodes and bones are those of the file.
    // The importer owns the scene and has to outlive it.
    const aiScene* scene = importer.ReadFile(copies / "model.glb", 0);
    ASSERT_TRUE(scene) << importer.GetErrorString();
    EXPECT_TRUE(scene->mRootNode->FindNode("mixamorig:Hips"));
    // Bones on the mesh show that it is bound to the skeleton, which a named node alone would not.
    EXPECT_GT(scene->mMeshes[0]->mNumBones, 20u);

    EXPECT_THAT(sandbox.Requests("format=glb_export"), SizeIs(1));
    EXPECT_FALSE(InDataFolder("model.zip"));
    EXPECT_EQ(Service<Clipboard>().Text(), app.DataFolder() + "/tempModel");
}

TEST_F(Exporting, TheShareSheetSavesTheZipAboveThePopup) {
    // This restart doesn't install the scripted share sheet again, so the app's own sheet opens,
    // with its button for Downloads.
    RestartToMainScreen();
    ExportFromMenu("FBX");
    ui.Locate("Save to Downloads");
    ui.Screenshot("export-share");
    ui.Tap("Save to Downloads");
    ASSERT_TRUE(app.StepUntil([&] { return InDataFolder("Downloads/model.zip"); }));
    EXPECT_THAT(FilesIn(app.DataFolder() + "/Downloads/model.zip"), ElementsAre("model.fbx"));
}

TEST_F(Exporting, TheTabKeepsItsPlaceAndGivesTheAvatarItsMoveBack) {
    const Ref<Animator> animator = ShownAvatar()->GetComponentInChildren<Animator>();
    // The controller is kept from before the tab opens, since the tab puts another one in its
    // place.
    const Ref<RuntimeAnimatorController> move = animator->Controller();
    OpenExportTab(VrChat);
    EXPECT_NE(animator->Controller(), move);

    ui.Tap("AvatarsTab");
    ASSERT_TRUE(ui.WaitUntilGone("Targets"));
    app.Step(2);
    EXPECT_EQ(animator->Controller(), move);

    ui.Tap("ExportTab");
    // The VRChat cell has to lie between 100 and 300 across, which shows that the tab has come
    // back at that cell and not at the first one.
    EXPECT_NEAR(ui.Locate("VRChat").x, 200, 100);
}

TEST_F(Exporting, EachPackageTargetSharesItsOwnFormatAndAZipAsItIs) {
    const std::tuple<Target, const char*, const char*> cases[] = {
        {Cc3, "format=cc_zip", "model_with_face_rig.fbx"},
        {BlendShapes, "format=fbx_body_with_face_blendshapes", "model.fbx"},
        {MetaHuman, "format=metahuman_zip", "model_T.fbx"},
    };
    // The tab is opened once and the cases run in the order of the cells: three swipes to Cc3,
    // then one to each of the other two.
    OpenExportTab(Model);
    for (const auto& [target, query, file] : cases) {
        SwipeTo(target);
        TapCell("Offer");
        // One more than the number of shares so far is the share that this tap causes. A zip among
        // the names would mean that a package which was already a zip had been packed again.
        EXPECT_THAT(FilesIn(SharedFile(sheet->shared.size() + 1)),
                    AllOf(Contains(file), Not(Contains(EndsWith(".zip")))));
        EXPECT_THAT(sandbox.Requests(query), SizeIs(1));
        // The popup has to be gone before the next swipe, which would otherwise be made with the
        // popup still open.
        ui.Tap("OK");
        ASSERT_TRUE(ui.WaitUntilGone("OK"));
    }
}

TEST_F(Exporting, AGameRequestWantsAnAddressAndIsRememberedAcrossARestart) {
    OpenExportTab(Gta);
    TapCell("Offer");
    ui.Tap("Send");
    EXPECT_TRUE(ui.Sees("Please enter your email..."));
    // This address has no dot after the @ and is refused, so the check below finds nothing stored.
    ui.Fill("Address", "me@nowhere");
    ui.Tap("Send");
    EXPECT_EQ(Stored("email"), "");
    ui.Fill("Address", "me@example.org");
    ui.Screenshot("export-email");
    ui.Tap("Send");
    ASSERT_TRUE(CellShows("Requested"));
    ui.Screenshot("export-requested");

    // No address is filled in for the second game. The one accepted for the first is used again,
    // as the check of both records shows.
    SwipeTo(VrChat);
    TapCell("Offer");
    ui.Tap("Send");
    ASSERT_TRUE(CellShows("Requested"));

    const std::vector<Sandbox::Record> filed = sandbox.Feedback();
    ASSERT_THAT(filed, SizeIs(2));
    // Doubled braces give single ones in fmt. Avatar 12 of user 7 would give "{avatarId:12,
    // userId:7}".
    const std::string subject = fmt::format("{{avatarId:{}, userId:{}}}", avatarId, Account().id);
    EXPECT_EQ(filed[0].Get("feedback"), subject + " #export_GTAV");
    EXPECT_EQ(filed[1].Get("feedback"), subject + " #export_VRChat");
    EXPECT_THAT(filed, Each(ResultOf([](const auto& record) { return record.Get("email"); }, "me@example.org")));

    Restart();
    OpenExportTab(Gta);
    EXPECT_TRUE(CellShows("Requested"));

    // The request is remembered for one avatar. Another avatar still gets the offer in the same
    // cell.
    ui.Tap("AvatarsTab");
    SelectAvatar(Account().avatars.front().id);
    OpenExportTab(Gta);
    EXPECT_TRUE(CellShows("Offer"));
}

TEST_F(Exporting, AFailedGameRequestCanBeReportedAndRetried) {
    // Provide gives back the service by its base type. The cast is valid because the object handed
    // over on this same line is a ScriptedUrlOpener, and it gives access to the list of opened
    // addresses.
    auto& opener =
        static_cast<Testing::ScriptedUrlOpener&>(Provide<UrlOpener>(std::make_unique<Testing::ScriptedUrlOpener>()));
    sandbox.Fail("/v1/feedback");
    OpenExportTab(Gta);
    TapCell("Offer");
    ui.Fill("Address", "me@example.org");
    ui.Tap("Send");
    ASSERT_TRUE(CellShows("Failed"));
    ui.Screenshot("export-failed");
    // A request that failed must leave no record, or the cell would show it as requested in the
    // next run.
    EXPECT_EQ(Stored("gtav_export"), "");

    TapCell("Failed/Mail");
    EXPECT_THAT(opener.opened, ElementsAre(EndsWith("?subject=ExportFailed&body=Avatar+id+" + avatarId)));
    TapCell("Failed/Retry");
    EXPECT_TRUE(CellShows("Requested"));
    // The retry goes to the game's restart address, with the avatar's id at its end.
    EXPECT_THAT(sandbox.Requests("/games/gta/restart/" + avatarId), SizeIs(1));
}

TEST_F(Exporting, AComputationIsPolledOnlyWhileTheMenuIsOpenAndOutlivesARestart) {
    const auto polls = [&] { return sandbox.Requests("compute_addon_status").size(); };
    sandbox.SetJobPace(0, 0);
    OpenExportTab(Computed);
    TapCell("Offer");
    ASSERT_TRUE(CellShows("Working"));
    // One second short of the period there must be no poll yet. The second that follows completes
    // the period and brings exactly one.
    app.StepSeconds(SpecialFormatsExport::kPollSeconds - 1);
    ui.Screenshot("export-computing");
    EXPECT_EQ(polls(), 0u);
    app.StepSeconds(1);
    Settle();
    EXPECT_EQ(polls(), 1u);

    ui.Tap("AvatarsTab");
    // Two whole periods pass with the tab closed, and the count stays at one.
    app.StepSeconds(2 * SpecialFormatsExport::kPollSeconds);
    EXPECT_EQ(polls(), 1u);

    Restart();
    OpenExportTab(Computed);
    // The new run has started nothing itself, so this state can come only from what the earlier
    // run left behind.
    ASSERT_TRUE(CellShows("Working"));
    sandbox.SetAddonStatus(avatarId, "calc_ok");
    ASSERT_TRUE(CellShows("Ready", SpecialFormatsExport::kPollSeconds + 1));
    ui.Screenshot("export-ready");
    // The question mark keeps the compute_addon_status polls out of the count. One request in all
    // shows that the restart didn't start the computation again.
    EXPECT_THAT(sandbox.Requests("compute_addon?"), SizeIs(1));

    // Only one download is cut. The first tap therefore fails and shares nothing, and the second
    // tap on the same cell gets the file.
    sandbox.Cut("/objects/", 1);
    TapCell("Ready");
    ASSERT_TRUE(app.StepUntil([&] { return app.Logged("GameExport download url failed"); }));
    EXPECT_THAT(sheet->shared, IsEmpty());

    TapCell("Ready");
    const std::string zip = SharedFile(1);
    EXPECT_THAT(zip, EndsWith("/model_face.zip"));
    EXPECT_THAT(FilesIn(zip), ElementsAre("model_face.glb"));
    // The log may name the file but not the query that follows it in the link.
    EXPECT_THAT(app.LogText(), AllOf(HasSubstr("model_face.glb"), Not(HasSubstr("model_face.glb?"))));
}

TEST_F(Exporting, RetryingAFailedComputationLeavesOtherAvatarsRecordsWhole) {
    // The other ids contain this one.
    const std::string requested = fmt::format("x{0}&{0}x", avatarId), processes = fmt::format("x{}_old", avatarId);
    Preferences::Current().SetString("body_export", requested + "&" + avatarId);
    Preferences::Current().SetString("body_export_ProcessIds", fmt::format("{}&{}_old", processes, avatarId));
    OpenExportTab(Computed);
    ASSERT_TRUE(CellShows("Failed"));
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("Can't get processing status")));

    sandbox.SetJobPace(0, 1);
    TapCell("Failed/Retry");
    ASSERT_TRUE(CellShows("Working"));
    // The reply is the new process id in quotes, which are taken off before it is compared with
    // the stored one.
    const std::string processId = ReplaceAll(sandbox.Requests("compute_addon?").at(0).reply, "\"", "");
    EXPECT_EQ(Stored("body_export"), requested + "&" + avatarId);
    // Only this avatar's entry changes: "xab_old&ab_old" becomes "xab_old&ab_7" if the new process
    // id is 7.
    EXPECT_EQ(Stored("body_export_ProcessIds"), fmt::format("{}&{}_{}", processes, avatarId, processId));
    EXPECT_TRUE(CellShows("Ready", SpecialFormatsExport::kPollSeconds + 1));
}

TEST_F(Exporting, TargetsSayWhyTheyRefuseAnAvatar) {
    // With the sandbox's own host as the legacy suffix, the links that it serves count as old
    // ones.
    Settings::Current().Set("export.legacyHostSuffix", sandbox.Settings().at("backend.host"));
    OpenExportTab(Cc3);
    TapCell("Offer");
    EXPECT_TRUE(ui.WaitFor("too old"));

    Restart();
    SelectAvatar(kEmbeddedAvatarId);
    OpenExportTab(Model);
    TapCell("Offer");
    PickFormat("FBX");
    // The sample avatar can be shared as a model. Only the request to a game refuses it, and
    // without showing the address form.
    EXPECT_THAT(FilesIn(SharedFile(1)), ElementsAre("model.fbx"));
    ui.Tap("OK");
    ASSERT_TRUE(ui.WaitUntilGone("OK"));
    SwipeTo(Gta);
    TapCell("Offer");
    EXPECT_TRUE(ui.WaitFor("This is the sample avatar"));
    EXPECT_FALSE(ui.Sees("Send"));

    SelectNewAvatar("calc_processing");
    OpenExportTab(Model);
    TapCell("Offer");
    EXPECT_TRUE(ui.WaitFor("still being made"));
}

TEST_F(Exporting, TargetsLookUpAnAvatarOrItsModelThatIsNotCachedBeforeTheyCheckIt) {
    IUserAvatarApi& avatars = app.Asset<AvatarsServer>("avatarsServer")->UserAvatar();
    const std::string userId = app.Asset<UserConfiguration>("user")->UserId();
    // Drops only the links of the GLB format and keeps the avatar in the cache, unlike the Erase
    // further down, which removes the whole avatar.
    const auto forgetModel = [&] { avatars.FindAvatar(userId, avatarId)->UrlsOf(ModelFormat::Glb) = nullptr; };
    OpenExportTab(Cc3);
    // The links are dropped after the tab has opened, so it is the tap that has to look them up
    // again.
    forgetModel();
    TapCell("Offer");
    EXPECT_THAT(FilesIn(SharedFile(1)), Contains("model_with_face_rig.fbx"));
    ui.Tap("OK");
    ASSERT_TRUE(ui.WaitUntilGone("OK"));

    // The links that were looked up are those that are checked.
    Settings::Current().Set("export.legacyHostSuffix", sandbox.Settings().at("backend.host"));
    SwipeTo(MetaHuman);
    forgetModel();
    TapCell("Offer");
    EXPECT_TRUE(ui.WaitFor("too old"));
    ui.Tap("OK");
    ASSERT_TRUE(ui.WaitUntilGone("OK"));
    // With the suffix still set, the computed target could be refused for its old links too, and
    // the lookup of the avatar would not be reached.
    Settings::Current().Set("export.legacyHostSuffix", "");

    SwipeTo(Computed);
    ASSERT_TRUE(avatars.Users()[userId].Avatars.Erase(avatarId));
    TapCell("Offer");
    EXPECT_TRUE(CellShows("Working"));
    EXPECT_TRUE(avatars.FindAvatar(userId, avatarId));
}

TEST_F(Exporting, AReadyExportThatCantBeSavedSaysSo) {
    // The download itself succeeds with status 200, so what fails comes after it. The address ends
    // in a slash and so gives no file name.
    sandbox.Answer("/exports/ready/", {200, "a body"});
    OpenExportTab(Computed);
    // Sending the link as the event's second kind of value brings the cell to Ready without any
    // computation.
    app.Asset<StringTwoStateEvent>("exportEvents/bodyStatus")->InvokeSecondary(sandbox.Url("/exports/ready/"));
    ASSERT_TRUE(CellShows("Ready"));
    TapCell("Ready");
    EXPECT_TRUE(CellShows("Failed"));
    ui.Screenshot("export-unsaved");
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("export from https://")));
    EXPECT_THAT(sheet->shared, IsEmpty());
}

TEST_F(Exporting, TheMenuSharesAPackageAsItIsAndTidiesUp) {
    ui.Tap("Chrome/Menu");
    ui.Locate("Share link");
    ui.Screenshot("avatar-menu");
    ui.Tap("Export model");
    ui.Locate("GLB");
    ui.Screenshot("avatar-menu-formats");
    ui.Tap("MetaHuman");

    EXPECT_THAT(FilesIn(SharedFile(1)), Contains("model_T.fbx"));
    EXPECT_TRUE(ui.WaitFor("Your model is ready"));
    // By the time the popup says that the model is ready, the folder used for the export has to be
    // gone.
    EXPECT_FALSE(InDataFolder("tempModel"));
}

TEST_F(Exporting, AnExportThatFailsSaysWhyAndSharesNothing) {
    sandbox.Fail("format=usdz", 404);
    ExportFromMenu("USDZ");
    EXPECT_TRUE(ui.WaitFor("Please, make a new scan.\n\nYour avatar's id is\n" + avatarId));
    ui.Tap("OK");

    sandbox.Cut("/objects/", 1);
    ExportFromMenu("FBX");
    EXPECT_TRUE(ui.WaitFor("Failed, please check your internet connection.\nYour avatar's id is\n" + avatarId));
    // Exactly one error is expected here, so the 404 above must not have logged one.
    EXPECT_THAT(app.TakeErrors(), ElementsAre(AllOf(HasSubstr("Can't load model with url: "), EndsWith(".fbx"))));
    ui.Tap("OK");

    {
        // The disk is full only while this object lives. The popup is awaited inside the block so
        // that the space doesn't come back before the save has failed.
        const FullDisk full(100'000);
        ExportFromMenu("FBX");
        EXPECT_TRUE(ui.WaitFor("could not be saved"));
    }
    EXPECT_THAT(app.TakeErrors(), SizeIs(1));
    // Checked once at the end, this covers all three failures: the refused format, the cut
    // download and the full disk.
    EXPECT_THAT(sheet->shared, IsEmpty());
    EXPECT_FALSE(InDataFolder("tempModel"));
}

TEST_F(Exporting, OfflineAnExportAsksForTheConnectionAndNotForANewScan) {
    // No count is given, so the connection stays cut until ClearFaults. The message must differ
    // from the one for a 404, which asks for a new scan.
    sandbox.Cut("format=usdz");
    ExportFromMenu("USDZ");
    ASSERT_TRUE(ui.WaitFor("Failed, please check your internet connection.\nYour avatar's id is\n" + avatarId));
    EXPECT_FALSE(ui.Sees("Please, make a new scan."));
    ui.Locate("OK");
    ui.Screenshot("export-offline");
    ui.Tap("OK");

    sandbox.ClearFaults();
    ExportFromMenu("USDZ");
    EXPECT_TRUE(ui.WaitFor("Your model is ready"));
}

TEST_F(Exporting, TwoExportsAtOnceTakeTurns) {
    OpenExportTab(Model);
    // Both events are sent with no frame between them, so the second export is asked for before
    // the first can end. The shares must come in the order of the requests, each with its own
    // file.
    app.Asset<StringTwoStateEvent>("exportEvents/blendShapesCreate")->InvokePrimary("create");
    app.Asset<StringTwoStateEvent>("exportEvents/cc3Create")->InvokePrimary("create");
    EXPECT_THAT(FilesIn(SharedFile(1)), ElementsAre("model.fbx"));
    EXPECT_THAT(FilesIn(SharedFile(2)), Contains("model_with_face_rig.fbx"));
}

TEST_F(Exporting, EveryRequestThatFailsOrCantBeReadIsToldOfAndAskedAgain) {
    IUserAvatarApi& avatars = app.Asset<AvatarsServer>("avatarsServer")->UserAvatar();
    const std::string userId = app.Asset<UserConfiguration>("user")->UserId();
    // Without its cached links a format has to be requested again, which is how a case makes its
    // request happen. It asks for the selected avatar each time, because later cases work with
    // another one, and does nothing if that avatar isn't cached.
    const auto forget = [&](ModelFormat format) {
        if (const auto avatar = avatars.FindAvatar(userId, SelectedAvatarId())) avatar->UrlsOf(format) = nullptr;
    };
    const auto status = [&](const char* target) { return app.Asset<StringTwoStateEvent>(target); };
    const auto askForComputedStatus = [&] { status("exportEvents/bodyStatus")->InvokePrimary(""); };
    // OK is tapped even when the text was wrong, so that a popup left open doesn't spoil the
    // replies that follow.
    const auto popupSaysConnection = [&] {
        const bool told =
            ui.WaitFor("Failed, please check your internet connection.\nYour avatar's id is\n" + SelectedAvatarId());
        ui.Tap("OK");
        return told && ui.WaitUntilGone("OK");
    };
    const auto sharedOne = [&] {
        const std::size_t before = sheet->shared.size();
        SharedFile(before + 1);
        ui.Tap("OK");
        ASSERT_TRUE(ui.WaitUntilGone("OK"));
    };

    // A finished computation, whose records each case puts back.
    sandbox.SetJobPace(0, 1);
    OpenExportTab(Computed);
    TapCell("Offer");
    ASSERT_TRUE(CellShows("Ready", SpecialFormatsExport::kPollSeconds + 2));
    // Taken after the computation has ended. With these two records back in place, the status
    // check finds a finished computation again.
    const std::string requested = Stored("body_export"), processes = Stored("body_export_ProcessIds");
    const auto computedBefore = [&] {
        Preferences::Current().SetString("body_export", requested);
        Preferences::Current().SetString("body_export_ProcessIds", processes);
    };
    // Empties the records of all avatars and not only of the selected one, as each key holds one
    // joined list.
    const auto neverComputed = [&] {
        Preferences::Current().SetString("body_export", "");
        Preferences::Current().SetString("body_export_ProcessIds", "");
    };
    const std::vector<Sandbox::Avatar> own = Account().avatars;
    const std::string other = (own.front().id == avatarId ? own.back() : own.front()).id;

    // Each entry is one request to spoil. The function before runs once for it, while fail and
    // recover run for every kind of bad reply, so recover has to leave the screen ready for the
    // next fail.
    struct Use {
        const char* request;
        std::function<void()> before;
        /// Meets the failed request, and checks how the screen tells of it.
        std::function<void(const FailedReply&)> fail;
        /// Meets the same request with the network good again.
        std::function<void()> recover;
    };
    // The order matters. The compute_addon case moves to the other avatar and the Computed cell,
    // and the two cases after it have an empty before and rely on that state, with a computation
    // that doesn't end.
    const Use uses[] = {
        {"format=glb_body_without_face_blendshapes", [&] { SwipeTo(Computed); },
         [&](const FailedReply& reply) {
             computedBefore();
             forget(ModelFormat::CC3Glb);
             askForComputedStatus();
             EXPECT_TRUE(CellShows("Failed"));
             // The comparison is by address, so it holds for the first reply only if FailedReplies
             // gives the same list at each call. It limits the screenshot to one.
             if (&reply == &FailedReplies().front()) ui.Screenshot("export-unreadable");
         },
         [&] {
             TapCell("Failed/Retry");
             EXPECT_THAT(SharedFile(sheet->shared.size() + 1), EndsWith("/model_face.zip"));
         }},
        {"format=cc_zip", [&] { SwipeTo(Cc3); },
         [&](const FailedReply&) {
             forget(ModelFormat::CC3Zip);
             TapCell("Offer");
             EXPECT_TRUE(popupSaysConnection());
         },
         [&] {
             TapCell("Offer");
             sharedOne();
         }},
        {"format=fbx", [] {},
         [&](const FailedReply&) {
             forget(ModelFormat::Fbx);
             ExportFromMenu("FBX");
             EXPECT_TRUE(popupSaysConnection());
         },
         [&] {
             ExportFromMenu("FBX");
             sharedOne();
         }},
        {"/games/gta/restart/", [&] { SwipeTo(Gta); },
         [&](const FailedReply&) {
             status("exportEvents/gtaStatus")->InvokeSecondary("failure");
             ASSERT_TRUE(CellShows("Failed"));
             // The count is taken before the tap, so the wait below ends with the new request and
             // not with one from an earlier reply.
             const std::size_t restarts = sandbox.Requests("/games/gta/restart/").size();
             TapCell("Failed/Retry");
             ASSERT_TRUE(app.StepUntil([&] { return sandbox.Requests("/games/gta/restart/").size() > restarts; }));
             Settle();
             EXPECT_TRUE(CellShows("Failed"));
             EXPECT_FALSE(ui.Sees(cell + "States/Requested"));
         },
         [&] {
             TapCell("Failed/Retry");
             EXPECT_TRUE(CellShows("Requested"));
         }},
        // The other avatar's computation is started and never ends.
        {"compute_addon?avatar_id",
         [&] {
             sandbox.SetJobPace(0, 0);
             ui.Tap("AvatarsTab");
             SelectAvatar(other);
             OpenExportTab(Computed);
         },
         [&](const FailedReply&) {
             neverComputed();
             askForComputedStatus();
             ASSERT_TRUE(CellShows("Offer"));
             TapCell("Offer");
             EXPECT_TRUE(CellShows("Failed"));
         },
         [&] {
             TapCell("Failed/Retry");
             EXPECT_TRUE(CellShows("Working"));
         }},
        // An avatar that isn't cached is looked up with the file's link.
        {"/v2/user_avatars/get/", [] {},
         [&](const FailedReply&) {
             neverComputed();
             // The erase must find the avatar, so each round depends on the recovery before it
             // having put the avatar back in the cache.
             ASSERT_TRUE(avatars.Users()[userId].Avatars.Erase(other));
             askForComputedStatus();
             ASSERT_TRUE(CellShows("Offer"));
             TapCell("Offer");
             EXPECT_TRUE(CellShows("Working"));
         },
         [&] {
             // The cell is first brought back to Offer. Without that, the Working left from the
             // step before would satisfy the check below.
             status("exportEvents/bodyStatus")->InvokeSecondary("request");
             ASSERT_TRUE(CellShows("Offer"));
             askForComputedStatus();
             EXPECT_TRUE(CellShows("Working"));
             EXPECT_TRUE(avatars.FindAvatar(userId, other));
         }},
        // Only a reply that says so ends a computation: any other, one that can't be read too, is asked again.
        {"compute_addon_status", [] {},
         [&](const FailedReply& reply) {
             status("exportEvents/bodyStatus")->InvokeSecondary("request");
             ASSERT_TRUE(CellShows("Offer"));
             askForComputedStatus();
             // A 503 or a cut connection shows as a failure. After each of the other replies the
             // computation counts as still running.
             EXPECT_TRUE(CellShows(reply.name == "503" || reply.name == "a cut connection" ? "Failed" : "Working"));
         },
         [&] {
             // The cell may be in either state here, depending on the reply, and only a failed one
             // has a retry to tap.
             if (ui.Sees(cell + "States/Failed")) TapCell("Failed/Retry");
             const std::size_t polls = sandbox.Requests("compute_addon_status").size();
             app.StepSeconds(SpecialFormatsExport::kPollSeconds + 1);
             EXPECT_GT(sandbox.Requests("compute_addon_status").size(), polls);
             EXPECT_TRUE(CellShows("Working"));
         }},
    };

    // The fault is set before fail and lifted before recover, so both steps meet the same request,
    // first with the network bad and then good.
    for (const Use& use : uses) {
        use.before();
        for (const FailedReply& reply : FailedReplies()) {
            SCOPED_TRACE(std::string(use.request) + " answered with " + reply.name);
            reply.apply(sandbox, use.request);
            use.fail(reply);
            sandbox.ClearFaults();
            use.recover();
        }
    }
    EXPECT_THAT(app.TakeErrors(),
                Each(AnyOf(HasSubstr("Can't start processing"), HasSubstr("Can't get processing status"))));
}

/// With a second computed format, which has no cell.
class TwoComputedFormats : public Exporting {
protected:
    // The extra files define three events of their own and an exporter that uses them. Its
    // otherCheckStatusEvents names the event of the first computed format, which is how its
    // progress can reach that format's cell. The scene takes effect only when a test adds it.
    TwoComputedFormats()
        : Exporting({.content = {{"second.assets",
                                  "StringTwoStateEvent status; StringTwoStateEvent check; StringTwoStateEvent create"},
                                 {"second.scene", R"(
            object Second {
                SpecialFormatsExport {
                    server: @avatarsServer, user: @user, authUserObjectEvent: @backendEvents/authUser
                    avatarSelectEvent: @avatarEvents/configurationSelect, menuEvent: @exportEvents/menu
                    checkStatusEvent: @status, checkAvatarEvent: @check, createExportEvent: @create
                    productId: "second_export", format: CC3Glb, otherCheckStatusEvents: [@exportEvents/bodyStatus]
                }
            })"}}}) {}
};

TEST_F(TwoComputedFormats, OneComputationKeepsTheOtherCellWaitingUntilItEnds) {
    sandbox.SetJobPace(0, 1);
    OpenExportTab(Computed);
    app.AddScene("second");
    app.Asset<StringTwoStateEvent>("create")->InvokePrimary("create");
    ASSERT_TRUE(CellShows("Working"));
    EXPECT_TRUE(CellShows("Ready", SpecialFormatsExport::kPollSeconds + 1));
    // The cell went through Working and Ready on the other format's computation. Its own record
    // stays empty because it never asked for one.
    EXPECT_EQ(Stored("body_export"), "");
}

class Deleting : public Exporting {
protected:
    // Deletes the avatar that is selected when the menu opens, through the confirmation. The wait
    // for the question keeps the last tap from coming before its button is there.
    void DeleteFromMenu() {
        ui.Tap("Chrome/Menu");
        ui.Tap("Delete avatar");
        ASSERT_TRUE(ui.WaitFor("Delete this avatar?"));
        ui.Tap("Delete");
    }

    // Returns false when the wait runs out, so the caller decides whether the test can go on.
    bool LeavesTheList() {
        return app.StepUntil([&] { return std::ranges::count(ListedAvatars(), avatarId) == 0; });
    }
};

TEST_F(Deleting, AnAvatarLeavesTheListOnlyOnceTheBackendHasDeletedIt) {
    // The count of 1 makes only the first deletion fail, and the second attempt below then
    // succeeds with no fault to clear.
    sandbox.Fail("/v2/user_avatars/delete", 503, 1);
    DeleteFromMenu();
    ASSERT_TRUE(ui.WaitFor("The avatar could not be deleted"));
    ui.Tap("OK");
    EXPECT_THAT(ListedAvatars(), Contains(avatarId));

    DeleteFromMenu();
    ASSERT_TRUE(LeavesTheList());
    WaitForAvatar();
    EXPECT_NE(SelectedAvatarId(), avatarId);
    // The size is checked as well because Each also passes on an empty list.
    EXPECT_THAT(Account().avatars, AllOf(SizeIs(2), Each(Field(&Sandbox::Avatar::id, Ne(avatarId)))));
}

TEST_F(Deleting, OnlyTheAvatarThatWasAskedAboutGoesWhenTheSelectionMovesOn) {
    const std::string other = Account().avatars.front().id;
    sandbox.Stall("/v2/user_avatars/delete");
    DeleteFromMenu();
    // The selection may change only once the request is under way, or the deletion could be asked
    // for the other avatar.
    ASSERT_TRUE(app.StepUntil([&] { return sandbox.StalledRequests() == 1; }));
    // Changes the id directly while the reply is held back. A deletion that read the selection
    // again after the reply would now take the wrong avatar from the list.
    app.Asset<AvatarConfiguration>("selectedAvatar")->id = other;
    sandbox.ClearFaults();
    EXPECT_TRUE(LeavesTheList());
    EXPECT_THAT(ListedAvatars(), Contains(other));
}

TEST_F(Deleting, AnInterruptedUploadIsOfferedForDeletionAndTheMenuDeletesItToo) {
    SelectNewAvatar("upload_start");
    // Turns down the deletion that is offered for the interrupted upload, so that the menu's own
    // way is the one tested.
    ui.Tap("Keep");
    DeleteFromMenu();
    EXPECT_TRUE(LeavesTheList());
}

TEST_F(Deleting, TheSampleAvatarStays) {
    SelectAvatar(kEmbeddedAvatarId);
    ui.Tap("Chrome/Menu");
    ui.Tap("Delete avatar");
    EXPECT_TRUE(ui.WaitFor("This is the sample avatar"));
    // The button of the confirmation must not appear: the refusal comes in place of the question.
    EXPECT_FALSE(ui.Sees("Delete"));
}

}  // namespace
}  // namespace Mirrorling
