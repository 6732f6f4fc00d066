/*
 * Tests the client that lists a user's avatars and turns an avatar id and a model format into
 * download URLs, with a sandbox as the backend. The client keeps users, avatars and previews
 * between calls, and much of what is checked is when it may answer from that store and when it has
 * to ask again. Resolving reads the avatar and then asks for model and preview, so a test picks
 * the step to disturb by the address it matches. Faults given a count wear off by themselves; the
 * others last until ClearFaults.
 */
#include <functional>

#include "backend/avatars/avatar_configuration.h"
#include "backend/avatars/user_avatar_api_v2.h"
#include "backend/backend_fixture.h"
#include "core/text.h"

namespace Mirrorling {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::Optional;
using testing::SizeIs;

class UserAvatars : public BackendTest {
protected:
    // Null stands both for a model that is not there and for a request that failed;
    // LookUpAvatarUrls is the call that tells the two apart.
    ModelUrlsPtr Resolve(ModelFormat format, const std::string& avatarId) {
        return app.Await(api.GetAvatarUrls(user, format, avatarId));
    }

    /// Somebody else's avatar, and the token of a link to it.
    std::pair<std::string, std::string> SharedAvatar() {
        const Sandbox::Account owner = sandbox.AddAccount("bo@example.org", "secret-2");
        const std::string id = owner.avatars.at(0).id;
        const auto reply =
            sandbox.Send("POST", "/v2/user_avatars/gen_const_token", R"({"avatars_ids": [")" + id + "\"]}",
                         {{"Authorization", "Bearer " + owner.accessToken}});
        // The reply is a JSON string, and the token is what is left without its quotes.
        return {id, ReplaceAll(reply.body, "\"", "")};
    }

    bool Delete(const std::string& avatarId) {
        const auto avatar = Create<AvatarConfiguration>();
        avatar->id = avatarId;
        return app.Await(avatar->Delete(server, user));
    }

    IUserAvatarApi& api = server->UserAvatar();
    const std::string first = account.avatars.at(0).id;
};

TEST_F(UserAvatars, TheListIsFetchedOnceAndKeepsOnlyTheVendorsAvatars) {
    // The vendor is compared without regard to case, so VORN counts as the user's own and other is
    // left out.
    const std::string shouting = sandbox.AddAvatar(account.id, "calc_ok", "VORN").id;
    sandbox.AddAvatar(account.id, "calc_ok", "other");

    sandbox.Fail("/scans/list", 500, 1);
    EXPECT_EQ(app.Await(api.GetAvatarsIds(user)), std::nullopt);
    // A single field of the wrong type makes the whole list fail, and nothing is stored for the
    // user.
    sandbox.Answer("/scans/list", {.status = 200, .body = R"([{"scan": {"eta_minutes": "soon"}}])"}, 1);
    EXPECT_EQ(app.Await(api.GetAvatarsIds(user)), std::nullopt);
    EXPECT_TRUE(api.Users().empty());
    sandbox.ForgetRequests();

    // The second call is answered from the stored list, so one request is counted below.
    for (int call = 0; call < 2; ++call) {
        EXPECT_THAT(app.Await(api.GetAvatarsIds(user)),
                    Optional(ElementsAre(first, account.avatars[1].id, account.avatars[2].id, shouting)));
    }
    EXPECT_THAT(Targets(), ElementsAre("/v2/user_avatars/scans/list?user_id=" + account.id));
    api.Users().Erase(account.id);
    app.Await(api.GetAvatarsIds(user));
    EXPECT_THAT(Targets(), SizeIs(2));
}

TEST_F(UserAvatars, AListThatArrivesAfterAChangeOfUserIsNotTheNewUsers) {
    // The request starts for the first user and is awaited after the id has changed, so its reply
    // must not be stored under the id that is current by then.
    const auto listing = api.GetAvatarsIds(user);
    user->id = "somebody-else";
    app.Await(listing);
    EXPECT_FALSE(api.Users().Contains("somebody-else"));
}

TEST_F(UserAvatars, AReadyAvatarResolvesToFilesThatCanBeDownloaded) {
    const ModelUrlsPtr urls = Resolve(ModelFormat::Glb, first);
    ASSERT_TRUE(urls);
    EXPECT_TRUE(sandbox.Send("GET", urls->GetMainUrl()).body.starts_with("glTF"));
    EXPECT_EQ(sandbox.Send("GET", urls->GetPreviewUrl()).status, 200);
    EXPECT_THAT(urls->GetModelUrls(), ElementsAre(urls->GetMainUrl()));
    EXPECT_THAT(urls->GetTextureUrls(), ElementsAre(urls->GetPreviewUrl()));
    // The same pointer, not an equal copy: the resolved URLs are kept for each format.
    EXPECT_EQ(Resolve(ModelFormat::Glb, first), urls);
    EXPECT_TRUE(Resolve(ModelFormat::UndressedGlb, first));
    EXPECT_THAT(Targets("/model/"), ElementsAre(EndsWith("?format=glb"), EndsWith("?format=T_undressed")));
    EXPECT_THAT(Targets("/preview/"), SizeIs(1));

    auto& client = dynamic_cast<UserAvatarApiV2&>(api);
    EXPECT_EQ(app.Await(client.GetParametricData(user, ModelFormat::Glb, first)), "");
    EXPECT_NE(app.Await(client.GetParametricData(user, ModelFormat::UndressedVto, first)), "");
    EXPECT_THAT(Targets("/model/").back(), EndsWith("?format=dat_undressed"));
}

TEST_F(UserAvatars, AnAvatarResolvesOnlyOnceItsScanIsReadAsReady) {
    sandbox.SetScanStatus(first, "calc_processing");
    EXPECT_FALSE(Resolve(ModelFormat::Glb, first));
    sandbox.SetScanStatus(first, "calc_ok");
    // The stored record still says calc_processing, and resolving doesn't read it again. Reading
    // the scan data updates it, which is why the same call works at the end.
    EXPECT_FALSE(Resolve(ModelFormat::Glb, first));
    EXPECT_THAT(Targets("/model/"), IsEmpty());
    EXPECT_EQ(app.Await(api.GetAvatarScanData(user, first))->status, "calc_ok");
    EXPECT_TRUE(Resolve(ModelFormat::Glb, first));
}

TEST_F(UserAvatars, ALookupTellsAModelThatIsNotThereFromOneThatCouldntBeAskedFor) {
    const auto lookUp = [&](ModelFormat format) { return app.Await(api.LookUpAvatarUrls(user, format, first)); };
    // The backend refuses a face-ready model that was never exported.
    const IUserAvatarApi::ModelLookup none = lookUp(ModelFormat::CC3Glb);
    // A refusal is an answer: no URLs, but not unanswered either.
    EXPECT_FALSE(none.urls);
    EXPECT_FALSE(none.unanswered);
    const IUserAvatarApi::ModelLookup found = lookUp(ModelFormat::Glb);
    EXPECT_TRUE(found.urls);
    EXPECT_FALSE(found.unanswered);

    // Matches the query of the model request, so faults on it don't touch the requests for the
    // avatar itself.
    constexpr const char* kFaceReady = "format=glb_body_without_face_blendshapes";
    // All of these leave open whether the model exists. A timeout, a rate limit or a server error
    // counts although a status arrived, and so does a reply without a usable URL. The refusal
    // above must not be remembered either, or these lookups would come back as answered.
    const std::pair<std::string, std::function<void()>> faults[] = {
        {"cut", [&] { sandbox.Cut(kFaceReady); }},
        {"failing", [&] { sandbox.Fail(kFaceReady, 503); }},
        {"timed out", [&] { sandbox.Fail(kFaceReady, 408); }},
        {"rate-limited", [&] { sandbox.Fail(kFaceReady, 429); }},
        {"a gateway's page", [&] { sandbox.Answer(kFaceReady, {200, "<html>Bad gateway</html>"}); }},
        {"no URL", [&] { sandbox.Answer(kFaceReady, {200, "{}"}); }},
        {"unreadable while the avatar is fetched",
         [&] {
             // With the stored user erased, the avatar has to be fetched by /get/ again; otherwise
             // the fault would never be met.
             api.Users().Erase(account.id);
             sandbox.Answer("/get/", {200, "null"});
         }},
        {"cut while the avatar is fetched",
         [&] {
             api.Users().Erase(account.id);
             sandbox.Cut("/get/");
         }},
    };
    for (const auto& [name, fault] : faults) {
        fault();
        const IUserAvatarApi::ModelLookup failed = lookUp(ModelFormat::CC3Glb);
        EXPECT_FALSE(failed.urls) << name;
        EXPECT_TRUE(failed.unanswered) << name;
        EXPECT_FALSE(app.Await(api.GetAvatarUrls(user, ModelFormat::CC3Glb, first))) << name;
        sandbox.ClearFaults();
    }
}

TEST_F(UserAvatars, AReplyThatCantBeReadFailsLikeAFailedRequestAndIsAskedForAgain) {
    const auto [shared, token] = SharedAvatar();
    // Stored avatars and previews would answer a call without any request, and the fault would be
    // missed.
    const auto fresh = [&] {
        api.Users().Clear();
        api.Previews().Clear();
    };
    // Each request of the client, and what shows that it failed. After the fault, the same call succeeds.
    const struct {
        const char* match;
        std::function<bool()> succeeds;
    } requests[] = {
        {"/scans/list", [&] { return app.Await(api.GetAvatarsIds(user)).has_value(); }},
        {"/get/", [&] { return Resolve(ModelFormat::Glb, first) != nullptr; }},
        {"/model/", [&] { return Resolve(ModelFormat::Glb, first) != nullptr; }},
        {"/scan/", [&] { return app.Await(api.GetAvatarScanData(user, first)) != nullptr; }},
        {"/get_with_token/",
         [&] { return app.Await(api.GetOtherUserAvatarUrls(user, token, ModelFormat::Glb, shared)) != nullptr; }},
        {"/model_with_token/",
         [&] { return app.Await(api.GetOtherUserAvatarUrls(user, token, ModelFormat::Glb, shared)) != nullptr; }},
        {"/preview/", [&] { return !Resolve(ModelFormat::Glb, first)->GetPreviewUrl().empty(); }},
        {"/preview_with_token/",
         [&] {
             // A failed preview doesn't fail the model: the URLs are there to be dereferenced, and
             // the empty preview is the sign.
             return !app.Await(api.GetOtherUserAvatarUrls(user, token, ModelFormat::Glb, shared))
                         ->GetPreviewUrl()
                         .empty();
         }},
    };
    const Sandbox::Reply unreadable[] = {{200, "<html><body>Bad gateway</body></html>"},
                                         {200, ""},
                                         {200, "{}"},
                                         {200, "null"},
                                         {503, R"({"detail": "busy"})"}};
    for (const auto& [match, succeeds] : requests) {
        for (const Sandbox::Reply& reply : unreadable) {
            fresh();
            sandbox.Answer(match, reply);
            EXPECT_FALSE(succeeds()) << match << " answered " << reply.status << " " << reply.body;
            sandbox.ClearFaults();
            // Cleared a second time, so that the success comes from new requests and not from
            // anything the faulty call left behind.
            fresh();
            EXPECT_TRUE(succeeds()) << match << " after " << reply.status << " " << reply.body;
        }
        fresh();
        sandbox.Cut(match);
        EXPECT_FALSE(succeeds()) << match << " cut";
        sandbox.ClearFaults();
    }
    // The list's previews in one reply that can't be read are asked for one by one.
    fresh();
    sandbox.Answer("/preview_many", {200, "<html></html>"});
    const auto urls = app.Await(api.GetAvatarsUrls(user, ModelFormat::Glb));
    ASSERT_THAT(urls, Optional(SizeIs(3)));
    EXPECT_FALSE(urls->front()->GetPreviewUrl().empty());
}

TEST_F(UserAvatars, OnlyAnUndressedFormatFallsBackOnItsDressedTwin) {
    sandbox.Fail("undressed", 404);
    sandbox.Fail("format=fbx", 404);
    sandbox.Fail("/preview/", 500);
    EXPECT_FALSE(Resolve(ModelFormat::Fbx, first));
    EXPECT_EQ(Resolve(ModelFormat::UndressedVto, first)->GetPreviewUrl(), "");
    // The dressed URLs served the undressed format and are not filed under Vto as well.
    EXPECT_FALSE(api.FindAvatar(account.id, first)->UrlsOf(ModelFormat::Vto));
    const std::string dressed = Resolve(ModelFormat::Glb, first)->GetMainUrl();
    // The dressed model is known by now, so after T_undressed is refused no second glb request
    // follows.
    EXPECT_EQ(Resolve(ModelFormat::UndressedGlb, first)->GetMainUrl(), dressed);

    EXPECT_THAT(Targets("/model/"), ElementsAre(EndsWith("=fbx"), EndsWith("=vto_undressed"), EndsWith("=vto"),
                                                EndsWith("=glb"), EndsWith("=T_undressed")));
    // The failed preview is asked for once and not again for each format.
    EXPECT_THAT(Targets("/preview/"), SizeIs(1));
}

TEST_F(UserAvatars, BulkPreviewsKeepTheCommasOfTheirUrls) {
    // The comma inside the URL is the point: taking the reply apart at commas would cut it in two.
    const std::string preview = "https://cdn.example.org/w_64,h_64/preview.png";
    sandbox.Answer("/preview_many", {.status = 200, .body = fmt::format(R"({{"{}": "{}"}})", first, preview)}, 1);
    const auto urls = app.Await(api.GetAvatarsUrls(user, ModelFormat::Glb));
    ASSERT_THAT(urls, Optional(SizeIs(3)));
    EXPECT_EQ(urls->front()->GetPreviewUrl(), preview);

    api.Previews().Clear();
    sandbox.ForgetRequests();
    EXPECT_THAT(app.Await(api.GetAvatarsUrls(user, ModelFormat::Vto)), Optional(SizeIs(3)));
    EXPECT_THAT(Targets("/preview"), ElementsAre("/v2/user_avatars/preview_many?fmt=vto"));
}

TEST_F(UserAvatars, ASharedAvatarsLookupTellsARefusedTokenFromAnUnansweredRequest) {
    const auto [id, token] = SharedAvatar();
    const auto lookUp = [&](const std::string& with) {
        return app.Await(api.LookUpOtherUserAvatarUrls(user, with, ModelFormat::Fbx, id));
    };
    const IUserAvatarApi::ModelLookup refused = lookUp("forged");
    EXPECT_FALSE(refused.urls);
    EXPECT_FALSE(refused.unanswered);

    sandbox.Cut("/get_with_token/");
    const IUserAvatarApi::ModelLookup cut = lookUp(token);
    EXPECT_FALSE(cut.urls);
    EXPECT_TRUE(cut.unanswered);
    sandbox.ClearFaults();

    const IUserAvatarApi::ModelLookup found = lookUp(token);
    EXPECT_TRUE(found.urls);
    EXPECT_FALSE(found.unanswered);
}

TEST_F(UserAvatars, ASharedAvatarOpensWithItsTokenAndCanAlwaysBeRemoved) {
    const auto [id, token] = SharedAvatar();
    EXPECT_FALSE(app.Await(api.GetOtherUserAvatarUrls(user, "forged", ModelFormat::Glb, id)));
    for (const ModelFormat format : {ModelFormat::Glb, ModelFormat::UndressedVto}) {
        const ModelUrlsPtr urls = app.Await(api.GetOtherUserAvatarUrls(user, token, format, id));
        ASSERT_TRUE(urls);
        EXPECT_EQ(sandbox.Send("GET", urls->GetPreviewUrl()).status, 200);
    }
    // The forged token costs one request and the first format another. The second format finds the
    // avatar stored and needs none.
    EXPECT_THAT(Targets("/get_with_token/"), SizeIs(2));
    EXPECT_EQ(api.FindAvatar(account.id, id)->Scan->status, "link_ok");

    EXPECT_TRUE(Delete(id));
    // The account doesn't own this avatar, so the backend answers 404. That has to count as
    // deleted, or a shared avatar could never be removed.
    EXPECT_EQ(sandbox.Requests("/delete/").at(0).status, 404);
    EXPECT_FALSE(api.FindAvatar(account.id, id));
}

TEST_F(UserAvatars, ASlowReplyDoesNotWipeTheUrlsThatAnotherFormatHasResolved) {
    const auto [id, token] = SharedAvatar();
    sandbox.Stall("/get_with_token/", 1);
    const auto slow = api.GetOtherUserAvatarUrls(user, token, ModelFormat::UndressedVto, id);
    // Waits until the sandbox really holds the first request; the single stall could otherwise
    // catch the second one.
    ASSERT_TRUE(app.StepUntil([&] { return sandbox.StalledRequests() == 1; }));
    ASSERT_TRUE(app.Await(api.GetOtherUserAvatarUrls(user, token, ModelFormat::Glb, id)));

    // Lets the held reply go, so it arrives after the other format has been stored. It has to be
    // merged into that record instead of replacing it.
    sandbox.ClearFaults();
    EXPECT_TRUE(app.Await(slow));
    EXPECT_TRUE(api.FindAvatar(account.id, id)->UrlsOf(ModelFormat::Glb));
}

TEST_F(UserAvatars, AnAvatarIsForgottenOnlyOnceTheBackendHasDeletedIt) {
    app.Await(api.GetAvatarsIds(user));
    sandbox.Fail("/delete/", 503, 1);
    EXPECT_FALSE(Delete(first));
    // Status 200 is not enough for a deletion: a page or null in the body is no confirmation.
    sandbox.Answer("/delete/", {200, "<html><body>Bad gateway</body></html>"}, 1);
    EXPECT_FALSE(Delete(first));
    sandbox.Answer("/delete/", {200, "null"}, 1);
    EXPECT_FALSE(Delete(first));
    EXPECT_TRUE(api.FindAvatar(account.id, first));
    EXPECT_TRUE(Delete(first));
    EXPECT_FALSE(api.FindAvatar(account.id, first));
    EXPECT_THAT(sandbox.Accounts().at(0).avatars, SizeIs(2));
}

TEST_F(UserAvatars, IdsAndTokensFromLinksCannotSteerARequest) {
    // The id goes out as one escaped path segment, in which slashes, question marks and hashes
    // can't open another path or query. The request is sent and finds no avatar.
    EXPECT_FALSE(Resolve(ModelFormat::Glb, "../delete/" + first + "?x=#"));
    // Two dots have nothing to escape, so this id is refused before a request is sent.
    EXPECT_FALSE(Resolve(ModelFormat::Glb, ".."));
    // A line break in the token would start a new header, so no request is sent here either.
    EXPECT_FALSE(app.Await(api.GetOtherUserAvatarUrls(user, "t\r\nX-Evil: 1", ModelFormat::Glb, first)));
    EXPECT_THAT(Targets(),
                ElementsAre("/v2/user_avatars/get/..%2Fdelete%2F" + first + "%3Fx%3D%23?user_id=" + account.id));
}

TEST_F(UserAvatars, AConfigurationIsCompletedFromItsScanId) {
    const auto avatar = Create<AvatarConfiguration>();
    avatar->ChangeFormat("vto_undressed");
    // Not a known name, so the format chosen before stays; capitals matter.
    avatar->ChangeFormat("VTO");
    EXPECT_FALSE(app.Await(avatar->GetAvatarFromScan(server, user, "unknown")));
    for (const char* unreadable : {"<html></html>", "", "null", "{}"}) {
        sandbox.Answer("/get_by_scan/", {200, unreadable}, 1);
        EXPECT_FALSE(app.Await(avatar->GetAvatarFromScan(server, user, account.avatars[1].scanId))) << unreadable;
        // A reply that can't be read must not leave a half-filled configuration behind.
        EXPECT_EQ(avatar->AvatarId(), "") << unreadable;
    }
    EXPECT_TRUE(app.Await(avatar->GetAvatarFromScan(server, user, account.avatars[1].scanId)));
    EXPECT_EQ(avatar->AvatarId(), account.avatars[1].id);
    EXPECT_EQ(avatar->Format(), ModelFormat::UndressedVto);
}

}  // namespace
}  // namespace Mirrorling
