/*
 * Exercises the Scenes tab, where a carousel offers scenes in which a star dances, one of them
 * built in and the others downloaded. The fixture opens the tab, picks a scene by its title and
 * waits for it by its file name, then reads the carousel, the star and its garments from the live
 * objects. A sandbox plays the content server, and tests make it stall, fail or serve forged files
 * before the app asks for them. Between them the tests cover normal play, quick switching, sound,
 * failed downloads, malformed lists and a change of vendor.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <numeric>

#include "engine/animation/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/remote/catalog.h"
#include "engine/render/camera.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/ui_screen.h"
#include "framework/events/channels.h"
#include "shell/content/remote_atlas_loader.h"
#include "support/fitting_room.h"
#include "support/packed_content.h"

namespace Mirrorling {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// Describes one scene titled "Clean-up" whose file is called probe. It reuses the disco entry's
// name, and the test packs it together with the icon and scene it refers to.
constexpr const char* kForgedSettings = R"(
    BackgroundSettingsRegistry settings {
        BackgroundsSettings disco { engTitle: "Clean-up", icon: @probe.png, sceneInProject: probe }
    }
)";

// Goes through fmt::format, so doubled braces come out single and the lone {} inside Replay
// becomes the path of the test's home folder.
constexpr const char* kForgedScene = R"(
    object Offer : Screen() {{
        object Free : PrimaryButton("Free up space", @screenCaptureEvents.Replay("{}")) {{
            UiRect {{ bottom: 220, width: 343, height: $buttonHeight }}
        }}
    }}
)";

class Experiences : public testing::Test, public FittingRoom {
protected:
    static bool IsOpen(const char* scene) { return SceneManager::Current().Find(scene); }
    static bool IsLandscape() { return UiScreen::Size().x > UiScreen::Size().y; }

    // Sorted, so that two lists compare equal whatever order the scenes were loaded in.
    static std::vector<std::string> OpenScenes() {
        std::vector<std::string> names;
        for (const Ref<Scene>& scene : SceneManager::Current().Loaded()) names.push_back(scene->Name());
        std::ranges::sort(names);
        return names;
    }

    // Waits for golden_hour, which opens first when the tab does. A test that expects no scene to
    // open must tap its own way here, or WaitForScene throws.
    void OpenScenesTab() {
        OpenMainScreen();
        ui.Tap("Scenes");
        WaitForAvatar();
        WaitForScene("golden_hour");
    }

    // An exception ends the whole test from any depth of helper, whereas a fatal assertion would
    // leave only this function. The message carries the app's log, which tells why the scene
    // didn't open.
    void WaitForScene(const char* scene) {
        if (!app.StepUntil([&] { return IsOpen(scene); })) throw std::runtime_error(scene + (": " + app.LogText()));
        Settle();
    }

    void Open(const char* title, const char* scene) {
        ui.Tap(title);
        WaitForScene(scene);
    }

    /// The titles of the carousel's cells, from left to right.
    std::vector<std::string> Titles() const {
        // Reads the cells' own labels, so the result is what the carousel shows and not what the
        // settings list.
        const Ref<ScrollList> list = app.Find("Picker")->GetComponentInChildren<ScrollList>();
        std::vector<std::string> titles;
        for (int cell = 0; cell < list->Count(); ++cell) {
            titles.push_back(list->CellAt(cell)->GetObject().GetComponentInChildren<Label>()->Text());
        }
        return titles;
    }

    /// What the server calls a file of a designer's catalog.
    std::string HashOf(const std::string& designer, const std::string& fileName) const {
        // Looks the hash up in the catalog the sandbox serves, so tests needn't change with the
        // content. Downloads are requested by hash, which is why callers hand the result to
        // Requests, Answer or Fail to single out one file.
        const std::string path = "/Android/Experiences/catalog_0.0.3_" + designer + ".json";
        for (const CatalogPackage& package : Catalog::Parse(sandbox.Send("GET", path).body, path).packages) {
            for (const CatalogFile& file : package.files) {
                if (file.name == fileName) return file.sha256;
            }
        }
        throw std::runtime_error("No catalog lists " + fileName);
    }

    // Both the star and the bone must exist, as neither lookup is checked. Call it only once the
    // scene is open and the star is dressed.
    Transform& StarBone(const char* name) const { return *app.Find("Star")->GetTransform().FindDescendant(name); }

    /// How many garments the star wears. All of them must follow the star's own skeleton.
    int StarGarments() const {
        // The star's first child is its skeleton and each further child counts as a garment, so
        // three children mean two garments. The loop fails the running test if a garment is bound
        // to bones outside that skeleton, since it would then not move with the dance.
        const Transform& star = app.Find("Star")->GetTransform();
        for (const auto& skin : star.GetObject().GetComponentsInChildren<SkinnedMeshRenderer>()) {
            EXPECT_TRUE(skin->Bones().front()->IsChildOf(star.Child(0))) << skin->Name();
        }
        return static_cast<int>(star.Children().size()) - 1;
    }
};

TEST_F(Experiences, TheDressedAvatarDancesInADownloadedOne) {
    OpenScenesTab();
    EXPECT_THAT(Titles(), ElementsAre("Sunset", "Disco", "Runway", "Aurora"));
    const std::string sceneFile = HashOf("nightshift", "disco.scene");
    // Listing a scene must not download it; the single request is expected only after the tap
    // below.
    EXPECT_TRUE(sandbox.Requests(sceneFile).empty());

    Open("Disco", "disco");
    EXPECT_EQ(sandbox.Requests(sceneFile).size(), 1u);
    EXPECT_FALSE(IsOpen("golden_hour"));
    EXPECT_THAT(Worn(), ElementsAre("blue-jeans", "yellow-tee"));
    EXPECT_EQ(StarGarments(), 2);
    const Ref<Camera> camera = app.Asset<ComponentEvent<Camera>>("experienceEvents/camera")->Last();
    EXPECT_EQ(camera->GetObject().GetScene()->Name(), "disco");
    // The main screen's own avatar stays loaded, so the scene's camera has to leave out its layer
    // or there would be two figures in the picture.
    EXPECT_FALSE(camera->Sees(Body()->GetObject().Layer()));

    float loudest = 0;
    const auto listener = app.Component<AudioListener>();
    // The callback writes to a local variable by reference, so it has to be removed before the
    // test returns. It keeps the highest sample, which stays at 0 if the scene is silent.
    listener->onSamples.Add(listener, [&](std::span<const float> samples) {
        for (const float sample : samples) loudest = std::max(loudest, sample);
    });
    // The bounds start inside out, with the low corner at 9 and the high one at -9, so the first
    // point included sets both. Starting from zero would count the origin as a place visited.
    Bounds hand{Vec3(9), Vec3(-9)}, lens = hand;
    // Forty steps of 0.45 seconds watch 18 seconds of the dance, long enough to see the hand and
    // the camera travel. The head must be in the picture at each of them.
    for (int moment = 0; moment < 40; ++moment) {
        app.StepSeconds(0.45);
        hand.Include(StarBone("mixamorig:RightHand").Position());
        lens.Include(camera->GetTransform().Position());
        const Vec3 head = camera->WorldToViewportPoint(StarBone("mixamorig:Head").Position());
        EXPECT_TRUE(Rect(0, 0, 1, 1).Contains(head)) << "at moment " << moment;
    }
    listener->onSamples.RemoveAll(listener);
    EXPECT_GT(hand.Size().y, 0.6f);
    EXPECT_GT(glm::length(lens.Size()), 2);
    EXPECT_GT(loudest, 0.1f);
    // A texture one pixel wide would be no more than a placeholder, so a greater width shows that
    // the real picture arrived.
    EXPECT_GT(app.Find("Club")->GetComponent<Renderer>()->SharedMaterial()->GetTexture("_Wall")->Width(), 1);

    // The chorus line is drawn in light; the avatar and the star are not.
    const auto shaderOf = [](const SceneObject& figure) {
        return figure.GetComponentInChildren<Renderer>()->SharedMaterial()->GetShader()->Source().name;
    };
    EXPECT_EQ(shaderOf(*app.Find("Chorus")), "Disco/Neon");
    EXPECT_EQ(shaderOf(*app.Find("Star")), shaderOf(*ShownAvatar()));

    // All the conditions must hold in the same frame: the camera near the middle, low and in
    // front, and the hand raised. This gives the screenshot a comparable pose from run to run.
    ASSERT_TRUE(app.StepUntil([&] {
        const Vec3 place = camera->GetTransform().Position();
        return place.z > 4.5f && place.y < 1.3f && std::abs(place.x) < 0.2f &&
               StarBone("mixamorig:RightHand").Position().y > 1.7f;
    }));
    ui.Screenshot("experience");
}

TEST_F(Experiences, ADownloadedButtonCannotDeleteTheUsersFiles) {
    const TempFolder home;
    WriteFile(home / "Documents/notes.txt", "the user's own");
    // A designer's catalog that someone else has replaced, with a button that names the user's folder.
    const PackedContent forged(
        {{"settings/settings.assets", kForgedSettings},
         {"settings/probe.png", std::string(AsText(EncodePng(Bitmap(8, 8, Color{0.4f, 0.3f, 0.9f, 1}))))},
         {"probe/probe.scene", fmt::format(kForgedScene, home.Path())}},
        "Android/Experiences/catalog_0.0.3_nightshift.json");
    // Serves each packed file under its path relative to the folder. The forged catalog thus
    // answers at nightshift's usual address, and the app takes it in through its ordinary
    // download.
    for (const auto& file : std::filesystem::recursive_directory_iterator(forged.Folder())) {
        if (!file.is_regular_file()) continue;
        sandbox.ServeFile("/" + file.path().lexically_relative(forged.Folder()).string(), ReadText(file.path()));
    }

    OpenScenesTab();
    Open("Clean-up", "probe");
    ui.Tap("Free up space");
    app.StepSeconds(1);
    ui.Screenshot("downloaded-button-refused");
    EXPECT_FALSE(ui.Sees("File only")) << "no share dialogue opens on the folder";
    if (ui.Sees("File only")) {  // whoever gets a dialogue closes its sheet and cancels it
        ui.Tap("Close");
        ui.Tap("Cancel");
    }
    app.StepSeconds(1);

    // The file's text is compared, not just its presence. The error shows that the tap reached the
    // replay and was refused there, and the button must still work afterwards.
    EXPECT_EQ(ReadText(home / "Documents/notes.txt"), "the user's own");
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("replays only what its recorders made")));
    EXPECT_TRUE(ui.CanTap("Free up space"));
}

TEST_F(Experiences, FlickingThroughAllLeavesTheMainViewAsItWas) {
    OpenMainScreen();
    const std::vector<std::string> scenesBefore = OpenScenes();
    const std::string avatarBefore = SelectedAvatarId();
    const Bitmap before = ui.Screenshot("experience-before");

    // The suit of the runway arrives last, long after the runway has been passed.
    sandbox.Stall("business-suit/model.gltf");
    ui.Tap("Scenes");
    ASSERT_TRUE(ui.WaitFor("Disco"));
    // Taps come 0.4 seconds apart, without waiting for a scene to open, and return to scenes
    // already passed. Only the last one, Aurora, may remain.
    for (const char* title : {"Disco", "Runway", "Sunset", "Runway", "Disco", "Aurora"}) {
        ui.Tap(title);
        app.StepSeconds(0.4);
    }
    sandbox.ClearFaults();
    WaitForScene("aurora");
    WaitForAvatar();
    Settle();
    // A late download must not bring back a scene that was passed, and the star must wear Aurora's
    // clothes even though the suit was held up.
    for (const char* passed : {"empty", "golden_hour", "disco", "runway"}) EXPECT_FALSE(IsOpen(passed)) << passed;
    EXPECT_THAT(Worn(), ElementsAre("black-jeans", "violet-sweater"));
    EXPECT_EQ(StarGarments(), 2);
    EXPECT_TRUE(IsLandscape());
    EXPECT_FALSE(ui.Sees("Avatars"));
    EXPECT_EQ(app.Component<UiRect>("Picker")->AnchoredPosition(), Vec2(-160, 8));
    ui.Screenshot("experience-landscape");

    ui.Tap("TurnUpright");
    ui.Tap("Avatars");
    WaitForAvatar();
    Settle();
    // Leaving the tab must undo all it did: the same scenes are open and the same avatar is
    // selected as before.
    EXPECT_EQ(OpenScenes(), scenesBefore);
    EXPECT_EQ(SelectedAvatarId(), avatarBefore);
    const Bitmap after = ui.Screenshot("experience-after");
    // Fatal, because the sum below reads as many values from the second picture as the first one
    // has.
    ASSERT_EQ(after.pixels.size(), before.pixels.size());
    // The avatar breathes, so the pictures differ a little.
    const double difference = std::transform_reduce(before.pixels.begin(), before.pixels.end(), after.pixels.begin(),
                                                    0.0, std::plus(), [](int a, int b) { return std::abs(a - b); });
    // This is the mean difference per stored value: 10 against 14 adds 4 to the sum, whichever
    // picture is brighter.
    EXPECT_LT(difference / static_cast<double>(before.pixels.size()), 4);

    ui.Tap("Scenes");
    WaitForAvatar();
    WaitForScene("golden_hour");
    EXPECT_FALSE(IsLandscape());
    EXPECT_THAT(Worn(), ElementsAre("sailor-top", "sand-chinos"));
    EXPECT_EQ(StarGarments(), 2);
}

TEST_F(Experiences, OnlyItsOwnMusicPlaysAndItComesBackAfterAFullScreen) {
    // Checks the component's state as well as the playback, so a source on an inactive object
    // isn't counted.
    const auto soundsPlaying = [] {
        std::vector<std::string> names;
        for (const Ref<AudioSource>& source : SceneManager::Current().FindComponents<AudioSource>()) {
            if (source->IsActiveAndEnabled() && source->IsPlaying()) names.push_back(source->Name());
        }
        return names;
    };
    OpenMainScreen();
    ui.Tap("Moves");
    ui.Tap("MoveRow/Cells/Cell 1");
    // Makes sure that a move's music is really playing first; otherwise finding only the scene's
    // own sound afterwards would prove nothing.
    ASSERT_TRUE(app.StepUntil([&] { return !soundsPlaying().empty(); }));
    ui.Tap("Scenes");
    WaitForAvatar();
    WaitForScene("golden_hour");
    EXPECT_THAT(soundsPlaying(), ElementsAre("Crew"));

    // The full screen closes the scene altogether, so going back has to load it, dress the star
    // and start the music anew.
    ui.Tap("Account");
    Settle();
    EXPECT_FALSE(IsOpen("golden_hour"));
    ui.Back();
    WaitForScene("golden_hour");
    EXPECT_EQ(StarGarments(), 2);
    EXPECT_THAT(soundsPlaying(), ElementsAre("Crew"));
}

TEST_F(Experiences, OneWhoseDownloadFailsCanBePickedAgain) {
    OpenScenesTab();
    // The status is 200 but the body isn't the file the hash stands for, so the app must refuse it
    // by its content. The forged answer is given once, which lets the second try succeed.
    sandbox.Answer(HashOf("atelier", "runway.scene"), {.status = 200, .body = "object Forged {}"}, 1);
    ui.Tap("Runway");
    ASSERT_TRUE(app.StepUntil([&] { return ui.Sees("LoadingRing"); }));
    ASSERT_TRUE(ui.WaitFor("didn't load"));
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("Can't load the scene runway")));
    EXPECT_FALSE(ui.Sees("LoadingRing"));
    EXPECT_FALSE(app.Find("Forged"));

    Open("Runway", "runway");
    EXPECT_FALSE(ui.Sees("didn't load"));
    EXPECT_THAT(Worn(), ElementsAre("business-suit"));
    EXPECT_EQ(StarGarments(), 1) << "The avatar comes through the package's own registry";
    EXPECT_LT(app.Find("Star")->GetTransform().Position().z, -3) << "A pivot puts it at the far end";
}

TEST_F(Experiences, AFailedAtlasUncoversTheScreenAndIsAskedForAgain) {
    // Finds the poster anew at each call, since the runway is closed and loaded again between the
    // two checks.
    const auto posterPicture = [&] {
        return app.Find("SunPoster")->GetComponent<Renderer>()->SharedMaterial()->GetTexture("_BaseMap");
    };
    OpenScenesTab();
    sandbox.Fail(HashOf("atelier", "posters.png"), 500);
    ui.Tap("Runway");
    // Waits only until the scene is open. The Open helper would also settle, and by then the cover
    // checked next is already gone.
    ASSERT_TRUE(app.StepUntil([&] { return IsOpen("runway"); }));
    EXPECT_TRUE(app.Find("AtlasCover")->IsActiveSelf());
    Settle();
    EXPECT_FALSE(ui.Sees("AtlasCover"));
    EXPECT_FALSE(RemoteAtlasLoader::IsRequest());
    EXPECT_THAT(app.TakeErrors(), Contains("Can't get the atlas runwayPosters"));
    EXPECT_FALSE(posterPicture());

    sandbox.ClearFaults();
    // Going to another scene and back makes the runway load again, and with it the atlas, which
    // can now be had.
    Open("Sunset", "golden_hour");
    Open("Runway", "runway");
    EXPECT_TRUE(posterPicture());
}

TEST_F(Experiences, BadDesignersAreSkippedAndTheOthersShown) {
    // Two names are paths, one designer hasn't uploaded, one catalog is cut short and one is
    // empty. Only nightshift, bare and atelier may be asked for, hence three requests, and only
    // the broken catalog is an error. Runway comes from atelier.
    sandbox.ServeFile("/designers.json", R"({"designers": [
        {"name": "../../secret", "uploaded": true}, {"name": "..", "uploaded": true}, {"name": "draft"},
        {"name": "nightshift", "uploaded": true}, {"name": "bare", "uploaded": true},
        {"name": "atelier", "uploaded": true}]})");
    sandbox.ServeFile("/Android/Experiences/catalog_0.0.3_nightshift.json", R"({"packages": [{"na)");
    sandbox.ServeFile("/Android/Experiences/catalog_0.0.3_bare.json", R"({"packages": []})");
    OpenScenesTab();

    EXPECT_THAT(Titles(), ElementsAre("Sunset", "Runway"));
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("Can't load a catalog")));
    EXPECT_EQ(sandbox.Requests("catalog_0.0.3").size(), 3u);
    EXPECT_TRUE(sandbox.Requests("secret").empty());
}

TEST_F(Experiences, TheBuiltInOneNeedsNoContentServer) {
    // With the whole server failing, one error is reported, for the list of designers, and the
    // star of the built-in scene still dances.
    for (const char* path : {"/designers.json", "/vendorContent.json", "/Android/"}) sandbox.Fail(path, 503);
    OpenScenesTab();
    EXPECT_THAT(Titles(), ElementsAre("Sunset"));
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("Can't get designers.json from https://")));
    EXPECT_TRUE(app.Find("Star")->GetComponentInChildren<Animator>()->CurrentClip());
}

TEST_F(Experiences, AMalformedListOfDesignersIsToldOfAndAskedForAgain) {
    // Gives a page of HTML with status 200, once, as a network's sign-in page would. The tab is
    // opened by hand because no scene will open for OpenScenesTab to wait for.
    sandbox.Answer("/designers.json", {.status = 200, .body = "<html>Sign in to this network</html>"}, 1);
    OpenMainScreen();
    ui.Tap("Scenes");
    ASSERT_TRUE(ui.WaitFor("aren't available"));
    EXPECT_FALSE(ui.Sees("Searching"));
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("designers")));
    ui.Screenshot("experience-unavailable");

    // Leaving the tab and returning is what asks for the list again.
    ui.Tap("Avatars");
    Settle();
    ui.Tap("Scenes");
    WaitForScene("golden_hour");
    EXPECT_THAT(Titles(), ElementsAre("Sunset", "Disco", "Runway", "Aurora"));
}

TEST_F(Experiences, MalformedVendorSettingsLeaveTheBuiltInOne) {
    // The JSON breaks off in the middle of a key, so none of it can be used, not even the entry
    // for disco.
    sandbox.ServeFile("/vendorContent.json", R"({"experiences": [{"id": "disco", "ven)");
    OpenScenesTab();
    EXPECT_THAT(Titles(), ElementsAre("Sunset"));
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("vendorContent")));
}

TEST_F(Experiences, AChangeOfVendorShortensTheCarousel) {
    // The carousel follows the order of this list, which puts Runway before Disco. Aurora isn't in
    // it and is left out with a line in the log.
    sandbox.ServeFile("/vendorContent.json", R"({"experiences": [
        {"id": "golden_hour", "vendors": [{"vendorId": "vorn", "isActive": true}]},
        {"id": "runway", "vendors": [{"vendorId": "vorn-pro", "isActive": true}]},
        {"id": "disco", "vendors": [{"vendorId": "vorn", "isActive": true}, {"vendorId": "acme", "isActive": false}]}
    ]})");
    OpenScenesTab();
    EXPECT_THAT(Titles(), ElementsAre("Sunset", "Runway", "Disco"));
    EXPECT_TRUE(app.Logged("Can't find scene with anme:aurora"));
    Open("Disco", "disco");

    // Disco is open when the vendor changes. Its entry for acme is inactive and golden_hour has
    // none, so both go, and the selection must move to the runway by itself.
    app.Asset<StringObjectEvent>("editionEvents/vendorChanged")->Invoke("acme");
    WaitForScene("runway");
    EXPECT_THAT(Titles(), ElementsAre("Runway"));
    EXPECT_FALSE(ui.Sees("Disco"));
}

}  // namespace
}  // namespace Mirrorling
