/*
 * Drives the sandbox server by requests and checks its replies, from sign-in and scans to signed
 * uploads and injected faults. The fixture fills a folder with tiny files, starts the sandbox on
 * it and adds one account. Its helpers wrap Send, so that a test reads as a chain in which the
 * tokens, ids and addresses of one reply go into the next request. Tests move the sandbox's clock
 * with AdvanceClock instead of waiting, and look at what it has recorded through calls such as
 * Merges, Rejections and Requests.
 */
#include "support/sandbox.h"

#include <gmock/gmock.h>
#include <unistd.h>
#include <zip.h>

#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>

namespace Mirrorling {
namespace {

using Json = nlohmann::json;
using Path = std::filesystem::path;
using Texts = Sandbox::Texts;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

const std::string Avatars = "/v2/user_avatars/";
// No more than the start of an MP4 file: four bytes in the place of the first box's length, its
// type ftyp and the brand isom. A scan with this content ends in calc_ok.
const std::string Mp4 = "....ftypisom";

/// Sample content of one person, whose files hold their own names.
struct ServedFolder {
    ServedFolder() {
        // Ties each format name to a file. As a file's content is its own name, a download with
        // format=glb must read "a.glb", and one with glb_body_without_face_blendshapes "b.glb".
        Write(
            "people/people.json",
            R"([{"id":"ada","preview":"p.png","files":{"glb":"a.glb","glb_body_without_face_blendshapes":"b.glb"}}])");
        for (const std::string name : {"p.png", "a.glb", "b.glb"}) Write("people/ada/" + name, name);
        Write("cdn/clothes/hat/model.gltf", "hat");
        Write("content/designers.json", "designers");
        Write("catalogue/clothes.json", R"([{"id":"hat"}])");
        Write("catalogue/avatars.json", R"({"cache":[{"aid":"ada","clothes":["hat"]}]})");
    }
    // Also takes away the recording.zip that Recording puts here. The unqualified call is found
    // through the type of its argument, std::filesystem::path.
    ~ServedFolder() { remove_all(path); }

    void Write(const std::string& name, const std::string& content) const {
        create_directories((path / name).parent_path());
        // The stream is a temporary, closed at the end of the statement, so the content is in the
        // file before the next step reads it.
        std::ofstream(path / name) << content;
    }

    // Set before the constructor's body runs, which already writes below it. The process id keeps
    // test programs that run side by side out of each other's folders; tests within one process
    // reuse the name in turn.
    const Path path = std::filesystem::temp_directory_path() / ("mirrorling-served-" + std::to_string(getpid()));
};

class SandboxTest : public testing::Test {
protected:
    // An empty token still sends the header, as "Bearer " with nothing after it.
    static Texts Bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

    // Leaving out the body makes it a JSON null, which is sent as an empty text; Json::object() is
    // sent as "{}".
    Sandbox::Reply Post(const std::string& path, const std::string& token, const Json& body = {}) {
        return sandbox.Send("POST", path, body.is_null() ? "" : body.dump(), Bearer(token));
    }

    /// A POST that must succeed.
    Json Call(const std::string& path, const std::string& token, const Json& body = {}) {
        const Sandbox::Reply reply = Post(path, token, body);
        // A wrong status marks the test as failed but doesn't stop it. The body is parsed all the
        // same, and one that isn't JSON throws.
        EXPECT_EQ(reply.status, 200) << path << ": " << reply.body;
        return Json::parse(reply.body);
    }

    // Leaves the status unchecked, so that a test can read the error of a refused request from the
    // result.
    Json Identity(const std::string& method, const Json& body) {
        const Texts& settings = sandbox.Settings();
        const std::string url = settings.at("identity.url") + "/" + method + "?key=" + settings.at("identity.apiKey");
        return Json::parse(sandbox.Send("POST", url, body.dump()).body);
    }

    // Trades the identity service's idToken for the access token that the other calls take. If
    // signing in was refused, there is no idToken and at() throws.
    std::string Exchange(const Json& identity) {
        return Call("/v1/users/social_login/jwt", "", {{"token", identity.at("idToken")}, {"vendor", "firebase"}})
            .at("access_token");
    }

    // Gives the bare status, which is 0 when no answer arrives, as when the sandbox is stopped or
    // the connection is cut.
    int Me(const std::string& token) { return sandbox.Send("GET", "/v1/users/me", "", Bearer(token)).status; }
    std::string Download(const std::string& url) { return sandbox.Send("GET", url).body; }

    // Registers a new device and ties it to the account. The token returned is the device's, not
    // the account's, and is what Messages needs.
    std::string BoundDevice(const Sandbox::Account& account) {
        const std::string token = Call("/push/register", "").at("token");
        const std::string path = "/v1/bind_device?firebase_id=" + token + "&user_id=" + account.id;
        EXPECT_EQ(sandbox.Send("PUT", path, "null", Bearer(account.accessToken)).status, 200);
        return token;
    }

    // Reading also empties the queue: the scan test reads the message of its first scan and then
    // expects none until the second one ends.
    Json Messages(const std::string& device) {
        return Json::parse(sandbox.Send("GET", "/push/messages", "", Bearer(device)).body).at("messages");
    }

    std::string Recording(const std::string& bodyVideo) {
        const Texts entries = {{"head/rgb.mp4", Mp4},
                               {"head/camera_parameters.json", "{}"},
                               {"body/rgb.mp4", bodyVideo},
                               {"body/camera_parameters.json", "{}"}};
        const Path file = served.path / "recording.zip";
        // ZIP_TRUNCATE discards the archive of an earlier call, since every recording of a test is
        // written to the same file.
        zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
        for (const auto& [name, content] : entries) {
            // The last argument of zip_source_buffer, 0, leaves the buffer with the caller, and
            // libzip reads it only in zip_close. So content has to refer into entries, which
            // outlives that call, and must not be a copy made for one round of the loop.
            zip_file_add(zip, name.c_str(), zip_source_buffer(zip, content.data(), content.size(), 0), 0);
        }
        zip_close(zip);
        std::ifstream stream(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), {}};
    }

    /// Uploads and runs a scan, trying each step too early or wrongly first. Returns the new avatar's id.
    std::string RunScan(const std::string& recording) {
        const std::string key = sandbox.Settings().at("scan.accessToken");
        const Json avatar = Call(Avatars + "init?&source=test", ann.accessToken, Json::object());
        const std::string scan = avatar.at("scan_id");
        // The steps of a scan take the key from the settings; the token of the avatar's owner is
        // refused.
        EXPECT_EQ(Post("/v2/scans/upload_start/" + scan + "?fmt=zip", ann.accessToken).status, 401);
        const Json slot = Call("/v2/scans/upload_start/" + scan + "?fmt=zip", key);
        // A slot has been handed out but nothing uploaded, so the scan can't run yet.
        EXPECT_EQ(Post("/v2/scans/run/" + scan, key).status, 409);
        std::string etag = sandbox.Send("PUT", slot.at("url"), recording).headers.at("ETag");
        // The upload is there, but it is confirmed only by the ETag that storing it gave.
        EXPECT_EQ(Post("/v2/scans/upload_done/" + scan + "?etag=0", key).status, 409);
        // The header's value stands in quotes, which don't belong in the query.
        std::erase(etag, '"');
        Call("/v2/scans/upload_done/" + scan + "?etag=" + etag, key);
        Call("/v2/scans/run/" + scan, key);
        return avatar.at("id");
    }

    // The order of these members matters: the folder must be full before the sandbox starts on it
    // and is removed only after the sandbox is gone, and the account needs a running sandbox.
    ServedFolder served;
    Sandbox sandbox{served.path};
    Sandbox::Account ann = sandbox.AddAccount("ann@example.org", "ann's secret");
    std::string annsAvatar = ann.avatars.at(0).id;
};

TEST_F(SandboxTest, AnAvatarOpensOnlyToItsOwnerAndToItsOwnSharedToken) {
    const std::string bob = sandbox.AddAccount("bob@example.org", "bob's secret").accessToken;
    const Json wanted = {{"avatars_ids", {annsAvatar}}};
    const std::string shared = Call(Avatars + "gen_const_token", ann.accessToken, wanted);
    // Without a list of avatars the token stands for the whole account, so it opens "get/" below,
    // where the shared one wouldn't serve.
    const std::string accountKey = Call(Avatars + "gen_const_token", ann.accessToken);
    const std::string idToken = Identity("accounts:signUp", Json::object()).at("idToken");
    // All before the last dot is from bob's token and the signature after it from ann's, so both
    // halves are genuine but don't belong together.
    const std::string forged = bob.substr(0, bob.rfind('.')) + ann.accessToken.substr(ann.accessToken.rfind('.'));

    // A bad or unsuitable token gives 401, and someone else's avatar 404, as if it didn't exist.
    // The encoded slashes must not turn a "get" into a "delete". The last avatar is ann's too, but
    // the shared token doesn't name it. Had a deletion gone through, the later row for the same
    // avatar would fail.
    const std::tuple<std::string, std::string, int> cases[] = {
        {"get/" + annsAvatar, ann.accessToken, 200},
        {"get/" + annsAvatar, accountKey, 200},
        {"get/" + annsAvatar, "", 401},
        {"get/" + annsAvatar, forged, 401},
        {"get/" + annsAvatar, idToken, 401},
        {"get/" + annsAvatar, bob, 404},
        {"delete/" + annsAvatar, bob, 404},
        {"delete/" + annsAvatar, shared, 401},
        {"get/..%2Fdelete%2F" + annsAvatar, ann.accessToken, 404},
        {"scans/list?user_id=" + ann.id, bob, 403},
        {"model_with_token/" + annsAvatar + "?format=glb", shared, 200},
        {"get_with_token/" + sandbox.AddAvatar(ann.id).id, shared, 403},
    };
    for (const auto& [path, token, status] : cases) EXPECT_EQ(Post(Avatars + path, token).status, status) << path;
    EXPECT_EQ(Post(Avatars + "gen_const_token", bob, wanted).status, 404);
    // Asked for several avatars, the preview leaves out those that bob may not see instead of
    // refusing the request.
    EXPECT_THAT(Call(Avatars + "preview_many", bob, wanted), IsEmpty());
    EXPECT_EQ(sandbox.Send("GET", "/control/accounts", "", Bearer(bob)).status, 401);
}

TEST_F(SandboxTest, TheIdentityServiceLinksRefusesAndRenews) {
    const Json anonymous = Identity("accounts:signUp", Json::object());
    const auto link = [&](const char* email, const char* password) {
        return Identity("accounts:update",
                        {{"idToken", anonymous["idToken"]}, {"email", email}, {"password", password}});
    };
    // Differs from ann's address only in its capitals, and still counts as taken.
    EXPECT_EQ(link("ANN@example.org", "long enough")["error"]["message"], "EMAIL_EXISTS");
    EXPECT_THAT(link("eve@example.org", "short")["error"]["message"].get<std::string>(), HasSubstr("WEAK_PASSWORD"));
    // The refused attempt before must not have claimed the address. Linking keeps the localId, so
    // the guest goes on as the same user.
    EXPECT_EQ(link("eve@example.org", "long enough")["localId"], anonymous["localId"]);
    EXPECT_EQ(Identity("accounts:signInWithPassword", {{"email", "eve@example.org"}, {"password", "guess"}})["error"],
              Json({{"code", 400}, {"message", "INVALID_PASSWORD"}}));

    // One second more than an hour: the ID token has expired, while the refresh token still buys a
    // new one.
    sandbox.AdvanceClock(3601);
    EXPECT_EQ(Identity("accounts:lookup", anonymous)["error"]["message"], "INVALID_ID_TOKEN");
    Json renewed = Identity("token", {{"grant_type", "refresh_token"}, {"refresh_token", anonymous["refreshToken"]}});
    EXPECT_EQ(Identity("accounts:lookup", {{"idToken", renewed["id_token"]}})["users"][0]["email"], "eve@example.org");
}

// The guest's own avatars move; the sample people that every new account is given are not listed twice. A genuine
// token of an account that is gone is refused with 404, and only a token that has expired (or never was one) with 401.
TEST_F(SandboxTest, AMergeMovesTheAvatarsAndADeletionTakesThemAway) {
    const Json anonymous = Identity("accounts:signUp", Json::object());
    const std::string anonymousToken = Exchange(anonymous);
    const std::string guestsOwn = Call(Avatars + "init?&source=test", anonymousToken, Json::object()).at("id");
    const Json known = Identity("accounts:signInWithPassword", {{"email", ann.email}, {"password", "ann's secret"}});
    const Json move = {{"src_token", anonymous["idToken"]}, {"dst_token", known["idToken"]}};
    // The move has to be asked for by the account that receives the avatars, not by the guest who
    // gives them up.
    EXPECT_EQ(Post("/v1/users/move-firebase", anonymousToken, move).status, 403);
    Call("/v1/users/move-firebase", Exchange(known), move);
    std::vector<std::string> listed;
    for (const Json& entry : Call(Avatars + "scans/list", ann.accessToken)) listed.push_back(entry["avatar"]["id"]);
    std::vector<std::string> expected;
    for (const auto& avatar : ann.avatars) expected.push_back(avatar.id);
    expected.push_back(guestsOwn);
    EXPECT_THAT(listed, testing::UnorderedElementsAreArray(expected));
    EXPECT_EQ(Me(anonymousToken), 404);
    ASSERT_THAT(sandbox.Merges(), SizeIs(1));
    EXPECT_EQ(sandbox.Merges()[0].Get("target"), ann.id);
    EXPECT_THAT(sandbox.Merges()[0].Get("avatarIds"), HasSubstr(guestsOwn));
    EXPECT_THAT(sandbox.Merges()[0].Get("targetLogins"), HasSubstr(known["localId"].get<std::string>()));
    EXPECT_THAT(sandbox.Merges()[0].Get("sourceLogins"), HasSubstr(anonymous["localId"].get<std::string>()));

    // Fetched while the account exists. The address works without a token, so the 404 after the
    // deletion shows that the file itself is no longer given out.
    const std::string model = Call(Avatars + "model/" + annsAvatar + "?format=glb", ann.accessToken).at("url");
    EXPECT_EQ(Download(model), "a.glb");
    EXPECT_EQ(sandbox.Send("DELETE", "/v1/users/me", "", Bearer(ann.accessToken)).status, 200);
    EXPECT_EQ(Me(ann.accessToken), 404);
    EXPECT_EQ(sandbox.Send("GET", model).status, 404);

    const std::string fresh = Exchange(Identity("accounts:signUp", Json::object()));
    EXPECT_EQ(Me(fresh), 200);
    // This account still exists, so after 31 days the 401 can only come from the token's age.
    sandbox.AdvanceClock(31 * 24 * 3600);
    EXPECT_EQ(Me(fresh), 401);
}

TEST_F(SandboxTest, AGoodScanAdvancesByPollsAndABadOneFailsByTheClock) {
    const std::string device = BoundDevice(ann);
    // No waiting time and three polls: the scan's status moves on by one each time it is asked
    // for, and the third answer is calc_ok. Asking for the model in between doesn't count as a
    // poll.
    sandbox.SetJobPace(0, 3);
    const std::string good = RunScan(Recording(Mp4));
    EXPECT_EQ(Post(Avatars + "model/" + good + "?format=glb", ann.accessToken).status, 404);
    for (const char* status : {"calc_queued", "calc_processing", "calc_ok"}) {
        EXPECT_EQ(Call(Avatars + "scan/" + good, ann.accessToken)["status"], status);
    }
    EXPECT_EQ(Download(Call(Avatars + "preview/" + good, ann.accessToken)), "p.png");
    EXPECT_EQ(Messages(device)[0]["data"],
              Json({{"_type", "avatar_status"}, {"avatar_id", good}, {"status", "calc_ok"}}));

    // Now 600 seconds and no polls, so the job ends when the clock has moved that far.
    sandbox.SetJobPace(600, 0);
    RunScan(Recording("not a video"));
    EXPECT_THAT(Messages(device), IsEmpty());
    sandbox.AdvanceClock(600);
    EXPECT_EQ(Messages(device)[0]["data"]["status"], "calc_failure");
    // The head's video is the good one, so the reason has to name the body's.
    EXPECT_THAT(sandbox.Rejections().at(0).Get("reason"), HasSubstr("body/rgb.mp4"));
}

TEST_F(SandboxTest, ExportsAppearOnceTheyHaveBeenComputed) {
    const std::string device = BoundDevice(ann);
    const std::string model = Avatars + "model/" + annsAvatar + "?format=glb_body_without_face_blendshapes";
    sandbox.SetJobPace(600, 0);
    const std::string process = Call(Avatars + "compute_addon?avatar_id=" + annsAvatar, ann.accessToken);
    // Feedback is kept word for word, but this mark in it also starts an export, which the
    // gtav_status message below reports.
    const std::string text = "{avatarId:" + annsAvatar + ", userId:" + ann.id + "} #export_GTAV";
    Call("/v1/feedback", ann.accessToken, {{"name", ""}, {"email", ann.email}, {"feedback", text}});
    EXPECT_EQ(Post(model, ann.accessToken).status, 404);

    sandbox.AdvanceClock(600);
    // The body is a bare JSON string, so its quotes are part of the comparison.
    EXPECT_EQ(Post(Avatars + "compute_addon_status?id=" + process, ann.accessToken).body, R"("calc_ok")");
    EXPECT_EQ(Download(Call(model, ann.accessToken).at("url")), "b.glb");
    EXPECT_EQ(Post(Avatars + "model/" + annsAvatar + "?format=dae", ann.accessToken).status, 404);
    EXPECT_EQ(Messages(device)[0]["data"]["_type"], "gtav_status");
    EXPECT_EQ(sandbox.Feedback().at(0).Get("feedback"), text);
}

TEST_F(SandboxTest, ASignatureHoldsForOneMethodOneObjectAndALimitedTime) {
    const Sandbox::Slot slot = sandbox.Presign("tests/one");
    std::string otherObject = slot.uploadUrl;
    // Swaps just the 9 characters of the object's name and keeps the signature made for the old
    // one.
    otherObject.replace(otherObject.find("tests/one"), 9, "tests/two");
    EXPECT_EQ(sandbox.Send("PUT", otherObject, "abc").status, 403);
    // The download address is signed for GET, so it can't be used to store anything.
    EXPECT_EQ(sandbox.Send("PUT", slot.downloadUrl, "abc").status, 403);
    EXPECT_EQ(sandbox.Send("PUT", slot.uploadUrl, "abc").headers["ETag"], R"("900150983cd24fb0d6963f7d28e17f72")");

    const auto postForm = [&](const Json& fields) {
        const auto part = [](const std::string& name, const std::string& value) {
            return "--edge\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
        };
        std::string form;
        for (const auto& [name, value] : fields.items()) form += part(name, value);
        // The file follows the fields that permit its upload, and the boundary with two more
        // dashes closes the form.
        form += part("file", "by form") + "--edge--\r\n";
        return sandbox.Send("POST", slot.uploadUrl, form, {{"Content-Type", "multipart/form-data; boundary=edge"}});
    };
    Json fields = Json::parse(slot.uploadJson).at("params");
    EXPECT_EQ(postForm(fields).status, 204);
    EXPECT_EQ(Download(slot.downloadUrl), "by form");
    // The signature among the fields was made for the old policy, so changing that alone spoils
    // the form.
    fields["policy"] = "99999999999";
    EXPECT_EQ(postForm(fields).status, 403);

    sandbox.AdvanceClock(9 * 24 * 3600);
    EXPECT_EQ(sandbox.Send("GET", slot.downloadUrl).status, 403);
}

TEST_F(SandboxTest, OnlyThePublicFoldersAreServed) {
    EXPECT_EQ(Download("/clothes/hat/model.gltf"), "hat");
    EXPECT_EQ(Download("/designers.json"), "designers");
    // A file given this way takes precedence over the one of the same name on disk.
    sandbox.ServeFile("/designers.json", "replaced");
    EXPECT_EQ(Download("/designers.json"), "replaced");
    EXPECT_EQ(Call("/v2/assets/clothes/list?vendor=vorn", "", Json::object()).dump(), R"([{"id":"hat"}])");
    // The avatar's cache entry holds only the id "hat"; the reply gives the full entry from the
    // list of clothes.
    EXPECT_EQ(Call("/v2/assets/avatars/clothes/list/ada?vendor=vorn", "").dump(), R"([{"id":"hat"}])");

    // Plain and encoded climbs out of the public folders, a sample file that exists but isn't
    // public, a folder instead of a file, and an absolute path after the slash.
    const std::string paths[] = {"/../state.json",    "/%2e%2e%2fkey.pem", "/../people/ada/a.glb",
                                 "/people/ada/a.glb", "/clothes",          "/" + sandbox.SettingsFile().string()};
    for (const std::string& path : paths) EXPECT_EQ(sandbox.Send("GET", path).status, 404) << path;
}

TEST_F(SandboxTest, StateSurvivesBeingKilled) {
    const std::string link = "https://mirrorling.example/deeplink/vendor?id=a";
    const std::string shortLink = Call("/links", "", {{"link", link}, {"domainUriPrefix", sandbox.Url()}})["shortLink"];
    // Keeps the path alone, so that the request after the restart doesn't depend on the old
    // address.
    const std::string shortPath = shortLink.substr(sandbox.Url().size());
    Call("/analytics", "", {{"name", "opened"}, {"parameters", {{"count", 5}}}});
    sandbox.SetRemoteConfig("MinimalVersion", "9.0");
    // Left unfinished on purpose: the job itself must survive the stop and come to its end
    // afterwards.
    const std::string scanning = RunScan(Recording(Mp4));

    sandbox.Stop();
    EXPECT_EQ(Me(ann.accessToken), 0);
    sandbox.Restart();
    sandbox.AdvanceClock(60);

    EXPECT_EQ(Call(Avatars + "get/" + scanning, ann.accessToken)["status"], "calc_ok");
    EXPECT_EQ(sandbox.Send("GET", shortPath).headers["Location"], link);
    EXPECT_EQ(Json::parse(Download("/remote-config"))["MinimalVersion"], "9.0");
    EXPECT_EQ(sandbox.Analytics().at(0).parameters.Get("count"), "5");
}

TEST_F(SandboxTest, FaultsStrikeOnlyWhereAndAsOftenAsTold) {
    // Faults for one path are used up in the order they were set: one 503, one cut connection,
    // then normal service. The braces below evaluate the three calls from left to right, which the
    // expected order needs.
    sandbox.Fail("/users/me", 503, 1);
    sandbox.Cut("/users/me", 1);
    EXPECT_EQ(Download("/designers.json"), "designers");
    EXPECT_THAT((std::array{Me(ann.accessToken), Me(ann.accessToken), Me(ann.accessToken)}), ElementsAre(503, 0, 200));
    EXPECT_EQ(sandbox.Requests("/users/me").at(2).headers.at("authorization"), "Bearer " + ann.accessToken);

    sandbox.Stall("/users/me");
    auto stalled = std::async(std::launch::async, [&] { return Me(ann.accessToken); });
    while (sandbox.StalledRequests() == 0) {
        // If the request ends before it is seen to stall, the test stops here instead of looping
        // forever.
        ASSERT_EQ(stalled.wait_for(std::chrono::milliseconds(1)), std::future_status::timeout);
    }
    sandbox.ClearFaults();
    EXPECT_EQ(stalled.get(), 200);

    // A held request ends as it is released, and the hold may let the first ones by.
    const auto held = [&](Sandbox::Ending ending) {
        // Lets one request pass and holds the next, so the first call below returns at once and
        // the second needs a thread of its own.
        sandbox.Hold("GET", "/users/me", 1, 1);
        EXPECT_EQ(Me(ann.accessToken), 200);
        auto stalled = std::async(std::launch::async, [&] { return Me(ann.accessToken); });
        while (sandbox.StalledRequests() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The reply given here reaches the caller only with Ending::Answered; Served gives the
        // real one and Cut none.
        sandbox.Release(ending, {503, "{}"});
        return stalled.get();
    };
    EXPECT_THAT(
        (std::array{held(Sandbox::Ending::Served), held(Sandbox::Ending::Answered), held(Sandbox::Ending::Cut)}),
        ElementsAre(200, 503, 0));
    // The last request was the one cut off. Its caller got 0, yet the record says 200: it was
    // carried out and only the answer was lost.
    EXPECT_EQ(sandbox.Requests("/users/me").back().status, 200);

    const auto statusesOfSeed = [&](unsigned seed) {
        // Drops the previous random faults, so that each run starts its seed from the beginning.
        sandbox.ClearFaults();
        sandbox.FailAtRandom(0.6, seed);
        std::vector<int> statuses(20);
        for (int& status : statuses) status = Me(ann.accessToken);
        return statuses;
    };
    const std::vector<int> statuses = statusesOfSeed(7);
    // Twenty requests must bring at least one cut, one success and one 500. The fixed seed makes
    // this repeatable, as the second run with it confirms.
    EXPECT_THAT(statuses, testing::IsSupersetOf({0, 200, 500}));
    EXPECT_EQ(statusesOfSeed(7), statuses);
}

}  // namespace
}  // namespace Mirrorling
