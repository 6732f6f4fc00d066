#include "framework/web/requests.h"

#include <gmock/gmock.h>

#include "engine/render/texture.h"
#include "support/test_app.h"
#include "support/test_server.h"

namespace Mirrorling {
namespace {

using testing::ElementsAre;
using testing::Pair;

class WebRequests : public testing::Test {
protected:
    WebRequests() { server.Serve("/", {"reply", 200, {{"etag", "\"7\""}}}); }

    /// "METHOD|CONTENT_TYPE|BODY" as the server saw it.
    std::string Sent(const Task<WebRequest>& request) {
        EXPECT_TRUE(Requests::Success(app.Await(request)));
        TestServer::Request seen = server.Requests().back();
        return seen.method + '|' + seen.headers["Content-Type"] + '|' + seen.body;
    }

    TestServer server;
    const std::string url = server.Url("/");
    TestApp app;
};

TEST_F(WebRequests, EachOperationSendsItsMethodTypeAndBody) {
    const std::string form = "POST|application/x-www-form-urlencoded|";
    EXPECT_EQ(Sent(Requests::Get(url)), "GET||");
    EXPECT_EQ(Sent(Requests::Post(url)), form);
    EXPECT_EQ(Sent(Requests::Post(url, "a=é &", {})), form + "a%3D%C3%A9%20%26");
    EXPECT_EQ(Sent(Requests::Post(url, std::vector<FormField>{{"a", "1&b"}, {"c", ".."}}, {})), form + "a=1%26b&c=..");
    EXPECT_EQ(Sent(Requests::PostJson(url, "{ }")), "POST||{ }");
    EXPECT_EQ(Sent(Requests::PostJson(url, "{}", {"Content-Type", "application/json"})), "POST|application/json|{}");
    EXPECT_EQ(Sent(Requests::Put(url, "a b")), "PUT||a b");
    EXPECT_EQ(Sent(Requests::Put(url, Bytes{'a', 0, 'b'})), std::string("PUT||a\0b", 8));
    EXPECT_EQ(Sent(Requests::Delete(url)), "DELETE||");
}

TEST_F(WebRequests, MultipartNamesCannotBreakOutOfTheirHeader) {
    const std::vector<MultipartSection> form{MultipartSection::Text("key", "k"),
                                             {"file", {'\r', '\n', '-', '-'}, "a\"\r\n.zip", "form-data"}};
    Sent(Requests::Post(url, form, {}));
    EXPECT_THAT(server.Requests().back().sections,
                ElementsAre(Pair("file", "a%22%0D%0A.zip|form-data|\r\n--"), Pair("key", "||k")));
}

TEST_F(WebRequests, EveryCompletePairBecomesAHeader) {
    Sent(Requests::Get(url, {"device-id", "d", "Authorization", "Bearer t", "trailing"}));
    TestServer::Headers headers = server.Requests().back().headers;
    EXPECT_FALSE(headers.contains("trailing"));
    EXPECT_EQ(headers["device-id"], "d");
    EXPECT_EQ(headers["Authorization"], "Bearer t");
}

TEST_F(WebRequests, RepliesAreReadableWhateverTheStatus) {
    EXPECT_EQ(app.Await(Requests::Get(url)).Header("ETag"), "\"7\"");
    EXPECT_EQ(app.Await(Requests::Delete(url)).Text(), "");

    const WebRequest missing = app.Await(Requests::Get(server.Url("/missing")));
    EXPECT_FALSE(Requests::Success(missing));
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.Text(), "Not found");
}

TEST_F(WebRequests, ImagesAreDecodedOrFailAsData) {
    server.Serve("/a.png", {std::string(AsText(EncodePng(Bitmap(4, 2, Color::White()))))});
    for (const bool nonReadable : {false, true}) {
        const WebRequest request = app.Await(Requests::Image(server.Url("/a.png"), nonReadable));
        ASSERT_TRUE(Requests::Success(request));
        EXPECT_EQ(request.texture->Pixels().IsEmpty(), nonReadable);
        EXPECT_EQ(request.texture->Upload(SIZE_MAX), (8 + 2 + 1) * 4u);
        EXPECT_EQ(request.texture->Size(), glm::ivec2(4, 2));
    }
    EXPECT_EQ(app.Await(Requests::Image(url, false)).result, HttpResult::DataProcessingError);
}

}  // namespace
}  // namespace Mirrorling
