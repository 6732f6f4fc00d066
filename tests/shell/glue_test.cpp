/*
 * Tests small parts of the shell: version numbers, sound commands and music, tangents and mesh
 * dumps, and the developer scene. The version and tangent tests call the code directly. The others
 * start an app of their own, with a scene given as text or one that the app brings along, and look
 * at its volume, log, screen or files.
 */
#include <gmock/gmock.h>

#include <set>

#include "avatars/rig/animation_settings.h"
#include "core/files.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/render/mesh_data.h"
#include "shell/devtools/parse_mesh.h"
#include "shell/glue/play_animation_music.h"
#include "shell/glue/version.h"
#include "support/test_app.h"
#include "support/ui_driver.h"

namespace Mirrorling {
namespace {

TEST(Version, IsReadFromAnywhereInATextAndOrderedByItsNumbers) {
    // Reading starts at the first digit, and missing parts count as zero. A number too large to
    // hold becomes 0 while the part after it is still read, and an empty part, as in "1..2", ends
    // the reading.
    const std::pair<const char*, const char*> cases[] = {
        {"1.2", "v1.2.0"}, {"v10.0.3-beta", "v10.0.3"}, {"build 7", "v7.0.0"},
        {"", "v0.0.0"},    {"99999999999.1", "v0.1.0"}, {"1..2", "v1.0.0"},
    };
    for (const auto& [text, read] : cases) EXPECT_EQ(Version(text).ToString(), read) << text;

    EXPECT_EQ(Version("1.4.9").CompareTo(Version("1.5")), -1);
    EXPECT_EQ(Version("1.5.0").CompareTo(Version("1.5")), 0);
    // Parts compare as numbers: as text, "1.10" would come before "1.9.9".
    EXPECT_EQ(Version("1.10").CompareTo(Version("1.9.9")), 1);
    EXPECT_EQ(Version(1, 2, 3).Hash(), 158400);
}

TEST(Sound, FollowsItsCommandsAndPlaysEveryTrackBeforeRepeating) {
    TestApp app({.content = {{"s.scene", "object S : Sound"}}});
    app.AddScene("s");
    const auto commands = app.Asset<StringObjectEvent>("shellEvents/sound");
    commands->Invoke("sound_off");
    // An unknown command must leave the volume alone and log one error.
    commands->Invoke("louder");
    EXPECT_EQ(AudioListener::Volume(), 0);
    EXPECT_THAT(app.TakeErrors(), testing::ElementsAre("audioListenerEvents: louder. No such command"));

    const auto music = app.Component<PlayAnimationMusic>();
    const auto source = app.Component<AudioSource>();
    const auto dance = Create<AnimationSettings>();
    dance->id = 1;
    // One round could pass by luck: three random draws from three tracks all differ in 6 of 27
    // cases. Four rounds in a row would do so about once in 400.
    for (int round = 0; round < 4; ++round) {
        std::set<AudioClip*> heard;
        for (int track = 0; track < 3; ++track) {
            music->Play(dance);
            heard.insert(source->Clip());
        }
        EXPECT_EQ(heard.size(), 3u);
    }
    EXPECT_TRUE(source->IsPlaying());
    // Settings whose id was never set have no music, so playing them stops the track.
    music->Play(Create<AnimationSettings>());
    EXPECT_FALSE(source->IsPlaying());
}

TEST(ParseMesh, ATriangleWithoutTextureAreaLeavesTheTangentsFinite) {
    for (const auto option : {TangentsRecalculateOptions::Custom1, TangentsRecalculateOptions::Custom2}) {
        // Vertices 1 and 3 share a texture coordinate, so the second triangle has no texture area
        // to divide by. Vertex 3 belongs to that triangle alone and gets the fallback (0, 0, 0,
        // 1); the others take their tangent from the first triangle.
        MeshData mesh{.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}},
                      .normals = std::vector<Vec3>(4, -kForward),
                      .uv = {{0, 0}, {1, 0}, {0, 1}, {1, 0}},
                      .triangles = {0, 2, 1, 1, 2, 3}};
        ParseMesh::RecalculateTangent(mesh, option);
        EXPECT_THAT(mesh.tangents,
                    testing::ElementsAre(Vec4(1, 0, 0, -1), Vec4(1, 0, 0, -1), Vec4(1, 0, 0, -1), Vec4(0, 0, 0, 1)));
    }
}

TEST(ParseMesh, WritesNoFileForAnybodyButADeveloper) {
    // The scene itself asks for the dump, while the app runs without the developer setting that
    // the next test turns on.
    TestApp app({.content = {{"hostile.scene", R"(object Dump {
        ParseMesh { positions: true, saveTo: "identity.json" }
        SkinnedMeshRenderer { mesh: ModelMesh { model: @people/face_template.glb } }
    })"}}});
    app.AddScene("hostile");
    EXPECT_FALSE(FileExists(app.DataFolder() + "/identity.json"));
}

TEST(DeveloperScene, ShowsTheBuildTheLogAndDumpsAMesh) {
    TestApp app({.settings = {{"app.developer", "true"}}});
    UiDriver ui(app);
    app.AddScene("developer");
    EXPECT_TRUE(ui.WaitFor("Version: Editor build\npro prod"));

    ui.Tap("Open");
    ui.Type("m");
    app.Step(2);
    EXPECT_TRUE(ui.WaitFor("Back click"));
    ui.Screenshot("developer");
    // Only the beginning is compared: the heading, then vertex 0 with its first coordinate to
    // three decimals.
    EXPECT_THAT(ReadText(app.DataFolder() + "/mesh.txt"),
                testing::ContainsRegex("^positions:\n0: -?[0-9]\\.[0-9]{3}:"));
}

}  // namespace
}  // namespace Mirrorling
