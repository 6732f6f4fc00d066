/*
 * Checks that settings outlast a restart, a write that breaks off and a damaged file. Each test
 * has its own TestApp, changes values through a Preferences object and reads them back after a
 * restart or through another object on the same path.
 */
#include "platform/preferences/preferences.h"

#include <gmock/gmock.h>

#include "support/full_disk.h"
#include "support/test_app.h"

namespace Mirrorling {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(Preferences, OutliveTheRunWithTheirTypes) {
    TestApp app;
    Preferences::Current().SetString("text", "a\"\n");
    Preferences::Current().SetInt("count", 1LL << 40);
    Preferences::Current().SetFloat("time", 2);
    Preferences::Current().SetInt("gone", 1);
    Preferences::Current().DeleteKey("gone");
    app.Restart();

    const Preferences& preferences = Preferences::Current();
    EXPECT_EQ(preferences.GetString("text"), "a\"\n");
    EXPECT_EQ(preferences.GetInt("count"), 1LL << 40);
    EXPECT_EQ(preferences.GetFloat("time"), 2);
    EXPECT_FALSE(preferences.HasKey("gone"));
    // A key that holds text gives GetInt nothing to convert, so the caller's default, -1, comes
    // back.
    EXPECT_EQ(preferences.GetInt("text", -1), -1);
}

TEST(Preferences, AWriteThatStopsHalfwayLeavesTheOldFile) {
    TestApp app;
    Preferences::Current().SetString("key", "old");
    {
        // The limit ends with this block, before the restart reads the file again.
        const FullDisk full(100);
        Preferences::Current().SetString("key", std::string(1000, 'n'));
    }
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("Can't store the preferences")));
    app.Restart();
    EXPECT_EQ(Preferences::Current().GetString("key"), "old");
}

TEST(Preferences, ADamagedFileIsReportedAndSetAside) {
    TestApp app;
    const std::string path = app.DataFolder() + "/other.json";
    WriteFile(path, "{\n\"key\": ");
    Preferences preferences(path);
    preferences.SetInt("fresh", 1);

    // The JSON breaks off after the key on its second line, hence the 2.
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("other.json:2")));
    EXPECT_EQ(ReadText(path + ".damaged"), "{\n\"key\": ");
    EXPECT_EQ(Preferences(path).GetInt("fresh"), 1);
}

}  // namespace
}  // namespace Mirrorling
