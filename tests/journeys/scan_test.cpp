/*
 * Takes scans from the first tap to a finished avatar, and checks how uploads cope with refusals,
 * odd answers and cut connections. ScanningAPerson goes through the whole flow in front of a
 * sample camera, while most other tests skip the camera: FinishScan writes a recording and raises
 * the event that starts the upload. The sandbox plays the backend, keeps the requests and uploads
 * it received, and fails on demand. The upload event links the two sides: its primary value is the
 * avatar whose upload began, its secondary the one whose upload ended, whether well or badly.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "core/json.h"
#include "core/text.h"
#include "core/worker.h"
#include "engine/ui/canvas.h"
#include "framework/events/channels.h"
#include "platform/preferences/preferences.h"
#include "scan/upload/scan_uploader.h"
#include "support/full_disk.h"
#include "support/journey.h"
#include "support/shell.h"

namespace Mirrorling {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Scanning : public Journey {
protected:
    /// Where an MP4 file begins, which is as much as the backend checks of a recording.
    static constexpr char kMp4Start[] =
        "\0\0\0\x18"
        "ftypmp42";

    // Without starter avatars, the account's list holds just what the test's scans made, so its
    // size and at(0) can be checked directly.
    explicit Scanning(TestApp::Options options = {}) : Journey(std::move(options)) { sandbox.SetStarterAvatars(0); }

    /// Stands in for both scans: leaves a recording and reports it.
    void FinishScan(const std::string& reportedPath) {
        // The first byte is zero, so the length must be given: a string made from the pointer
        // alone would be empty. std::size also counts the closing zero, hence the minus one. The
        // literal is in two pieces because the f of ftyp is a hex digit and would otherwise be
        // read as part of \x18. The path at the end makes recordings with different reports differ
        // in content.
        WriteFile(Recording(), std::string(kMp4Start, std::size(kMp4Start) - 1) + reportedPath);
        // As a recording that is moved into place does.
        std::filesystem::last_write_time(app.DataFolder() + "/tempVideos",
                                         std::filesystem::file_time_type::clock::now());
        // Raised last, so that the recording and the folder's time are in place for whoever
        // listens. An empty path reports a scan whose avatar was refused.
        app.Asset<StringObjectEvent>("scanEvents/bodyDone")->Invoke(reportedPath);
    }
    std::string Recording() const { return app.DataFolder() + "/tempVideos/body/rgb.mp4"; }
    // A hint that is fading in or out counts as shown above half opacity.
    bool HintShows() const { return app.Component<UiGroup>("ScanHint")->Alpha() > 0.5f; }
};

/// One of the sample people: the one the app ships with, or one whom the sandbox hands out.
struct SamplePersonInRoom {
    std::string id;  // empty for the app's own
    // Serves twice: as the text of the button to tap, and in lower case as the bodyType expected
    // in the body's parameters.
    std::string gender;

    // GoogleTest finds this by argument-dependent lookup when it prints the parameter.
    friend void PrintTo(const SamplePersonInRoom& person, std::ostream* out) {
        *out << (person.id.empty() ? "robin" : person.id);
    }
};

const SamplePersonInRoom kSamplePeople[] = {{"", "Male"},       {"maya", "Female"}, {"leo", "Male"},
                                            {"hana", "Female"}, {"omar", "Male"},   {"elise", "Female"}};

// GoogleTest needs a name for each parameter that is unique and not empty, so the app's own
// person, whose id is empty, gets one here.
std::string PersonName(const testing::TestParamInfo<SamplePersonInRoom>& info) {
    return info.param.id.empty() ? "robin" : info.param.id;
}

/// The sample camera shows that person, who does what the scan screens say.
class ScanningAPerson : public Scanning, public testing::WithParamInterface<SamplePersonInRoom> {
protected:
    // GetParam is static and the parameter is set before the fixture is built, so it can be used
    // here although the WithParamInterface base is constructed after Scanning.
    ScanningAPerson() : Scanning(WithPerson(GetParam().id)) {}

    static TestApp::Options WithPerson(const std::string& id) {
        TestApp::Options options;
        // For the app's own person the setting stays absent, which leaves the choice of camera
        // model to the app.
        if (!id.empty())
            options.settings["camera.samplePerson"] = InstallFolder() + "/served/people/" + id + "/model_T.glb";
        return options;
    }
    void Screenshot(const std::string& name) {
        // Keeps the people's pictures apart: "scan-head" for the app's own person,
        // "scan-head-maya" for maya.
        ui.Screenshot(GetParam().id.empty() ? name : name + "-" + GetParam().id);
    }
};

TEST_P(ScanningAPerson, LeadsFromTheScanButtonToANewAvatar) {
    OpenMainScreen();
    ASSERT_TRUE(app.StepUntil([&] { return HintShows(); }));
    app.StepSeconds(0.5);
    Screenshot("scan-hint");
    app.KeepWorkersInStep();
    app.SetFrameSeconds(1.0 / 30);
    ui.Tap("Scan");

    // The person looks down at the phone at first.
    ASSERT_TRUE(ui.WaitFor("Align your head"));
    ASSERT_TRUE(ui.WaitFor("Move your head left and right"));
    app.StepSeconds(1.1);
    Screenshot("scan-head");
    ASSERT_TRUE(ui.WaitFor("Look into the camera and take photo", 40));
    app.StepSeconds(0.5);
    ui.Tap("Shutter");
    ui.Tap("Looks good");

    ASSERT_TRUE(ui.WaitFor("Now your body"));
    Screenshot("scan-tutorial");
    app.SetFrameSeconds(1.0 / 12);
    ui.Tap("Start body scan");
    ASSERT_TRUE(ui.WaitFor("What is your gender?"));
    app.Step(2);
    Screenshot("scan-gender");
    ui.Tap(GetParam().gender);
    ui.Tap("Turn the sound on");
    // Either instruction shows that the body scan has begun guiding the person, so the test
    // doesn't depend on which one is up.
    ASSERT_TRUE(app.StepUntil([&] { return ui.Sees("Raise your arms") || ui.Sees("Lower your arms"); }, 60));
    Screenshot("scan-body");
    ASSERT_TRUE(ui.WaitFor("Retake", 90)) << testing::PrintToString(ui.VisibleTexts());
    ui.Tap("Accept");

    ASSERT_TRUE(ui.WaitFor("Your new avatar is ready!", 90)) << testing::PrintToString(ui.VisibleTexts());
    WaitForAvatar();
    Screenshot("scan-ready");
    EXPECT_TRUE(ui.CanTap("Scan"));
    EXPECT_FALSE(HintShows());
    EXPECT_EQ(Preferences::Current().GetInt("ScansCount"), 1);
    // The account began empty, so the first avatar is the scanned one, and it must have become the
    // selected one without a tap.
    EXPECT_EQ(SelectedAvatarId(), Account().avatars.at(0).id);

    for (const char* name : {"pro_head_scan_completed", "pro_body_scan_completed"}) {
        // An exact count, so an event that is sent twice fails as well as one that is missing.
        EXPECT_EQ(std::ranges::count(sandbox.Analytics(), name, &Sandbox::Event::name), 1) << name;
    }

    // The upload is unpacked to check what the backend really received, not what lies in the app's
    // folder.
    const TempFolder unpacked;
    OutputOf("unzip -q '" + sandbox.Uploads().at(0).Get("file") + "' -d " + unpacked.Path());
    EXPECT_EQ(Probe(unpacked / "head/rgb.mp4", "v", "stream=codec_name,nb_read_frames"), "h264,8\n");
    // Accepts 92 to 108 frames. stoi stops at the line break that ends the probe's output.
    EXPECT_NEAR(std::stoi(Probe(unpacked / "body/rgb.mp4", "v", "stream=nb_read_frames")), 100, 8);
    // The gender is asked after the head was recorded, so the head's parameters say "auto" and
    // only the body's carry the answer.
    EXPECT_EQ(Json::Parse(ReadText(unpacked / "head/camera_parameters.json"))["bodyType"].AsText(), "auto");
    EXPECT_EQ(Json::Parse(ReadText(unpacked / "body/camera_parameters.json"))["bodyType"].AsText(),
              ToLower(GetParam().gender));

    // The avatar's download takes frames, and would use up the hint's five seconds in frames as long as the body
    // scan's.
    app.SetFrameSeconds(TestApp::kFrameSeconds);
    RestartToMainScreen();
    // The hint must return after a restart within one second, then go by itself; six seconds leave
    // one to spare over its five.
    EXPECT_TRUE(app.StepUntil([&] { return HintShows(); }, 1));
    EXPECT_TRUE(app.StepUntil([&] { return !HintShows(); }, 6));
}

// The names end in the person, as in
// EachSamplePerson/ScanningAPerson.LeadsFromTheScanButtonToANewAvatar/maya, so one person can be
// picked with a filter.
INSTANTIATE_TEST_SUITE_P(EachSamplePerson, ScanningAPerson, testing::ValuesIn(kSamplePeople), PersonName);

TEST_F(Scanning, CanBeLeftWhileAnInferenceRunsAndBegunAgain) {
    OpenMainScreen();
    // The second visit shows that work left running by the first doesn't keep the scan from
    // starting again.
    for (int visit = 0; visit < 2; ++visit) {
        ui.Tap("Scan");
        ASSERT_TRUE(ui.WaitFor("Align your head"));
        // Leaving before any work is under way would not test the case, so the back key waits for
        // it.
        ASSERT_TRUE(app.StepUntil(OutsideWork::Any));
        ui.Back();
        ASSERT_TRUE(ui.WaitUntilGone("HeadScan"));
    }
    EXPECT_TRUE(ui.CanTap("Scan"));
    EXPECT_FALSE(app.Find("SampleRoom"));
}

TEST_F(Scanning, ARefusedAvatarUploadsNothingAndARepeatedRecordingIsOnlyCounted) {
    OpenMainScreen();
    sandbox.ForgetRequests();
    FinishScan("");
    app.StepSeconds(1);
    // This line in the log would mean that the app had gone on to look at the recordings of a
    // refused avatar.
    EXPECT_FALSE(app.Logged("video folder LastWriteTime"));

    sandbox.Fail("/v2/user_avatars/init");
    FinishScan(Recording());
    ASSERT_TRUE(app.StepUntil([&] { return app.Logged("Scan init fails"); }));
    EXPECT_THAT(app.TakeErrors(), ElementsAre("Scan init fails"));
    // No primary value means that no upload was announced: the refused init gave no avatar to
    // announce.
    EXPECT_FALSE(app.Asset<StringTwoStateEvent>("avatarEvents/upload")->LastPrimary());
    EXPECT_THAT(sandbox.Uploads(), IsEmpty());
    // Both reports count as scans, the one with the empty path and the one whose init failed.
    EXPECT_EQ(Preferences::Current().GetInt("ScansCount"), 2);
    EXPECT_TRUE(FileExists(Recording()));
}

TEST_F(Scanning, EachUploadStepThatFailsIsToldOfAndARefusedStartSendsTheSameRecordingsAgain) {
    OpenMainScreen();
    const auto upload = app.Asset<StringTwoStateEvent>("avatarEvents/upload");
    const struct {
        const char* name;
        std::optional<Sandbox::Reply> reply;  // nothing for a cut connection
    } faults[] = {
        {"a page", Sandbox::Reply{200, "<html><body>Sign in to this network</body></html>", {}}},
        {"an empty body", Sandbox::Reply{200, "", {}}},
        {"{}", Sandbox::Reply{200, "{}", {}}},
        {"null", Sandbox::Reply{200, "null", {}}},
        {"503", Sandbox::Reply{503, "", {}}},
        {"a cut", std::nullopt},
    };
    const std::string kInit = "/v2/user_avatars/init";
    const std::string steps[] = {kInit, "/v2/scans/upload_start/", "/objects/", "/v2/scans/upload_done/"};
    // Four steps with six faults make 24 rounds in one run of the app. Avatars and requests pile
    // up, so each round compares with counts taken at its own start.
    for (const std::string& step : steps) {
        for (const auto& [name, reply] : faults) {
            SCOPED_TRACE(step + " answered with " + name);
            const std::size_t avatars = Account().avatars.size(), inits = sandbox.Requests(kInit).size();
            // The fault holds for one request, so whatever the app sends next is answered
            // normally.
            reply ? sandbox.Answer(step, *reply, 1) : sandbox.Cut(step, 1);
            FinishScan(Recording());
            ASSERT_TRUE(ui.WaitFor("Something went wrong"));
            EXPECT_FALSE(ui.Sees("Uploading avatar"));
            // Compared as a string_view, since comparing two char pointers would compare
            // addresses. One of the 24 rounds is enough for the picture.
            if (step == kInit && std::string_view(name) == "a page") {
                app.StepSeconds(0.5);
                ui.Screenshot("scan-init-refused");
            }

            if (step == kInit) {
                // The backend made no avatar of them, unless it did before the reply was cut. They go again, once.
                const std::size_t made = reply ? 0 : 1;
                if (reply) EXPECT_EQ(Account().avatars.size(), avatars);
                // With 3 avatars before the round, a refused init leads to 4, made by the repeat
                // alone. A cut one leads to 5, because the first request was carried out before
                // its reply was lost. The requests grow by two in both cases.
                ASSERT_TRUE(app.StepUntil([&] { return Account().avatars.size() == avatars + made + 1; }, 10));
                ASSERT_TRUE(ui.WaitFor("Processing started"));
                EXPECT_EQ(upload->LastSecondary(), Account().avatars.back().id);
                EXPECT_EQ(sandbox.Requests(kInit).size(), inits + 2);
            } else {
                // The avatar is made, and nothing is sent again for it.
                ASSERT_TRUE(app.StepUntil([&] { return upload->LastSecondary() == upload->LastPrimary(); }));
                // Gives a wrongly repeated init time to arrive before the counts are compared.
                app.StepSeconds(3);
                EXPECT_EQ(Account().avatars.size(), avatars + 1);
                EXPECT_EQ(sandbox.Requests(kInit).size(), inits + 1);
            }
            EXPECT_TRUE(FileExists(Recording()));
            // Otherwise the next round's wait could be met by this round's banner.
            app.StepSeconds(4);  // the banner hides
        }
    }
    app.TakeErrors();
}

TEST_F(Scanning, AComputationWhoseStartFailsIsStartedAgainUntilTheAvatarIsReady) {
    sandbox.SetJobPace(0, 1);
    OpenMainScreen();
    app.SetFrameSeconds(0.1);
    // Enough of a recording for the backend to compute an avatar from it.
    for (const char* part : {"head", "body"}) {
        const std::string folder = app.DataFolder() + "/tempVideos/" + part;
        WriteFile(folder + "/rgb.mp4", std::string(kMp4Start, std::size(kMp4Start) - 1));
        WriteFile(folder + "/camera_parameters.json", "{}");
    }
    const std::optional<Sandbox::Reply> faults[] = {
        Sandbox::Reply{200, "<html><body>Bad gateway</body></html>", {}},
        Sandbox::Reply{200, "", {}},
        Sandbox::Reply{200, "null", {}},
        Sandbox::Reply{503, "", {}},
        std::nullopt,  // a cut connection
    };
    for (const std::optional<Sandbox::Reply>& reply : faults) {
        SCOPED_TRACE(reply ? std::to_string(reply->status) + " " + reply->body : "a cut");
        // The count goes up from round to round. From 2 starts, a round with a bad answer ends at
        // 4, since the start is repeated, and a round with a cut ends at 3.
        const std::size_t runs = sandbox.Requests("/v2/scans/run/").size();
        reply ? sandbox.Answer("/v2/scans/run/", *reply, 1) : sandbox.Cut("/v2/scans/run/", 1);
        FinishScan(Recording());
        ASSERT_TRUE(ui.WaitFor("Your new avatar is ready!", 90)) << testing::PrintToString(ui.VisibleTexts());
        // A cut start was acted on all the same, and needs no second one.
        EXPECT_EQ(sandbox.Requests("/v2/scans/run/").size(), runs + (reply ? 2 : 1));
        // The next round waits for the same text, and must not find this one.
        ASSERT_TRUE(ui.WaitUntilGone("Your new avatar is ready!"));
    }
    // Holds for the avatars of all five rounds, so no fault left one behind unfinished.
    EXPECT_THAT(Account().avatars, testing::Each(testing::Field(&Sandbox::Avatar::status, "calc_ok")));
}

TEST_F(Scanning, RecordingsThatTheBackendRefusedAreSentFromTheBannerAndAtTheNextStart) {
    constexpr const char* kInit = "/v2/user_avatars/init";
    OpenMainScreen();
    // Given without a number of times, the refusal lasts until ClearFaults, so the try from the
    // banner fails too.
    sandbox.Fail(kInit);
    FinishScan(Recording());
    ASSERT_TRUE(ui.WaitFor("Something went wrong"));
    // Well before they would go by themselves.
    const std::size_t refused = sandbox.Requests(kInit).size();
    ui.Tap("Something went wrong");
    app.StepSeconds(0.5);
    // Half a second after the tap there is exactly one more request, so the tap sent it and not
    // the app's own repeat.
    EXPECT_EQ(sandbox.Requests(kInit).size(), refused + 1);
    EXPECT_TRUE(ui.Sees("Something went wrong"));
    EXPECT_TRUE(Account().avatars.empty());
    // One error for the scan's own try and one for the tap.
    EXPECT_THAT(app.TakeErrors(), ElementsAre("Scan init fails", "Scan init fails"));

    // Cleared before the restart, so that the first try of the new start can succeed.
    sandbox.ClearFaults();
    RestartToMainScreen();

    ASSERT_TRUE(app.StepUntil([&] { return sandbox.Uploads().size() == 1; }, 10));
    ASSERT_TRUE(ui.WaitFor("Processing started"));
    EXPECT_EQ(Account().avatars.size(), 1u);
    // PK are the first two bytes of a zip file.
    EXPECT_EQ(ReadText(sandbox.Uploads().at(0).Get("file")).substr(0, 2), "PK");
    const std::size_t inits = sandbox.Requests(kInit).size();
    RestartToMainScreen();
    app.StepSeconds(5);
    // A further start sends nothing, as the recordings have already been taken by the backend.
    EXPECT_EQ(sandbox.Requests(kInit).size(), inits);
    EXPECT_EQ(Account().avatars.size(), 1u);
}

TEST_F(Scanning, RefusedRecordingsAreSentAgainFromOneZip) {
    constexpr const char* kInit = "/v2/user_avatars/init";
    // Looks at the data folder itself and not into its subfolders.
    const auto zips = [&] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(app.DataFolder()))
            if (entry.path().extension() == ".zip") found.push_back(entry.path().string());
        return found;
    };
    OpenMainScreen();
    sandbox.Fail(kInit, 503);
    FinishScan(Recording());
    ASSERT_TRUE(ui.WaitFor("Something went wrong"));
    std::size_t most = 0;
    // Refused again and again, and recorded once more in between, which the zip must then hold.
    for (int second = 0; second < 20; ++second) {
        // The new recording ends in "again", which is how the zip's content is recognised at the
        // end. It comes after the first refusal, when a zip made from the older recording may
        // already exist.
        if (second == 3) FinishScan("again");
        app.StepSeconds(1);
        // Looked at after every second, since a second zip that is cleared away before the end
        // would otherwise go unnoticed.
        most = std::max(most, zips().size());
    }
    // Makes sure that there really were repeated tries; with a single one, finding one zip would
    // prove little.
    EXPECT_GE(sandbox.Requests(kInit).size(), 4u);
    EXPECT_EQ(most, 1u);

    sandbox.ClearFaults();
    // Nothing is tapped here: the app must try again by itself, so the limit leaves room for its
    // pause between tries.
    ASSERT_TRUE(app.StepUntil([&] { return sandbox.Uploads().size() == 1; }, 70));
    ASSERT_TRUE(ui.WaitFor("Processing started"));
    app.StepSeconds(5);
    EXPECT_EQ(Account().avatars.size(), 1u);
    const std::vector<std::string> left = zips();
    ASSERT_EQ(left.size(), 1u);
    // The zip stays after the upload, and what was sent must be that file byte for byte.
    EXPECT_EQ(ReadText(sandbox.Uploads().at(0).Get("file")), ReadText(left[0]));
    const TempFolder unpacked;
    OutputOf("unzip -q '" + left[0] + "' -d " + unpacked.Path());
    EXPECT_TRUE(ReadText(unpacked / "body/rgb.mp4").ends_with("again"));
    app.TakeErrors();
}

TEST_F(Scanning, ADiskTooFullForTheZipIsReported) {
    OpenMainScreen();
    // A PNG is compressed already, so zipping it hardly makes it smaller and the zip can't fit by
    // shrinking.
    WriteFile(Recording(), ReadBytes(InstallFolder() + "/data/generated/people/default/preview.png"));
    // Created after the recording is written, so that the shortage meets the zip and not the
    // test's own file. It lives until the test ends.
    const FullDisk full(4096);
    // Raised directly, because FinishScan would replace the recording with one of a few bytes.
    app.Asset<StringObjectEvent>("scanEvents/bodyDone")->Invoke(Recording());
    EXPECT_TRUE(ui.WaitFor("Something went wrong"));
    EXPECT_EQ(app.TakeErrors().size(), 1u);
    EXPECT_TRUE(FileExists(Recording()));
}

TEST_F(Scanning, AFailedUploadStillEndsAndKeepsTheRecordings) {
    OpenMainScreen();
    // This is the common beginning of upload_start and upload_done. The init is not affected, so
    // an avatar is made and the upload has an id to end with.
    sandbox.Fail("/v2/scans/upload");
    FinishScan(Recording());
    const auto upload = app.Asset<StringTwoStateEvent>("avatarEvents/upload");
    ASSERT_TRUE(app.StepUntil([&] { return upload->LastSecondary().has_value(); }));
    EXPECT_EQ(upload->LastSecondary(), Account().avatars.at(0).id);
    EXPECT_THAT(sandbox.Uploads(), IsEmpty());
    EXPECT_TRUE(FileExists(Recording()));
}

TEST_F(Scanning, AnUploadThatCannotBeSentEndsAsFailedAndTheNextScanUploads) {
    OpenMainScreen();
    // The answer is well formed, but its address is of a kind that the upload can't be sent to. It
    // is given once, so the second scan gets a usable one.
    sandbox.Answer("/v2/scans/upload_start/", {.status = 200, .body = R"({"url": "ftp://files.example/up"})"}, 1);
    // The failure shows even when the backend can't tell what became of the scan.
    sandbox.Fail("/v2/user_avatars/scan/", 500, 3);
    FinishScan(Recording());
    const auto upload = app.Asset<StringTwoStateEvent>("avatarEvents/upload");
    ASSERT_TRUE(app.StepUntil([&] { return upload->LastSecondary().has_value(); }));
    // Kept as a copy, because the event's secondary value moves on with the next scan and is
    // compared with this one below.
    const std::string failed = upload->LastSecondary().value();
    EXPECT_EQ(failed, upload->LastPrimary());
    ASSERT_TRUE(ui.WaitFor("Something went wrong"));
    app.StepSeconds(0.5);
    ui.Screenshot("scan-upload-failed");
    EXPECT_FALSE(ui.Sees("Uploading avatar"));
    EXPECT_THAT(sandbox.Uploads(), IsEmpty());
    EXPECT_TRUE(FileExists(Recording()));

    WriteFile(app.DataFolder() + "/tempVideos/head/rgb.mp4", "video head");
    FinishScan(Recording());
    ASSERT_TRUE(app.StepUntil([&] { return upload->LastSecondary() != failed; }));
    // The first scan never delivered a file, so the single upload belongs to the second.
    EXPECT_EQ(sandbox.Uploads().size(), 1u);
    EXPECT_TRUE(ui.WaitFor("Processing started"));
}

TEST_F(Scanning, ATestUploadSendsOnlyAZipOfTheCaptureFolder) {
    OpenMainScreen();
    const std::string data = app.DataFolder(), captures = data + "/tempVideos";
    // If the file were missing, its refusal could come from that and not from where it lies.
    ASSERT_TRUE(FileExists(data + "/identity.json"));
    const TempFolder outside;
    WriteFile(outside / "scan.zip", "somebody's zip");
    MakeFolder(captures);
    std::filesystem::create_symlink(data + "/identity.json", captures + "/linked.zip");
    // As a downloaded scene may call it.
    const Ref<ScanUploader> uploader = app.Component<ScanUploader>();
    // Comparing the beginnings of paths would not be enough: the second path starts with the
    // capture folder but climbs out of it, and the third lies inside but links to a file outside.
    // The fourth is a zip by name, yet in another folder.
    const std::string refused[] = {data + "/identity.json", captures + "/../identity.json", captures + "/linked.zip",
                                   outside / "scan.zip", "/etc/hostname"};
    for (const std::string& path : refused) uploader->FakeUpload(path);
    // Leaves time for a request that should not happen, so that the empty lists below mean
    // something.
    app.StepSeconds(2);
    EXPECT_THAT(sandbox.Requests("/v2/user_avatars/init"), IsEmpty());
    EXPECT_THAT(sandbox.Uploads(), IsEmpty());
    // One error for each of the five paths, so none is turned down silently.
    EXPECT_THAT(app.TakeErrors(),
                testing::AllOf(testing::SizeIs(std::size(refused)),
                               testing::Each(testing::HasSubstr("only a file of the capture folder"))));

    WriteFile(captures + "/scan.zip", "a scan's zip");
    // A file that does lie in the folder must go through, which shows that the refusals above came
    // from the paths and not from a call that does nothing.
    uploader->FakeUpload(captures + "/scan.zip");
    const auto upload = app.Asset<StringTwoStateEvent>("avatarEvents/upload");
    ASSERT_TRUE(app.StepUntil([&] { return upload->LastSecondary().has_value(); }));
    ASSERT_EQ(sandbox.Uploads().size(), 1u);
    // The content is not a real zip, and it arrives unchanged: the file is sent as it is, neither
    // checked for its format nor packed again.
    EXPECT_EQ(ReadText(sandbox.Uploads().at(0).Get("file")), "a scan's zip");
}

}  // namespace
}  // namespace Mirrorling
