/*
 * Saves bytes through ShareGameExport into a test app's data folder, then reads the disk itself to
 * see what was written, what Clear removes and which names are refused.
 */
#include "export/files/export_files.h"

#include <gmock/gmock.h>

#include "support/shell.h"
#include "support/test_app.h"

namespace Vorn::GamesExport {
namespace {

const Bytes kModel = {1, 2, 3};

TEST(ShareGameExport, SavesAZipAsItIsAndPacksAnythingElseAlone) {
    TestApp app;
    const std::string saved = app.Await(ShareGameExport::SaveZip(kModel, "pack.zip"));
    EXPECT_EQ(ReadBytes(saved), kModel);
    ShareGameExport::Clear();
    EXPECT_FALSE(FileExists(saved));

    // Packed first so that body.zip would already be there: body.v2.glb is cut at its first dot,
    // not its last. The listing must show the second model alone, so a new pack replaces the old
    // one instead of adding to it.
    app.Await(ShareGameExport::PackAndSaveZip(kModel, "body.old.dae"));
    const std::string zip = app.Await(ShareGameExport::PackAndSaveZip(kModel, "body.v2.glb"));
    EXPECT_EQ(zip, app.DataFolder() + "/body.zip");
    EXPECT_EQ(OutputOf("unzip -Z1 " + zip), "body.v2.glb\n");
}

TEST(ShareGameExport, RefusesANameThatWouldLeaveItsFolder) {
    TestApp app;
    for (const char* name : {"", "..", "../escaped.zip", "a/b.glb"}) {
        EXPECT_THROW(app.Await(ShareGameExport::SaveZip(kModel, name)), std::runtime_error) << name;
        EXPECT_THROW(app.Await(ShareGameExport::PackAndSaveZip(kModel, name)), std::runtime_error) << name;
    }
    EXPECT_FALSE(FileExists(app.DataFolder() + "/escaped.zip"));
}

}  // namespace
}  // namespace Vorn::GamesExport
