/*
 * Checks how share requests from links, previews and events reach the share sheet, and how the
 * sheet itself copies, saves and closes. The first tests install a scripted sheet that only notes
 * each payload, so the dialogue's requests can be compared one by one. The last two call the
 * ShareSheet service directly and work its buttons through the UI driver.
 */
#include <gmock/gmock.h>

#include "experiences/recording/screen_capture_events.h"
#include "experiences/sharing/share_events.h"
#include "platform/device/clipboard.h"
#include "support/full_disk.h"
#include "support/scripted_share_sheet.h"
#include "support/ui_driver.h"
#include "support/videos.h"

namespace Vorn::Recorder {
namespace {

// Link ids count from 0 in ProLink, so link=1 stands for "second".
constexpr const char* kScene = R"(
    object Recording : Recording {}
    object Page : Screen() {
        object Link {
            Label { text: "<link=1>Send the guide</link>", rich: true }
            RichTextLinkCopy { ProLink: ["first", "second"], _shareEvents: @shareEvents }
        }
    }
)";

class Sharing : public testing::Test {
protected:
    Sharing() { app.AddScene("sharing"); }

    std::string MakeFile(const std::string& name, const std::string& content) {
        WriteFile(app.DataFolder() + "/" + name, content);
        return app.DataFolder() + "/" + name;
    }
    /// As if the screen recorder had taken it.
    std::string MakePhoto() {
        const std::string photo = MakeFile("photo.png", std::string(AsText(EncodePng(Bitmap(4, 4)))));
        // The preview accepts only files that the recorders registered as their own, so an
        // unregistered photo would be refused.
        capture->AddMadeFile(photo);
        return photo;
    }
    std::string Downloads() const { return app.DataFolder() + "/Downloads"; }

    TestApp app{{.content = {{"sharing.scene", kScene}}}};
    UiDriver ui{app};
    Ref<ScreenCaptureEvents> capture = app.Asset<ScreenCaptureEvents>("screenCaptureEvents");
    Ref<ShareEvents> hub = app.Asset<ShareEvents>("shareEvents");
};

TEST_F(Sharing, TheDialogueSharesWhatEachRequestAsksFor) {
    const auto& shared = ScriptedShareSheet::Install().shared;
    int opened = 0, closed = 0;
    hub->OnSharing.Add(nullptr, [&] { ++opened; });
    hub->OnSharingDone.Add(nullptr, [&] { ++closed; });

    ui.Tap("Send the guide");
    app.Step(2);
    const std::string photo = MakePhoto();
    hub->ChangeShareText("Look!");
    capture->PrevScreenshot(photo);
    // The link's share is over, while the one that the preview has just offered is still open, so
    // exactly one is outstanding.
    EXPECT_EQ(closed, opened - 1);
    ui.Tap("File only");
    ui.Tap("Text only");
    ui.Tap("Share");
    ui.Tap("Cancel");
    // Cancel has closed the preview and deleted its photo, so this request carries the text alone,
    // the last entry below.
    hub->ShareAllInvoke();
    app.Step(2);

    // In order: the link, the preview's own offer as it opens, the three buttons, and the request
    // after Cancel.
    const std::vector<SharePayload> expected{{{"second"}, {}}, {{"Look!"}, {photo}}, {{}, {photo}},
                                             {{"Look!"}, {}},  {{"Look!"}, {photo}}, {{"Look!"}, {}}};
    ASSERT_EQ(shared.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(shared[i].payload.texts, expected[i].texts) << i;
        EXPECT_EQ(shared[i].payload.files, expected[i].files) << i;
    }
    EXPECT_EQ(closed, 6);
    EXPECT_FALSE(FileExists(photo));
}

TEST_F(Sharing, LeavingWithTheDialogueOpenDeletesItsFile) {
    const std::string photo = MakePhoto();
    capture->PrevScreenshot(photo);
    SceneManager::Current().Unload("sharing");
    // The file is checked one step after the unload, once the scene's objects have had a frame to
    // go.
    app.Step();
    EXPECT_FALSE(FileExists(photo));
}

TEST_F(Sharing, AScreenshotThatThePreviewCannotReadIsStillOffered) {
    const auto& shared = ScriptedShareSheet::Install().shared;
    const std::string photo = MakeFile("photo.png", "not a picture");
    // Registered although it is no picture, so that the preview gets as far as decoding it. That
    // failure costs one logged error, but the file is still offered.
    capture->AddMadeFile(photo);
    capture->PrevScreenshot(photo);
    app.Step(2);
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].payload.files, std::vector{photo});
    EXPECT_THAT(app.TakeErrors(), testing::SizeIs(1));
}

TEST_F(Sharing, TheSheetHasItsCopiesBeforeItCompletesAndReplacesNothing) {
    MakeFile("Downloads/model.zip", "earlier");
    // Twenty million bytes make it likely that the copy is still being written when Back closes
    // the sheet. The task must complete only after the copy is whole.
    const std::string model(20'000'000, 'm');
    const Task<bool> sharing = Service<ShareSheet>().Share({{"Take it"}, {MakeFile("model.zip", model)}});
    ui.Tap("Copy text");
    ui.Tap("Save to Downloads");
    ui.Back();

    EXPECT_TRUE(app.Await(sharing));
    // Compared inside EXPECT_TRUE so that a failure does not print both long strings, as EXPECT_EQ
    // would.
    EXPECT_TRUE(ReadText(Downloads() + "/model (2).zip") == model);
    EXPECT_EQ(ReadText(Downloads() + "/model.zip"), "earlier");
    EXPECT_EQ(Service<Clipboard>().Text(), "Take it");
}

TEST_F(Sharing, TheSheetTellsOfAFailedSaveAndTakesRequestsInTurn) {
    const Task<bool> first = Service<ShareSheet>().Share({.files = {MakeFile("model.zip", std::string(9000, 'm'))}});
    // Asked for while the first sheet is still open, so it has to wait. Its text must not show
    // until the first is closed.
    const Task<bool> second = Service<ShareSheet>().Share({.texts = {"Next"}});
    {
        // The file of 9000 bytes was written before the limit of 1000 applies, so only its copy in
        // Downloads can fail. The empty folder below shows that no partial copy remains.
        const FullDisk full(1000);
        ui.Tap("Save to Downloads");
        EXPECT_TRUE(ui.WaitFor("Couldn't save"));
    }
    EXPECT_TRUE(ListFiles(Downloads()).empty());
    EXPECT_FALSE(ui.Sees("Copy text"));
    ui.Tap("Close");
    EXPECT_FALSE(app.Await(first));

    EXPECT_TRUE(ui.WaitFor("Next"));
    EXPECT_FALSE(ui.Sees("Save to Downloads"));
    ui.TapAt({100, 700});
    // Nothing was taken from this sheet either, so its result is false, like that of the first.
    EXPECT_FALSE(app.Await(second));
}

}  // namespace
}  // namespace Vorn::Recorder
