#include "framework/web/tes_json.h"

#include <gtest/gtest.h>

namespace Mirrorling {
namespace {

struct Files {
    static void Describe(Type<Files>& type) {
        type.Field("mask", &Files::mask).JsonName("mask.").Field("scene", &Files::scene).JsonName("model.gltf");
    }
    std::string mask, scene;
};

struct Garment {
    static void Describe(Type<Garment>& type) {
        type.Field("id", &Garment::id).Field("baseAvatar", &Garment::baseAvatar).JsonName("base");
        type.Field("files", &Garment::files).Field("variants", &Garment::variants);
    }
    std::string id, baseAvatar;
    Files files;
    std::vector<Garment> variants;
};

struct Token {
    static void Describe(Type<Token>& type) { type.Field("token", &Token::token); }
    std::string token;
};

TEST(TesJson, RewritesKeysAndRealBracketsOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"id": "baseball-cap", "base" : "base"})", R"({"id": "baseball-cap", "baseAvatar" : "base"})"},
        {R"({"mask.png":1,"mask_jpg":2,"mask":3})", R"({"mask":1,"mask":2,"mask":3})"},
        {"{\"a\": [ [\"k\", 1],\n [\"mask.png\", \"mask.png\"] ]}", R"({"a": {"k": 1, "mask": "mask.png"}})"},
        {R"({"a":[["k","x,y[[z]]\"]]"]]})", R"({"a":{"k":"x,y[[z]]\"]]"}})"},
        {R"({"a":[["k",[["in",{"b":[1]}]]]]})", R"({"a":{"k":{"in":{"b":[1]}}}})"},
        {R"([["k",1]])", R"({ "list": {"k":1}})"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(TesJson::FormatJsonText<Garment>(text), expected);
}

TEST(TesJson, LeavesWhatIsNoListOfPairsAndWhatIsMalformed) {
    for (const char* text : {R"({"a":["base","mask.png"]})", R"({"a":[[1,2],[3,4]]})", R"({"a":[["base",1,2]]})",
                             R"({"a":[["base",1],2]})", R"({"a":[[]]})", R"({"a":[["k",)", R"({"a":"cut\)", "]]", ""}) {
        EXPECT_EQ(TesJson::FormatJsonText<Garment>(text), text);
    }
    EXPECT_EQ(TesJson::FormatJsonText("[\n1]", nullptr), "[\n1]");
}

TEST(TesJson, FillsRecordsFromBareStringsArraysAndPairs) {
    EXPECT_EQ(TesJson::Read<Token>(R"("secret")").token, "secret");
    EXPECT_THROW(TesJson::Read<Files>(R"("secret")"), DataError);

    const auto garments = TesJson::Read<JsonArray<Garment>>(
        R"([{"id": "baseball-cap", "base": "a", "files": [["model.gltf", "https://h/m?x=1,2"]]}])");
    ASSERT_EQ(garments.list.size(), 1u);
    EXPECT_EQ(garments.list[0].id, "baseball-cap");
    EXPECT_EQ(garments.list[0].baseAvatar, "a");
    EXPECT_EQ(garments.list[0].files.scene, "https://h/m?x=1,2");
}

TEST(TesJson, AReplyThatCantBeReadIsNoRecord) {
    // A gateway's page, an empty or cut body, `null`, and a shape that isn't the record's: none of them is a record.
    for (const char* text : {"<html><body>Bad gateway</body></html>", "", " ", "null", "[]", "42", R"({"id":)"}) {
        EXPECT_FALSE(TesJson::TryRead<Garment>(text)) << text;
    }
    for (const char* text : {"<html></html>", "", "null", "{}", R"({"list":1})", R"("x")"}) {
        EXPECT_FALSE(TesJson::TryRead<JsonArray<Garment>>(text)) << text;
    }
    EXPECT_EQ(TesJson::TryRead<Token>(R"("secret")")->token, "secret");
    EXPECT_EQ(TesJson::TryRead<Garment>(R"({"base": "a"})")->baseAvatar, "a");
    EXPECT_TRUE(TesJson::TryRead<JsonArray<Garment>>("[]")->list.empty());
    EXPECT_EQ(TesJson::TryRead<JsonArray<Garment>>(R"([{"id": "cap"}])")->list.at(0).id, "cap");
}

}  // namespace
}  // namespace Mirrorling
