/*
 * Plays through the main screen as a user would: starting with and without a backend, choosing
 * avatars, orbiting the camera, changing tabs and changing accounts. The tests set the state of
 * the sandbox first, act through taps and drags, and then compare the list, the selection and the
 * model that is really shown. Those three are checked separately because an avatar can be selected
 * while its model is still loading or has failed. Requests recorded by the sandbox tell what was
 * downloaded.
 */
#include <gmock/gmock.h>

#include <functional>

#include "avatars/factory/self_fabricate.h"
#include "core/files.h"
#include "engine/render/camera.h"
#include "support/journey.h"

namespace Mirrorling {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

// In the coordinates of a screen 375 wide and 812 high, so about the middle of its width.
constexpr Vec2 kOnTheAvatar{187, 480};

class MainScreen : public Journey {
protected:
    std::vector<std::string> Downloads(const std::string& match) const {
        std::vector<std::string> targets;
        for (const Sandbox::Request& request : sandbox.Requests(match)) {
            if (request.method == "GET") targets.push_back(request.target);
        }
        return targets;
    }

    // Avatars that aren't shown may stay in the pool, switched off, so counting its children alone
    // would give too many.
    int ActiveAvatars() const { return std::ranges::count_if(app.Find("Pool")->GetTransform().Children(), IsActive); }
    static bool IsActive(const Transform* avatar) { return avatar->GetObject().IsActiveSelf(); }
    Vec3 BonePosition(std::string_view bone) const {
        return ShownAvatar()->GetTransform().FindDescendant(bone)->Position();
    }

    std::string match;  // of the requests that a fault hits
};

TEST_F(MainScreen, TheFirstStartEndsAtABreathingAvatar) {
    Launch();
    EXPECT_TRUE(ui.WaitFor("Looking for avatars"));
    WaitForAvatar();
    EXPECT_FALSE(ui.Sees("Looking for avatars"));
    // The embedded avatar is listed next to those of the account, hence the one more.
    EXPECT_EQ(ListedAvatars().size(), Account().avatars.size() + 1);
    EXPECT_EQ(ActiveAvatars(), 1);

    const Vec3 hand = BonePosition("mixamorig:LeftHand");
    app.StepSeconds(1);
    // A frozen pose would leave the hand where it was, so movement within a second shows that the
    // animation plays.
    EXPECT_GT(glm::distance(BonePosition("mixamorig:LeftHand"), hand), 0.001f);

    SelectAvatar(ListedAvatars()[1]);
    ASSERT_TRUE(ui.WaitFor("Hint/Finger"));
    ASSERT_TRUE(ui.WaitUntilGone("Hint/Finger"));
    app.StepSeconds(0.3);
    const Bitmap screen = ui.Screenshot("main");
    const Vec3 chest = Camera::Main()->WorldToViewportPoint(BonePosition("mixamorig:Spine2"));
    // Viewport coordinates run from 0 to 1, so 0.5 across becomes 187.5 on the screen. The colour
    // there is compared with one near the left edge at the same height: if they are nearly the
    // same, the avatar wasn't drawn.
    const Vec2 onChest = Vec2(chest) * Vec2(375, 812);
    EXPECT_GT(glm::distance(ColorAt(screen, onChest).ToVec4(), ColorAt(screen, {10, onChest.y}).ToVec4()), 0.1f);
}

TEST_F(MainScreen, WithoutTheBackendTheEmbeddedAvatarStandsInUntilThereIsAList) {
    sandbox.Fail("/v2/user_avatars/scans/list");
    OpenMainScreen();
    EXPECT_THAT(ListedAvatars(), testing::ElementsAre(kEmbeddedAvatarId));
    sandbox.ClearFaults();
    // With the list available again, changing the tab is enough for the app to get it; no restart
    // is needed.
    ui.Tap("Try on");
    WaitForAvatar();
    EXPECT_EQ(ListedAvatars().size(), Account().avatars.size() + 1);

    // Now not even the sign-in succeeds.
    sandbox.Stop();
    RestartToMainScreen();
    EXPECT_FALSE(ui.Sees("Looking for avatars"));
    ui.Screenshot("main-offline");
    for (const char* tab : {"Try on", "Scenes", "Export", "Moves", "Avatars"}) {
        ui.Tap(tab);
        WaitForAvatar();
        EXPECT_EQ(SelectedAvatarId(), kEmbeddedAvatarId) << tab;
    }
    EXPECT_THAT(app.TakeErrors(), testing::Each(testing::AnyOf(HasSubstr("Couldn't connect"), HasSubstr("Can't get"))));
}

TEST_F(MainScreen, AnAvatarRequestThatFailsIsAskedForAgainOrReported) {
    sandbox.SetJobPace(0, 0);
    OpenMainScreen();
    const std::size_t everyAvatar = Account().avatars.size() + 1;
    const auto listed = [&](std::size_t count) {
        return app.StepUntil([&] { return ListedAvatars().size() == count; }, 20);
    };
    // Four of these are replies with status 200 whose body is of no use, so the status alone must
    // not pass for success. The functions read the fixture's match when they are called, not here.
    const std::vector<std::pair<std::string, std::function<void()>>> faults = {
        {"a gateway's page", [&] { sandbox.Answer(match, {200, "<html><body>Bad gateway</body></html>"}); }},
        {"an empty body", [&] { sandbox.Answer(match, {200, ""}); }},
        {"{}", [&] { sandbox.Answer(match, {200, "{}"}); }},
        {"null", [&] { sandbox.Answer(match, {200, "null"}); }},
        {"503", [&] { sandbox.Fail(match, 503); }},
        {"a cut connection", [&] { sandbox.Cut(match); }},
    };
    // Each request, what the screen shows while it fails, and how it recovers once the network is good.
    const struct {
        std::string match;
        std::function<void(const std::function<void()>& fault)> whileFailing;
        std::function<void()> recovered;
    } requests[] = {
        {"/v2/user_avatars/scans/list",
         // The embedded avatar stands in, and the list comes once it can be read.
         [&](const auto& fault) {
             fault();
             RestartToMainScreen();
             EXPECT_LT(ListedAvatars().size(), everyAvatar);
             EXPECT_FALSE(ui.Sees("Looking for avatars"));
         },
         [&] {
             EXPECT_TRUE(listed(everyAvatar));
             WaitForAvatar();
         }},
        {"/model/",
         // The ready avatars are listed, and their links asked for again when one is to be shown. Until they can be
         // had, the banner says that something went wrong.
         [&](const auto& fault) {
             fault();
             app.Restart();
             Launch();
             ASSERT_TRUE(listed(everyAvatar));
             ASSERT_TRUE(ui.WaitFor("Something went wrong"));
             EXPECT_FALSE(ShownAvatar());
         },
         [&] {
             // Takes an avatar other than the selected one, so that showing it needs a link that
             // hasn't been had yet.
             const std::string other = ListedAvatars()[ListedAvatars()[0] == SelectedAvatarId() ? 1 : 0];
             SelectAvatar(other);
             EXPECT_THAT(ShownAvatar()->Name(), HasSubstr(other));
         }},
        {"/scan/",
         // A finished scan is made anew once its record can be read.
         [&](const auto& fault) {
             // Added while the backend still answers, so that the avatar is listed as processing.
             // Only then does the fault begin, and the end of the scan is announced by hand. The
             // avatar gets selected, but has no model to show until its record can be read.
             const std::string id = sandbox.AddAvatar(Account().id, "calc_processing").id;
             RestartToMainScreen();
             ASSERT_THAT(ListedAvatars(), Contains(id));
             fault();
             sandbox.SetScanStatus(id, "calc_ok");
             app.Asset<StringTwoStateEvent>("avatarEvents/processing")->InvokeSecondary(id);
             app.StepSeconds(5);
             EXPECT_EQ(SelectedAvatarId(), id);
             EXPECT_FALSE(ShownAvatar());
         },
         [&] {
             WaitForAvatar();
             EXPECT_THAT(ShownAvatar()->Name(), HasSubstr(SelectedAvatarId()));
         }},
    };
    for (const auto& request : requests) {
        // Has to be set before a fault is applied, as the faults above look up which request to
        // hit at that moment.
        match = request.match;
        for (const auto& [fault, apply] : faults) {
            SCOPED_TRACE(match + " answered with " + fault);
            request.whileFailing(apply);
            if (match == "/model/" && fault == faults.front().first) {
                app.StepSeconds(0.5);
                ui.Screenshot("avatar-unshown");
            }
            sandbox.ClearFaults();
            request.recovered();
            // Takes away the errors this fault has caused, so that they don't pile up over the
            // rounds.
            app.TakeErrors();
        }
    }
}

TEST_F(MainScreen, SwitchingQuicklyLoadsOnlyTheFirstAndTheLastChoice) {
    sandbox.SetStarterAvatars(5);
    OpenMainScreen();
    std::vector<std::string> others = ListedAvatars();
    others.pop_back();
    std::erase(others, SelectedAvatarId());

    sandbox.ForgetRequests();
    sandbox.Stall(".glb");
    // The first tap starts a download, which hangs. The taps after it only replace the choice that
    // waits, so once the stall ends the first model is finished and the last is fetched: two
    // downloads, with none for the avatars between.
    for (const std::string& id : others) TapAvatar(id);
    EXPECT_EQ(ActiveAvatars(), 0);
    sandbox.ClearFaults();
    WaitForAvatar();

    EXPECT_THAT(ShownAvatar()->Name(), HasSubstr(others.back()));
    EXPECT_EQ(ActiveAvatars(), 1);
    EXPECT_EQ(Downloads(".glb").size(), 2u);
}

TEST_F(MainScreen, ARestartDownloadsNoModelOrPreviewAgain) {
    const auto showEveryAvatar = [&] {
        for (const std::string& id : ListedAvatars()) SelectAvatar(id);
    };
    OpenMainScreen();
    showEveryAvatar();
    EXPECT_EQ(Downloads(".glb").size(), 3u);
    EXPECT_EQ(Downloads(".png").size(), 3u);

    // Clears the record, so that any download counted from here on was made by the restarted app.
    // What it shows then has to come from the files it kept.
    sandbox.ForgetRequests();
    RestartToMainScreen();
    showEveryAvatar();
    EXPECT_THAT(Downloads(".glb"), IsEmpty());
    EXPECT_THAT(Downloads(".png"), IsEmpty());
}

TEST_F(MainScreen, FingersOrbitTheAvatarButNotFromTheList) {
    OpenMainScreen();
    const Transform& camera = Camera::Main()->GetTransform();
    const Vec3 start = camera.Position();

    // Starts on the avatar list, so the drag belongs to the list and the camera has to stay where
    // it was.
    ui.DragFrom({187, 136}, {-20, 0});
    app.StepSeconds(1);
    EXPECT_LT(glm::distance(camera.Position(), start), 0.01f);

    ui.DragFrom(kOnTheAvatar, {150, 0});
    app.StepSeconds(1);
    EXPECT_NEAR(camera.EulerAngles().y, 270, 5);

    ui.DragFrom(kOnTheAvatar, {-120, 0});
    ui.Pinch(kOnTheAvatar, 60, 300, 1);
    app.StepSeconds(1);
    // The distance is measured across the ground from the origin, so the angle left by the drags
    // doesn't matter. If the camera began at z = 2, the pinch has to bring it nearer than 1.4.
    EXPECT_LT(glm::length(Vec2(camera.Position().x, camera.Position().z)), start.z * 0.7f);
    ui.Screenshot("main-orbit");
}

TEST_F(MainScreen, AnAvatarGoesFromProcessingToReady) {
    OpenMainScreen();
    const std::string id = sandbox.AddAvatar(Account().id, "calc_queued").id;
    app.Restart();
    Launch();
    ASSERT_TRUE(ui.WaitFor("1min"));

    // Each stage announces the avatar again, and it is still reported once.
    ui.Tap("Try on");
    app.StepSeconds(1);
    ui.Tap("Avatars");
    sandbox.SetJobPace(0, 0);
    ASSERT_TRUE(ui.WaitFor("1min"));
    sandbox.SetScanStatus(id, "calc_ok");

    ASSERT_TRUE(ui.WaitFor("Your new avatar is ready!", 20));
    WaitForAvatar();
    EXPECT_EQ(SelectedAvatarId(), id);
    EXPECT_FALSE(ui.Sees("1min"));
    ui.Screenshot("main-ready");
    ASSERT_TRUE(ui.WaitUntilGone("Your new avatar is ready!"));
    // Waits another twenty seconds for a second report, which must not come.
    EXPECT_FALSE(ui.WaitFor("Your new avatar is ready!", 20));
}

TEST_F(MainScreen, ABadModelIsReportedAndTheNextSelectionWorks) {
    OpenMainScreen();
    const Bytes model = ReadBytes(InstallFolder() + "/data/generated/people/default/model.glb");
    sandbox.ServeFile("/corrupt.glb", "glTF, or so it says");
    sandbox.ServeFile("/cut.glb", std::string(AsText(model).substr(0, 4000)));
    const std::string good = SelectedAvatarId();
    std::vector<std::string> bad;
    // Three ways to fail: a file that isn't a model, the first 4000 bytes of a real one, which
    // begins properly and then breaks off, and an address where nothing is served. The backend's
    // link reply is fine in all three cases.
    for (const std::string file : {"/corrupt.glb", "/cut.glb", "/missing.glb"}) {
        bad.push_back(sandbox.AddAvatar(Account().id).id);
        sandbox.Answer("/model/" + bad.back(), {200, R"({"url": ")" + sandbox.Url(file) + R"("})"});
    }
    // The app starts with the last avatar of the account selected. A good one is added after the
    // bad ones, so that the start itself succeeds.
    sandbox.AddAvatar(Account().id);
    RestartToMainScreen();

    for (const std::string& id : bad) {
        // The banner of the previous failure has to be gone first, or the wait after the tap would
        // take it for the new one.
        ASSERT_TRUE(ui.WaitUntilGone("Something went wrong"));
        TapAvatar(id);
        ASSERT_TRUE(ui.WaitFor("Something went wrong"));
        EXPECT_FALSE(ShownAvatar());
    }
    app.StepSeconds(0.5);
    ui.Screenshot("main-failure");
    SelectAvatar(good);
    EXPECT_THAT(ShownAvatar()->Name(), HasSubstr(good));
    EXPECT_THAT(app.TakeErrors(), Contains(HasSubstr("Asset was not loaded")));
}

TEST_F(MainScreen, TheSelectionSurvivesAChangeOfStageEvenInTheMiddleOfALoad) {
    OpenMainScreen();
    for (const std::string& id : {ListedAvatars()[1], std::string(kEmbeddedAvatarId)}) {
        sandbox.Stall(".glb");
        TapAvatar(id);
        // A second tap on the same avatar while its model is stalled must not undo the choice or
        // disturb the load.
        TapAvatar(id);
        ui.Tap("Try on");
        sandbox.ClearFaults();
        WaitForAvatar();
        EXPECT_EQ(SelectedAvatarId(), id);
        // The selection stays while the format follows the stage: the try-on tab asks for another
        // kind of model than the avatar tab, so the same avatar is loaded anew.
        EXPECT_EQ(app.Asset<AvatarConfiguration>("selectedAvatar")->format, ModelFormat::UndressedVto);
        EXPECT_FALSE(ui.CanTap("AvatarList/Cells/Cell 1"));

        ui.Tap("Avatars");
        WaitForAvatar();
        EXPECT_EQ(SelectedAvatarId(), id);
        EXPECT_EQ(app.Asset<AvatarConfiguration>("selectedAvatar")->format, ModelFormat::Glb);
    }
}

TEST_F(MainScreen, AFullScreenHidesTheControlsUntilTheUserGoesBack) {
    OpenMainScreen();
    ui.Tap("Tools/Ar");
    ASSERT_TRUE(ui.WaitUntilGone("TabBar"));
    EXPECT_FALSE(ui.Sees("AvatarList/Cells/Cell 1"));

    ui.Tap("Navigation/Back");
    ASSERT_TRUE(ui.WaitFor("TabBar"));
    EXPECT_FALSE(ui.Sees("Navigation/Back"));
    // Choosing an avatar works again after the way back, and the orbit camera is once more the
    // main one.
    SelectAvatar(ListedAvatars()[1]);
    EXPECT_EQ(Camera::Main()->Name(), "OrbitCamera");
}

TEST_F(MainScreen, AnotherUserGetsTheirOwnAvatars) {
    OpenMainScreen();
    // Set after the first account got its avatars, so it applies to the account added next, whose
    // two avatars are expected below.
    sandbox.SetStarterAvatars(2);
    const Sandbox::Account other = sandbox.AddAccount("other@example.com", "a long password");
    // The app's shared user object is changed in place, and the event is raised only once the ids
    // and the token are filled in, as its listeners are handed this same object.
    const Ref<UserConfiguration> user = app.Asset<UserConfiguration>("user");
    user->id = user->user_id = other.id;
    user->access_token = other.accessToken;
    app.Asset<ServerUserConfigurationObjectEvent>("backendEvents/user")->Invoke(user);
    WaitForAvatar();

    EXPECT_THAT(ListedAvatars(),
                testing::UnorderedElementsAre(other.avatars[0].id, other.avatars[1].id, kEmbeddedAvatarId));
    // The former user's selection isn't in the new list, so another avatar has to be selected, and
    // no model of the former user may stay visible beside it.
    EXPECT_THAT(ListedAvatars(), Contains(SelectedAvatarId()));
    EXPECT_EQ(ActiveAvatars(), 1);
}

}  // namespace
}  // namespace Mirrorling
