/*
 * Follows avatar links in both directions: links received by the app, at the start or while it is
 * open, and links it makes for the share sheet, a recording or the menu. A second account in the
 * sandbox owns the avatars behind most received links, and the fixture gets their tokens straight
 * from the backend, without the app. Outgoing shares are read from a scripted sheet that records
 * them. Faults set on the token, short link and avatar requests show what is retried, what is
 * dropped and what the user is told.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <filesystem>

#include "avatars/factory/linked_avatars_event.h"
#include "avatars/factory/self_fabricate.h"
#include "core/json.h"
#include "core/text.h"
#include "core/worker.h"
#include "engine/video/video_player.h"
#include "experiences/sharing/share_events.h"
#include "framework/events/rec_events_base.h"
#include "platform/preferences/preferences.h"
#include "support/failed_replies.h"
#include "support/journey.h"
#include "support/scripted_share_sheet.h"

namespace Mirrorling {
namespace {

using namespace testing;
using testing::Contains;

constexpr std::string_view kInvitation = "Check out my avatar in Mirrorling app: ";

class Links : public Journey {
protected:
    // Asks as the current owner, so a test that assigns another account to that field gets tokens
    // for that account's avatars. The reply is a JSON string, and removing its quotes leaves the
    // bare token.
    std::string TokenOf(const std::string& avatarId) const {
        const Sandbox::Reply reply =
            sandbox.Send("POST", "/v2/user_avatars/gen_const_token", R"({"avatars_ids": [")" + avatarId + R"("]})",
                         {{"Authorization", "Bearer " + owner.accessToken}, {"Content-Type", "application/json"}});
        return ReplaceAll(reply.body, "\"", "");
    }

    std::string LinkTo(const std::string& avatarId) const {
        return fmt::format("https://mirrorling.example/deeplink/avatar?avatar_id={}&token={}", avatarId,
                           TokenOf(avatarId));
    }

    void ChooseInMenu(const std::string& button) {
        ui.Tap("Chrome/Menu");
        ui.Tap(button);
    }

    // Cells are numbered by position in the list, from zero: if the selected avatar is listed
    // second, the badge looked up is "Cells/Cell 1/Badge". The selected avatar has to be in the
    // list.
    bool SelectedCellHasBadge() const {
        const auto listed = ListedAvatars();
        const auto index = std::ranges::find(listed, SelectedAvatarId()) - listed.begin();
        const Transform* badge = app.Find("AvatarList")->GetTransform().Find(fmt::format("Cells/Cell {}/Badge", index));
        return badge->GetObject().IsActiveSelf();
    }

    static std::string StoredLinks() { return Preferences::Current().GetString("linked_avatars"); }

    void ShareTheLink() {
        ui.Tap("Share");
        ui.Tap("Link");
    }

    /// Records a second of video, and waits until the dialogue has offered it to the sheet.
    void RecordAndShare(const ScriptedShareSheet& sheet) {
        // Counted before the recording, so that an earlier share on the same sheet can't end the
        // wait below.
        const std::size_t shared = sheet.shared.size();
        ui.Tap("Share");
        ui.Tap("Video");
        app.StepSeconds(1);
        ui.Tap("Share");
        ASSERT_TRUE(app.StepUntil([&] { return sheet.shared.size() > shared; }));
        ASSERT_TRUE(app.StepUntil([&] { return app.Component<VideoPlayer>("VideoPreview")->IsPlaying(); }));
    }

    std::string AvatarLinkText() const { return std::string(kInvitation) + sandbox.Url("/l/"); }

    // Has to stay above the three ids, because members are initialised in the order of their
    // declaration and the ids are read from this account. It needs at least three avatars, as at()
    // throws otherwise.
    Sandbox::Account owner = sandbox.AddAccount("friend@example.org", "a password");
    std::string first = owner.avatars.at(0).id, second = owner.avatars.at(1).id, third = owner.avatars.at(2).id;
};

TEST_F(Links, AnAvatarSharedFromOneDeviceOpensOnAnother) {
    OpenMainScreen();
    const std::string shared = SelectedAvatarId(), sender = Account().id;
    const ScriptedShareSheet& sheet = ScriptedShareSheet::Install();
    ChooseInMenu("Share link");
    ASSERT_TRUE(app.StepUntil([&] { return !sheet.shared.empty(); }));
    const std::string text = sheet.shared[0].payload.texts.at(0);
    ASSERT_THAT(text, StartsWith(std::string(kInvitation) + sandbox.Url("/l/")));

    app.Restart();
    // With the sender's data folder moved away, the next start finds neither the account nor its
    // files, and so stands for a second device. Cutting the invitation off the shared text leaves
    // just the link, which is handed over as a start argument.
    std::filesystem::rename(app.DataFolder(), app.DataFolder() + "-of-the-sender");
    app.Restart({text.substr(kInvitation.size())});
    OpenMainScreen();
    EXPECT_NE(Account().id, sender);
    EXPECT_EQ(SelectedAvatarId(), shared);
    EXPECT_TRUE(SelectedCellHasBadge());
    ui.Screenshot("linked-avatar");

    // The token is taken from the stored link, as the shared short link doesn't show it. The log
    // has to mention the link without giving the token away.
    const std::string token = Split(StoredLinks(), "token=").at(1);
    EXPECT_THAT(app.LogText(), AllOf(HasSubstr("Received deep link"), Not(HasSubstr(token))));

    // An avatar that came by a link can't be passed on from here: the app says so in place of
    // sharing.
    ChooseInMenu("Share link");
    EXPECT_TRUE(ui.WaitFor("was shared with you"));
}

TEST_F(Links, EveryStoredAvatarIsBackAfterARestartUntilItIsDeleted) {
    // The second has its keys the other way round, and the list's separator in it.
    const std::string odd =
        fmt::format("https://x.example/deeplink/avatar?token={}&via=a|b&avatar_id={}", TokenOf(second), second);
    // The links are kept as strings because LinkTo asks for a token on each call, and the stored
    // text is compared with them below.
    const std::vector<std::string> links = {LinkTo(first), odd, LinkTo(third)};
    RestartToMainScreen({links[0], links[1]});
    RestartToMainScreen({links[2], links[0]});
    EXPECT_EQ(SelectedAvatarId(), first);
    // The first link came twice, in both starts. It is stored once and keeps its first place,
    // although opening it again made its avatar the selected one. The separator inside the second
    // link is stored as %7C, so splitting at "|" gives three links and not four.
    EXPECT_THAT(Split(StoredLinks(), "|"), ElementsAre(links[0], ReplaceAll(odd, "|", "%7C"), links[2]));

    RestartToMainScreen();
    EXPECT_THAT(ListedAvatars(), IsSupersetOf({first, second, third}));

    SelectAvatar(second);
    const ScriptedShareSheet& sheet = ScriptedShareSheet::Install();
    ChooseInMenu("Export model");
    ui.Tap("FBX");
    EXPECT_TRUE(app.StepUntil([&] { return !sheet.shared.empty(); }));
    ASSERT_TRUE(ui.WaitFor("Your model is ready"));
    ui.Tap("OK");

    ChooseInMenu("Delete avatar");
    ASSERT_TRUE(ui.WaitFor("Delete this avatar?"));
    ui.Tap("Delete");
    // Deleting a linked avatar takes its link out of the store, three becoming two. Otherwise the
    // next start would bring the avatar back.
    ASSERT_TRUE(app.StepUntil([&] { return Split(StoredLinks(), "|").size() == 2; }));
    RestartToMainScreen();
    EXPECT_THAT(ListedAvatars(), AllOf(IsSupersetOf({first, third}), Not(Contains(second))));
}

TEST_F(Links, ALinkWhoseAvatarCantBeHadIsToldOfAndOpenedOnceTheNetworkIsGood) {
    const std::pair<const char*, Sandbox::Reply> faults[] = {
        {"failed", {503, ""}},
        {"unreadable", {200, "<html><body>Bad gateway</body></html>"}},
    };
    // One avatar for each fault, so that the second fault meets a link that hasn't been opened
    // yet.
    const std::string* const linked[] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
        const auto& [name, fault] = faults[i];
        const std::string& avatar = *linked[i];
        for (const bool atStart : {true, false}) {
            SCOPED_TRACE(fmt::format("{}, {}", name, atStart ? "received at the start" : "received while open"));
            // Set before the restart in both cases. In the second round the avatar's link is
            // already stored from the first, and the restart would open it if the backend answered
            // properly.
            sandbox.Answer("/get_with_token/" + avatar, fault);
            if (atStart) {
                RestartToMainScreen({LinkTo(avatar)});
            } else {
                RestartToMainScreen();
                app.Asset<StringObjectEvent>("linkEvents/avatar")->Invoke(LinkTo(avatar));
            }
            EXPECT_TRUE(ui.WaitFor("Something went wrong", 20));
            if (i == 0 && atStart) ui.Screenshot("link-unopened");
            EXPECT_THAT(ListedAvatars(), Not(Contains(avatar)));

            sandbox.ClearFaults();
            // Nothing is tapped here, so the app has to try again by itself within the time given.
            // Value() turns the matcher into a bool that the wait can test on each step.
            EXPECT_TRUE(app.StepUntil([&] { return testing::Value(ListedAvatars(), Contains(avatar)); }, 70))
                << "Listed: " << Join(ListedAvatars(), ", ");
        }
    }
}

TEST_F(Links, ALinkTheBackendRefusesIsDroppedWithoutAskingAgain) {
    sandbox.Fail("/get_with_token/" + first, 403);
    RestartToMainScreen({LinkTo(first)});
    const size_t asked = sandbox.Requests("/get_with_token/" + first).size();
    // Without this, the comparison below would also hold if the link had never been tried. A 403
    // is final, unlike the 503 in the test above, so twenty more seconds must add no request.
    EXPECT_GT(asked, 0u);
    app.StepSeconds(20);
    EXPECT_EQ(sandbox.Requests("/get_with_token/" + first).size(), asked);
    EXPECT_THAT(ListedAvatars(), Not(Contains(first)));
    EXPECT_FALSE(app.Asset<LinkedAvatarsEvent>("avatarEvents/deepLinked")->Next());
}

TEST_F(Links, ALinkToOnesOwnAvatarLeavesItOnesOwn) {
    OpenMainScreen();
    // From here TokenOf signs in as the app's own account, which makes the link one to the user's
    // own avatar.
    owner = Account();
    const std::string own = owner.avatars.front().id;
    const std::vector<std::string> listed = ListedAvatars();

    RestartToMainScreen({LinkTo(own)});
    EXPECT_THAT(ListedAvatars(), UnorderedElementsAreArray(listed));
    SelectAvatar(own);
    EXPECT_FALSE(SelectedCellHasBadge());
    const ScriptedShareSheet& sheet = ScriptedShareSheet::Install();
    ChooseInMenu("Share link");
    EXPECT_TRUE(app.StepUntil([&] { return !sheet.shared.empty(); }));
}

TEST_F(Links, AMalformedLinkIsLoggedAndChangesNothing) {
    // Each link is paired with the error it has to cause. They fail at different depths: the first
    // has no scheme or host, the second gives the token twice, the third has an unknown path, and
    // the fourth gets as far as the avatar handler. The last one is a short link that can't be
    // resolved.
    const std::pair<std::string, const char*> cases[] = {
        {"deeplink/avatar?avatar_id=a&token=secret", "Malformed deep link"},
        {"https://x.example/deeplink/avatar?avatar_id=a&token=secret&token=secret", "Malformed deep link"},
        {"https://x.example/elsewhere?avatar_id=a&token=secret", "Deep link type unknown!"},
        {"https://x.example/deeplink/avatar?avatar_id=a&token=secret=", "OnDeepLink Avatar"},
        {"https://x.example/deeplink/vendor?id=", "OnDeepLink Vendor"},
        {"https://x.example/deeplink/avatar_and_vendor?avatar_id=a&token=secret", "OnDeepLink AvatarAndVendor"},
        {sandbox.Url("/l/secret"), "Cannot open the short link"},
    };
    std::vector<std::string> links;
    std::vector<Matcher<std::string>> errors;
    for (const auto& [link, error] : cases) {
        links.push_back(link);
        errors.push_back(HasSubstr(error));
    }
    RestartToMainScreen(links);

    // The matchers are compared in order and in number, so an extra error, a missing one or links
    // handled in another order fail the test.
    EXPECT_THAT(app.TakeErrors(), ElementsAreArray(errors));
    EXPECT_FALSE(app.Logged("secret"));
    EXPECT_EQ(StoredLinks(), "");
    EXPECT_EQ(app.Asset<StringObjectEvent>("editionEvents/vendorChanged")->Last(), "vorn");
}

TEST_F(Links, TheShareTextLinksToTheAvatarOnlyWhenItIsAFinishedOneOfTheUsers) {
    OpenMainScreen();
    ScriptedShareSheet::Install();
    const auto hub = app.Asset<Vorn::Recorder::ShareEvents>("shareEvents");
    std::optional<std::string> text;
    hub->ShareText.Add(hub.Get(), [&](const std::string& shared) { text = shared; });
    const auto askForText = [&] {
        // Forgets the previous answer, which would otherwise end the wait at once. If no answer
        // comes, the placeholder text fails the comparison in the caller with a readable message.
        text.reset();
        hub->ShareDeeplink();
        return app.StepUntil([&] { return text.has_value(); }) ? *text : "(no answer)";
    };

    EXPECT_THAT(askForText(), StartsWith(std::string(kInvitation) + sandbox.Url("/l/")));

    sandbox.Fail("gen_const_token");
    text.reset();
    hub->ShareDeeplink();
    ASSERT_TRUE(ui.WaitFor("Couldn't make the link"));
    // On a failure the hub sends no text at all, not even an empty one. The dialogue is the only
    // answer.
    EXPECT_EQ(text, std::nullopt);
    EXPECT_THAT(app.TakeErrors(), Contains("Something went wrong when getting the token"));
    ui.Tap("OK");
    ASSERT_TRUE(ui.WaitUntilGone("Couldn't make the link"));

    // The token fault has not been cleared, so the text that follows also shows that the embedded
    // avatar is shared without asking for a token. It gets the invitation to the app, with no
    // avatar link.
    SelectAvatar(kEmbeddedAvatarId);
    const std::string appInvitation = "Check out Mirrorling app: " + sandbox.Settings().at("links.appUrl");
    EXPECT_EQ(askForText(), appInvitation);

    text.reset();
    hub->ChangeShareText.Add(hub.Get(), [&](const std::string& changed) { text = changed; });
    app.Asset<Vorn::Recorder::RecEventsBase>("screenCaptureEvents")->StartRecord();
    // Checked without stepping the app, so the text for the embedded avatar has to be set during
    // StartRecord itself.
    EXPECT_EQ(text, appInvitation);
}

TEST_F(Links, ARecordingWhoseLinkCantBeMadeGoesOutWithNoLinkAndNotWithAnEarlierOne) {
    OpenMainScreen();
    const ScriptedShareSheet& sheet = ScriptedShareSheet::Install();
    RecordAndShare(sheet);
    EXPECT_THAT(sheet.shared.back().payload.texts, ElementsAre(StartsWith(AvatarLinkText())));
    ui.Tap("Cancel");
    ASSERT_TRUE(ui.WaitUntilGone("File only"));

    const std::vector<Sandbox::Avatar> own = Account().avatars;
    // Switches to another avatar of the user, whichever end of the list isn't selected. A link
    // left over from the first recording would now lead to the wrong avatar.
    SelectAvatar(own.front().id == SelectedAvatarId() ? own.back().id : own.front().id);
    sandbox.Fail("/links", 503);
    RecordAndShare(sheet);
    EXPECT_THAT(sheet.shared.back().payload.files, SizeIs(1));
    EXPECT_THAT(sheet.shared.back().payload.texts, IsEmpty());
    EXPECT_FALSE(ui.Sees("Text only"));
}

TEST_F(Links, ALinkThatCantBeMadeIsSharedByNoOneAndTheUserIsToldUntilItCanBe) {
    OpenMainScreen();
    const ScriptedShareSheet& sheet = ScriptedShareSheet::Install();
    const auto hub = app.Asset<Vorn::Recorder::ShareEvents>("shareEvents");
    std::optional<std::string> recordingText;
    hub->ChangeShareText.Add(hub.Get(), [&](const std::string& text) { recordingText = text; });
    // Waits for the text that a new recording is given. A link that can't be made arrives here as
    // an empty text, whereas "(no text)" means that the hub sent nothing in time.
    const auto textOfARecording = [&] {
        recordingText.reset();
        app.Asset<Vorn::Recorder::RecEventsBase>("screenCaptureEvents")->StartRecord();
        return app.StepUntil([&] { return recordingText.has_value(); }) ? *recordingText : "(no text)";
    };
    const auto sharedTexts = [&] {
        return std::ranges::count_if(sheet.shared, [](const auto& shared) { return !shared.payload.texts.empty(); });
    };
    // A share opens the sheet, and is counted and may be followed by the review prompt once the sheet has closed.
    int sharings = 0, sharingsDone = 0;
    hub->OnSharing.Add(hub.Get(), [&] { ++sharings; });
    hub->OnSharingDone.Add(hub.Get(), [&](const std::string&) { ++sharingsDone; });
    // Lets open shares finish and outside work end before counting, so that an event still on its
    // way isn't put down to the step that comes next.
    const auto sharePresses = [&] {
        EXPECT_TRUE(app.StepUntil([&] { return sharingsDone == sharings && !OutsideWork::Any(); }));
        return std::ranges::count(sandbox.Analytics(), "pro_share_press", &Sandbox::Event::name);
    };
    const auto toldAndOk = [&] {
        const bool told = ui.WaitFor("Couldn't make the link");
        if (told) ui.Tap("OK");
        return told && ui.WaitUntilGone("Couldn't make the link");
    };
    ASSERT_THAT(textOfARecording(), StartsWith(AvatarLinkText()));

    bool screenshot = true;
    // A link takes two requests, first a token and then a short link, and either may fail. Each
    // round ends with a link made properly, so the next round also shows that an earlier link
    // doesn't stand in for one that can't be made.
    for (const std::string request : {"gen_const_token", "/links"}) {
        for (const FailedReply& reply : FailedReplies()) {
            SCOPED_TRACE(request + " answered with " + reply.name);
            reply.apply(sandbox, request);
            EXPECT_EQ(textOfARecording(), "");
            const auto shared = sharedTexts();
            const auto pressesBefore = sharePresses();
            const std::size_t opened = sheet.shared.size();
            const int sharingsBefore = sharings, sharingsDoneBefore = sharingsDone;
            ShareTheLink();
            EXPECT_TRUE(toldAndOk());
            // True in the first round only, so one picture is taken. It needs the dialogue open,
            // hence the additional try.
            if (std::exchange(screenshot, false)) {
                ShareTheLink();
                ui.Locate("OK");
                ui.Screenshot("share-no-link");
                EXPECT_TRUE(toldAndOk());
            }
            ChooseInMenu("Share link");
            EXPECT_TRUE(toldAndOk());
            // After two or three failed tries the sheet has not been opened, no sharing has begun
            // or ended, and no press has been counted.
            EXPECT_EQ(sharedTexts(), shared);
            EXPECT_EQ(sheet.shared.size(), opened);
            EXPECT_EQ(sharings, sharingsBefore);
            EXPECT_EQ(sharingsDone, sharingsDoneBefore);
            EXPECT_EQ(sharePresses(), pressesBefore);

            sandbox.ClearFaults();
            EXPECT_THAT(textOfARecording(), StartsWith(AvatarLinkText()));
            ShareTheLink();
            ASSERT_TRUE(app.StepUntil([&] { return sharedTexts() == shared + 1; }));
            EXPECT_THAT(sheet.shared.back().payload.texts, ElementsAre(StartsWith(AvatarLinkText())));
        }
    }
    EXPECT_THAT(app.TakeErrors(), Each(AnyOf(HasSubstr("Something went wrong when getting the token"),
                                             HasSubstr("ShareDynamicLink: url for sharing is null or empty"))));
}

TEST_F(Links, ARecordingGetsNoLinkToTheAvatarSelectedBeforeItsOwnWhenThatOneComesLate) {
    OpenMainScreen();
    const auto hub = app.Asset<Vorn::Recorder::ShareEvents>("shareEvents");
    std::vector<std::string> texts;
    hub->ChangeShareText.Add(hub.Get(), [&](const std::string& text) { texts.push_back(text); });
    const auto capture = app.Asset<Vorn::Recorder::RecEventsBase>("screenCaptureEvents");
    const std::string earlier = SelectedAvatarId();
    const std::vector<Sandbox::Avatar> own = Account().avatars;
    const std::string later = own.front().id == earlier ? own.back().id : own.front().id;

    // The earlier avatar's short link is held, so that its text is made only after the later avatar's.
    sandbox.Stall("/links", 1);
    // Holds a single request. The later avatar's goes through, which reverses the order of the two
    // answers.
    capture->StartRecord();
    ASSERT_TRUE(app.StepUntil([&] { return sandbox.StalledRequests() == 1; }));
    TapAvatar(later);
    ASSERT_TRUE(app.StepUntil([&] { return SelectedAvatarId() == later; }));
    ASSERT_THAT(texts, IsEmpty());
    capture->StartRecord();
    ASSERT_TRUE(app.StepUntil([&] { return !texts.empty(); }));
    ASSERT_THAT(texts, ElementsAre(StartsWith(AvatarLinkText())));

    sandbox.ClearFaults();
    // Releases the held request and waits until its answer has been dealt with. The further half
    // second gives a late text time to appear before the count, which must still be one.
    ASSERT_TRUE(app.StepUntil([&] { return sandbox.StalledRequests() == 0 && !OutsideWork::Any(); }));
    app.StepSeconds(0.5);
    EXPECT_THAT(texts, SizeIs(1));
    EXPECT_EQ(SelectedAvatarId(), later);
}

TEST_F(Links, APhotoOfAnotherAvatarGoesOutWithoutTheLinkOfTheLastRecording) {
    OpenMainScreen();
    const ScriptedShareSheet& sheet = ScriptedShareSheet::Install();
    RecordAndShare(sheet);
    ASSERT_THAT(sheet.shared.back().payload.texts, ElementsAre(StartsWith(AvatarLinkText())));
    ui.Tap("Cancel");
    ASSERT_TRUE(ui.WaitUntilGone("File only"));

    // These two hide the fixture's fields of the same names: here they are the user's own avatars
    // and not the friend's.
    const std::string first = SelectedAvatarId();
    const std::vector<Sandbox::Avatar> own = Account().avatars;
    const std::string second = own.front().id == first ? own.back().id : own.front().id;
    // Returns the texts that went to the sheet with a photo of the avatar. It closes the dialogue
    // before returning, so that the next share starts from the main screen.
    const auto photoOf = [&](const std::string& avatar) {
        SelectAvatar(avatar);
        const std::size_t shared = sheet.shared.size();
        ui.Tap("Share");
        ui.Tap("Photo");
        EXPECT_TRUE(app.StepUntil([&] { return sheet.shared.size() > shared; }));
        const std::vector<std::string> texts = sheet.shared.back().payload.texts;
        ui.Tap("Cancel");
        EXPECT_TRUE(ui.WaitUntilGone("File only"));
        return texts;
    };
    EXPECT_THAT(photoOf(second), IsEmpty());

    // The link that was shared by itself stays with the dialogue too.
    ShareTheLink();
    // The last entry is still the photo, which has no text, so the condition can't be met before
    // the link itself arrives. The photo below is of the other avatar, and must not carry that
    // link.
    ASSERT_TRUE(app.StepUntil([&] { return sheet.shared.back().payload.texts.size() == 1; }));
    EXPECT_THAT(photoOf(first), IsEmpty());
}

}  // namespace
}  // namespace Mirrorling
