/*
 * Drives the scan client through avatar creation, upload, run, lookup and deletion, and compares
 * both the results and the requests that the sandbox recorded. An upload is a chain of three
 * requests: upload_start hands out a presigned target, the file is posted to that target under
 * /objects/, and upload_done closes it. Some tests run the whole chain through the API, others
 * call the presigned post alone with a target signed by the sandbox.
 */
#include "backend/backend_fixture.h"
#include "backend/scans/scan_server.h"
#include "framework/web/tes_json.h"

namespace Mirrorling {
namespace {

using namespace Vorn::ScanSDK;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;

class Scans : public BackendTest {
protected:
    // A failed init makes value() throw, so a test stops here and doesn't go on with an empty scan
    // id.
    AvatarProperties NewAvatar() { return app.Await(api.ScanInit(settings->DefaultScanInit(), *user)).value(); }
    bool Upload(const std::string& scanId) {
        return app.Await(api.ScanUploadFile(scanId, "a.b.zip", data, {})).has_value();
    }

    Ref<ScanServer> settings = Create<ScanServer>();
    // Bound to what settings returns, so settings has to be declared before it.
    IScansApi& api = settings->Scans();
    const Bytes data = Bytes(300'000, 0xA7);
};

// The vendor name and device id are set before the avatar is made, because the init request is
// where both are expected: one in the metadata, the other as a header. The file name "a.b.zip" has
// two dots, and the format sent is the part after the last one, "zip".
TEST_F(Scans, ANewAvatarIsUploadedAndRun) {
    settings->vendor_name = "vorn";
    user->device_id = "this-device";
    const AvatarProperties avatar = NewAvatar();
    const Sandbox::Request init = sandbox.Requests().at(0);
    EXPECT_EQ(init.target, "/v2/user_avatars/init?&source=app-pro-android-basic");
    EXPECT_EQ(init.headers.at("device-id"), "this-device");
    EXPECT_EQ(init.body, R"({"config_name":"","callback_url":"","storage":"GCS","metadata":)"
                         R"({"tg3d":{"email":"","gender":"","app_id":""},"tg3d_upload":[],"vendor_name":"vorn"}})");

    ASSERT_TRUE(Upload(avatar.scan_id));
    EXPECT_THAT(Targets("upload_start"), ElementsAre("/v2/scans/upload_start/" + avatar.scan_id + "?fmt=zip"));
    EXPECT_EQ(ReadBytes(sandbox.Uploads().at(0).Get("file")), data);
    EXPECT_EQ(app.Await(api.ScanGet(avatar.id, *user))->status, "upload_done");
    EXPECT_EQ(app.Await(api.ScanRun(avatar.scan_id))->status, "calc_queued");
}

TEST_F(Scans, AnUploadEndsAtTheStepThatFails) {
    const struct {
        const char* step;
        Sandbox::Reply reply;
        const char* warning;
        // Part of the request that would follow the failing step; none may be sent.
        const char* nextStep;
    } cases[] = {
        {"/upload_start/", {.status = 500}, "Cannot upload scan. Scan id: ", "/objects/"},
        {"/upload_start/", {.status = 200}, "Cannot upload scan. Scan id: ", "/objects/"},
        {"/objects/", {.status = 200}, "Upload File Failed: ", "/upload_done/"},
        {"/objects/", {.status = 403, .headers = {{"ETag", "\"e\""}}}, "Upload File Failed: ", "/upload_done/"},
        {"/objects/", {.status = 200, .headers = {{"ETag", "\"\""}}}, "Upload File Failed: ", "/upload_done/"},
        {"/upload_done/", {.status = 500}, "ScanUploadDone failed. File: a.b.zip", "/run/"},
        // Replies that can't be read, and targets that can't be sent to, end the upload in the same way.
        {"/upload_start/", {.status = 200, .body = "{\"url\": "}, "Cannot upload scan. Scan id: ", "/objects/"},
        {"/upload_start/",
         {.status = 200, .body = R"({"url": "ftp://host/up", "params": {"key": "k"}})"},
         "Upload File Failed: k",
         "/upload_done/"},
        {"/upload_start/",
         {.status = 200, .body = R"({"url": "https://host/u\np", "params": {"Key": "k"}})"},
         "Upload File Failed: k",
         "/upload_done/"},
        {"/upload_done/", {.status = 200, .body = "<Done/>"}, "ScanUploadDone failed. File: a.b.zip", "/run/"},
    };
    for (const auto& [step, reply, warning, nextStep] : cases) {
        // A fresh avatar for each case keeps the state that a broken upload leaves on a scan away
        // from the next case.
        const std::string scanId = NewAvatar().scan_id;
        // Measured after the init, so that only what the upload logs is searched for the warning.
        const std::size_t logged = app.LogText().size();
        // Without this, requests of earlier cases would be counted: the seventh case expects none
        // to /objects/, though the four before it posted there.
        sandbox.ForgetRequests();
        // The reply holds for one request, so a later case that fails further on still gets
        // through this step normally.
        sandbox.Answer(step, reply, 1);
        EXPECT_FALSE(Upload(scanId)) << step;
        EXPECT_THAT(app.LogText().substr(logged), testing::HasSubstr(warning));
        EXPECT_THAT(Targets(nextStep), IsEmpty()) << step;
    }
}

TEST_F(Scans, APresignedFormCarriesItsFieldsInOrderAndTheFileLast) {
    auto target = TesJson::Read<PresignedUrl>(sandbox.Presign("forms/a.zip").uploadJson);
    EXPECT_TRUE(app.Await(PresignedUrl::UploadFile(target, "a.zip", data)));
    EXPECT_EQ(ReadBytes(sandbox.Uploads().at(0).Get("file")), data);

    // The entry stays in the params with an empty value, and the second form is expected to leave
    // it out altogether.
    target.params["policy"].clear();
    sandbox.Fail("/objects/", 403);
    EXPECT_FALSE(app.Await(PresignedUrl::UploadFile(target, "a.zip", data)));
    const auto requests = sandbox.Requests("/objects/");
    EXPECT_THAT(requests.at(0).formFields, ElementsAre("key", "x-amz-algorithm", "x-amz-credential", "x-amz-date",
                                                       "policy", "x-amz-signature", "file"));
    EXPECT_THAT(requests.at(1).formFields, testing::Not(testing::Contains("policy")));
}

// The header's tag wins over the body's: the second case has a1 in its XML and b2 in its header,
// and gives b2. Quotes are stripped, whether plain or written as &quot;. A success without any tag
// is still a success for this call, while the whole upload tested above fails at the same reply.
TEST_F(Scans, AStoresSuccessIsASuccessWhateverItsBodyAndTheEtagIsTakenFromIt) {
    const auto target = TesJson::Read<PresignedUrl>(sandbox.Presign("forms/b.zip").uploadJson);
    const std::string postResponse =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PostResponse><Location>https://store/forms/b.zip</Location>"
        "<Bucket>scans</Bucket><Key>forms/b.zip</Key><ETag>&quot;9b2cf535f27731c974343645a3985328&quot;</ETag>"
        "</PostResponse>";
    const struct {
        Sandbox::Reply reply;
        std::optional<std::string> etag;  // nothing for a failure
    } cases[] = {
        {{201, postResponse, {}}, "9b2cf535f27731c974343645a3985328"},
        {{201, "<PostResponse><Etag>\"a1\"</Etag></PostResponse>", {{"ETag", "\"b2\""}}}, "b2"},
        {{200, "", {}}, ""},
        {{204, "", {{"ETag", "\"c3\""}}}, "c3"},
        {{403, "<Error><Code>AccessDenied</Code></Error>", {{"ETag", "\"d4\""}}}, std::nullopt},
    };
    for (const auto& [reply, etag] : cases) {
        SCOPED_TRACE(reply.status);
        sandbox.Answer("/objects/", reply, 1);
        const auto result = app.Await(PresignedUrl::UploadFile(target, "b.zip", data));
        // Both have a value or neither has, so the check of etag below also guards the use of
        // result.
        ASSERT_EQ(result.has_value(), etag.has_value());
        if (etag) EXPECT_EQ(result->etag.value_or(""), *etag);
    }
}

TEST_F(Scans, TheOtherEndpointsAnswerTheScanBearer) {
    // No user is passed here or in the calls below, so they rest on the configured access token
    // alone.
    const std::string loose = app.Await(api.ScanInit(settings->DefaultScanInit()))->id;
    EXPECT_EQ(app.Await(api.ScanGet(loose))->id, loose);
    EXPECT_THAT(app.Await(api.ScanGetList()), Optional(testing::Contains(testing::Field(&ScanProperties::id, loose))));
    EXPECT_TRUE(app.Await(api.ScanDelete(loose)));
    EXPECT_FALSE(app.Await(api.ScanGet(loose)));

    const std::string bake = app.Await(api.BakeInit(BakeInit("blue-jeans")))->id;
    EXPECT_EQ(app.Await(api.ScanGet(ScanFind("blue-jeans")))->id, bake);
    // The lookup by name respects case.
    EXPECT_FALSE(app.Await(api.ScanGet(ScanFind("Blue-Jeans"))));

    const std::string ready = account.avatars.at(0).scanId;
    EXPECT_EQ(sandbox.Send("GET", app.Await(api.ScanGetModel(ready, ModelFormat::Glb))->url).status, 200);
    EXPECT_TRUE(app.Await(api.ScanRestart(ready)));
    // Changed last, since the calls above need the configured token. The same scan was accepted
    // just before, so the token alone makes the difference.
    settings->access_token = "not-the-configured-one";
    EXPECT_FALSE(app.Await(api.ScanGet(ready)));
}

}  // namespace
}  // namespace Mirrorling
