/*
 * Feeds the core functions what may come from outside the app, such as JSON text, names, links and
 * file paths, and checks that bad input is refused without side effects. The JSON tests read into
 * a small described asset. The file tests work on real temporary folders, with symbolic links and
 * a simulated full disk, and look at what is left on disk afterwards.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/json.h"
#include "core/maths_coding.h"
#include "core/settings.h"
#include "core/url.h"
#include "support/full_disk.h"
#include "support/test_app.h"

namespace Mirrorling {
namespace {

struct Entry {
    // The order of the Field calls is the order in which the JSON is written, whatever order the
    // input had.
    static void Describe(Type<Entry>& type) { type.Field("id", &Entry::id).Field("at", &Entry::at); }

    std::string id;
    Vec2 at;
};

struct Config final : DataAsset {
    static void Describe(Type<Config>& type) {
        type.Field("host", &Config::host).Field("port", &Config::port).Field("entries", &Config::entries);
    }

    std::string host = "old";
    int port = 1;
    std::vector<Entry> entries;
};

TEST(Json, OverwritesPresentKeysAndWritesFieldsInOrder) {
    TestApp app;
    const auto config = Create<Config>();
    // The unknown key is skipped, host is absent and keeps "old", and y is absent and stays 0.
    Json::Overwrite(*config, R"({"unknown": 1, "entries": [{"at": {"x": 0.1}, "id": "a\"b"}], "port": 2})");
    EXPECT_EQ(Json::WriteObject(*Clone(*config)),
              R"({"host":"old","port":2,"entries":[{"id":"a\"b","at":{"x":0.1,"y":0.0}}]})");
}

// Reading is all or nothing: in the second case a valid host comes before the bad port, yet host
// must still be "old". That also lets one config serve all the cases. The messages must not repeat
// values from the text, which may be confidential.
TEST(Json, BadTextNamesThePlaceQuotesNothingAndChangesNothing) {
    TestApp app;
    const auto config = Create<Config>();
    config->SetName("server");
    const std::pair<std::string, const char*> cases[] = {
        {"{\"host\": \"secret\",\n  oops}", "server:2:3: not valid JSON"},
        {R"({"host": "secret", "port": "secret"})", "expected a number, found a text (in \"port\")"},
        {R"({"host": "secret", "port": 3000000000})", "out of range"},
        {"[]", "expected the fields"},
        {"", "not valid JSON"},
        {std::string(100'000, '['), "nested too deeply"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&] { Json::Overwrite(*config, text); },
                    testing::ThrowsMessage<DataError>(
                        testing::AllOf(testing::HasSubstr(message), testing::Not(testing::HasSubstr("secret")))));
        EXPECT_EQ(config->host, "old");
    }
}

TEST(OutsideNames, CannotSteerAPathOrAUrl) {
    for (const char* name : {"", ".", "..", "a/b", "a\\b", "a\nb"}) EXPECT_FALSE(SafePathComponent(name)) << name;
    EXPECT_EQ(SafePathComponent("2026-01-01T10:00:00.5"), "2026-01-01T10:00:00.5");

    EXPECT_EQ(EncodeUrlComponent("f2b0-7e_c.3"), "f2b0-7e_c.3");
    // The slash is escaped, so the leading dots are only part of one component. A bare ".." has
    // nothing to escape and would still be a step up, so it is refused. The é becomes its two
    // UTF-8 bytes.
    EXPECT_EQ(EncodeUrlComponent("../a?b&c=é"), "..%2Fa%3Fb%26c%3D%C3%A9");
    EXPECT_FALSE(EncodeUrlComponent(".."));
    // Escapes that are malformed or cut short stay as they are.
    EXPECT_EQ(DecodeUrlComponent("%C3%a9%zz%4"), "é%zz%4");
}

TEST(OutsideNames, AMailLinkBringsOnlyItsAddressSubjectAndBody) {
    // The link is rebuilt from its parts. Field names match in any case and come out in lower
    // case, the first of a repeated field wins, and the remaining fields are dropped. A question
    // mark within a subject is escaped to %3F, so it can't start a new field. More than one
    // address, or one that decodes to include further fields, gives nothing, while a web link
    // passes unchanged.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"mailto:help@mirrorling.example?subject=Hi%20there&body=Avatar+id+7",
         "mailto:help@mirrorling.example?subject=Hi%20there&body=Avatar+id+7"},
        {"MailTo:help@mirrorling.example?attach=/home/a/.ssh/id_rsa&BODY=b&Subject=s&body=again&subject=again",
         "mailto:help@mirrorling.example?body=b&subject=s"},
        {"mailto:help@mirrorling.example?cc=b@x.example&bcc=c@x.example&to=d@x.example&in-reply-to=e#f",
         "mailto:help@mirrorling.example"},
        {"mailto:?subject=a?attach=b&body=c d", "mailto:?subject=a%3Fattach%3Db&body=c%20d"},
        {"mailto:help%40mirrorling.example", "mailto:help@mirrorling.example"},
        {"mailto:a@x.example,b@x.example", std::nullopt},
        {"mailto:a@x.example%3Fattach%3D%2Fetc%2Fpasswd", std::nullopt},
        {"mailto:Ada <a@x.example>", std::nullopt},
        {"mailto:@x.example", std::nullopt},
        {"https://example.org/a?attach=b", "https://example.org/a?attach=b"},
    };
    for (const auto& [link, opened] : cases) EXPECT_EQ(LinkToOpen(link), opened) << link;
}

TEST(Files, AreOwnerOnlyAndAFailedWriteLeavesTheOldOne) {
    const TempFolder folder;
    const std::string path = folder / "inner/file";
    WriteFile(path, "old");
    struct stat status;
    stat(path.c_str(), &status);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    stat((folder / "inner").c_str(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    {
        // The limit lasts only for this block; the 100 characters must not fit within it.
        const FullDisk full(16);
        EXPECT_THROW(WriteFile(path, std::string(100, 'x')), std::system_error);
    }
    EXPECT_EQ(ReadText(path), "old");
    EXPECT_EQ(AssetLibrary::ListFolder(folder.Path()).size(), 1u);
}

TEST(Files, OnlyATreeWithinTheDataFolderIsRemovedWhole) {
    namespace fs = std::filesystem;
    TestApp app;
    const TempFolder outside;
    WriteFile(outside / "kept/file", "mine");
    const std::string data = app.DataFolder();
    WriteFile(data + "/cache/model.glb", "model");
    // A link inside the tree to be removed, leading to a folder outside the data folder, shows
    // whether removal follows links.
    fs::create_directory_symlink(outside / "kept", data + "/cache/link");
    WriteFile(data + "/recordings/clip.mp4", "clip");

    EXPECT_FALSE(RemovePath(outside / "kept")) << "never what a folder holds";
    // The folder still holds the clip, and RemovePath takes a folder's contents for no one: only
    // the file itself goes.
    EXPECT_FALSE(RemovePath(data + "/recordings"));
    EXPECT_TRUE(RemovePath(data + "/recordings/clip.mp4"));
    // Refused are an outside folder, the data folder itself with or without a slash, a path that
    // passes through the link, and one whose dots climb to the data folder's parent.
    for (const std::string& refused :
         {outside / "kept", data, data + "/", data + "/cache/link/file", data + "/cache/../.."}) {
        EXPECT_FALSE(RemoveTree(refused)) << refused;
    }
    EXPECT_TRUE(RemoveTree(data + "/cache"));
    EXPECT_FALSE(fs::exists(data + "/cache"));
    EXPECT_EQ(ReadText(outside / "kept/file"), "mine") << "the link went, not what it led to";
    EXPECT_TRUE(fs::is_directory(data));
    // A tree that isn't there counts as removed.
    EXPECT_TRUE(RemoveTree(data + "/absent"));
}

TEST(Files, ContentMayNameOnlyTheAppsOwnFiles) {
    TestApp app;
    const TempFolder outside;
    const Folders& folders = Folders::Current();
    // Only the place matters, not whether the file exists: no clip has been written here.
    EXPECT_TRUE(folders.Holds(app.DataFolder() + "/recordings/clip.mp4"));
    EXPECT_TRUE(folders.Holds(folders.streaming + "/centroid/file.dat"));
    for (const std::string& path : {outside / "clip.mp4", app.DataFolder() + "/../x", std::string("/etc/passwd"),
                                    folders.streaming + "/../../../x"}) {
        EXPECT_FALSE(folders.Holds(path)) << path;
    }
    // The path below starts with the data folder's name, but the link takes it outside, so
    // comparing the text alone would wrongly accept it.
    std::filesystem::create_symlink(outside.Path(), app.DataFolder() + "/out");
    EXPECT_FALSE(folders.Holds(app.DataFolder() + "/out/clip.mp4")) << "a link is followed";
}

}  // namespace
}  // namespace Mirrorling
