#include <gmock/gmock.h>

#include "backend/scans/presigned_url.h"
#include "core/json.h"
#include "core/text.h"
#include "framework/web/requests.h"
#include "framework/web/tes_json.h"
#include "support/object_store.h"
#include "support/test_app.h"

namespace Mirrorling {
namespace {

using namespace Vorn::ScanSDK;

/// Presigned POSTs held against a store and a signer that owe nothing to the app.
class PresignedPost : public testing::Test {
protected:
    /// A target for `key`, signed as the signer's options in `query` ask, and read as the upload start reads it.
    PresignedUrl Target(const std::string& key, const std::string& query) {
        return TesJson::Read<PresignedUrl>(Get("/presign?key=" + key + "&" + query).Text());
    }
    /// The form that last reached the store: its field names in order, its file, and why it was refused.
    Value Received() { return Json::Parse(Get("/received").Text()); }
    WebRequest Get(const std::string& target) { return app.Await(Requests::Get(store.Url() + target)); }

    ObjectStore store;
    TestApp app;
    const Bytes data = Bytes(200'000, 0x5C);
};

TEST_F(PresignedPost, StoresTheFileWithEveryFieldThatTheSignerGaveAndReadsItsEtag) {
    const struct {
        const char* query;
        const char* extraField;
    } cases[] = {
        {"", "bucket"},
        {"lower=1", "bucket"},
        {"temporary=1", "X-Amz-Security-Token"},
        {"temporary=1&lower=1", "x-amz-security-token"},
        // The store answers 201 with an XML document in place of an empty 204.
        {"status=201", "success_action_status"},
        {"status=201&temporary=1&lower=1", "success_action_status"},
    };
    int next = 0;
    for (const auto& [query, extraField] : cases) {
        SCOPED_TRACE(query);
        const std::string key = "scans/" + std::to_string(next++) + "/scan.zip";
        const PresignedUrl target = Target(key, query);
        ASSERT_TRUE(target.params.Contains(extraField));
        EXPECT_EQ(target.Key(), key);

        const std::optional<PresignedUrl::EmptyResponse> reply =
            app.Await(PresignedUrl::UploadFile(target, "scan.zip", data));
        ASSERT_TRUE(reply);
        const Value received = Received();
        EXPECT_TRUE(received["refused"].IsNull()) << received["refused"].TextOr();
        std::vector<std::string> expectedFields;
        for (const auto& [name, value] : target.params) expectedFields.push_back(name);
        expectedFields.push_back("file");
        std::vector<std::string> fields;
        for (const Value& name : received["fields"].AsList()) fields.push_back(name.AsText());
        EXPECT_EQ(fields, expectedFields);
        EXPECT_EQ(received["file"]["mediaType"].AsText(), "application/zip");
        EXPECT_EQ(received["file"]["fileName"].AsText(), "scan.zip");

        const WebRequest stored = Get("/scans/" + key);
        EXPECT_EQ(stored.status, 200);
        EXPECT_TRUE(stored.body == data) << stored.body.size() << " bytes";
        ASSERT_TRUE(stored.Header("ETag"));
        EXPECT_EQ(reply->etag, ReplaceAll(*stored.Header("ETag"), "\"", ""));
    }
}

TEST_F(PresignedPost, AFormThatTheStoreRefusesIsAFailure) {
    const struct {
        const char* query;
        const char* reason;
    } cases[] = {
        {"tamper=1", "a signature that is not the policy's"},
        {"temporary=1&lower=1&tamper=1", "a signature that is not the policy's"},
        {"expires=-60", "an expired policy"},
    };
    for (const auto& [query, reason] : cases) {
        SCOPED_TRACE(query);
        const std::string key = "scans/refused.zip";
        EXPECT_FALSE(app.Await(PresignedUrl::UploadFile(Target(key, query), "scan.zip", data)));
        EXPECT_EQ(Received()["refused"].TextOr(), reason);
        EXPECT_EQ(Get("/scans/" + key).status, 404);
    }
}

}  // namespace
}  // namespace Mirrorling
