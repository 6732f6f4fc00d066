/*
 * Runs the try-on screen of a whole app against a sandbox server and checks what the body wears,
 * which masks it gets and which errors are logged. Replies that matter to the opening are set
 * before Open, since the catalogue is read by then. Garments are chosen through the lists or by
 * sending a model's name on a channel, and Settle lets loading and fitting finish before the state
 * is read. Garments named by a number are the empty ones; wearing one takes off what was on in its
 * place.
 */
#include <gmock/gmock.h>

#include "backend/avatars/user_avatar_api.h"
#include "core/app_run.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_list.h"
#include "support/fitting_room.h"
#include "tryon/garment_events.h"
#include "tryon/overlay/layers.h"
#include "tryon/retargeting/cloth_retargeting.h"
#include "tryon/retargeting/cloth_retargeting_system.h"

namespace Vorn::VTO {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Wardrobe : public testing::Test, public FittingRoom {
protected:
    void Open() {
        OpenMainScreen();
        OpenTryOn();
    }

    // Returns before a frame has run, so a test can send another request at once or stop after a
    // few frames. The first argument is the front part of the channel's path, such as topEvents.
    void AskFor(const std::string& channels, const std::string& model) {
        app.Asset<StringObjectEvent>(channels + "/model")->Invoke(model);
    }

    void Wear(const std::string& channels, const std::string& model) {
        AskFor(channels, model);
        Settle();
    }

    // Null when no garment has put a mask on that layer.
    Texture* BodyMask(const char* name) const { return Body()->SharedMaterial()->GetTexture(name); }
    Texture* MaskOf(const std::string& id) const { return app.Component<LayersTextureContainer>(id)->texture; }

    // Takes the records without the brackets around them. Has to be called before Open to have an
    // effect on the garments made.
    void ServeCatalogue(const std::string& records) { sandbox.Answer("/clothes/list", {200, "[" + records + "]"}); }
};

TEST_F(Wardrobe, TheFactoryMakesPlaceholdersFirstAndPassesOverUnusableRecords) {
    ServeCatalogue(R"(
        {"id": "yellow-tee", "model": "tee", "size": "S", "placement": "torso", "layer": 1},
        {"id": "shouting", "model": "shouting", "placement": "Torso"},
        {"id": "ghost", "model": "ghost", "placement": "legs", "type": "empty"},
        {"id": "boots", "model": "boots", "placement": "feet"},
        {"id": "coral-tee", "model": "tee", "size": "M", "placement": "torso", "layer": 7})");
    Open();

    Ids made;
    for (const Transform* garment : app.Find("Garments")->GetTransform().Children()) made.push_back(garment->Name());
    // The four empty garments and the built-in outfit come first, then the records in their own
    // order. The capital in Torso is logged, while the record of type empty is passed over without
    // an error.
    EXPECT_THAT(made, ElementsAre("0", "1", "2", "3", "BuiltInOutfit", "yellow-tee", "boots", "coral-tee"));
    // Ten is the five garments made up front plus all five records, so the two that made nothing
    // are counted too.
    EXPECT_EQ(app.Asset<FactoryFinishedEvent>("garmentEvents/factoryFinished")->Last(), 10);
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("Can't parse Torso placement, garment will not be created"),
                                              HasSubstr("unknown layer 7")));

    // Two sizes share a cell, which puts on the last; a layer that doesn't exist hides nothing.
    EXPECT_EQ(app.Component<ScrollList>("Tops list")->Count(), 2);
    Pick("Tops", 0);
    Pick("Tops", 1);
    EXPECT_THAT(Worn(), ElementsAre("coral-tee"));
    EXPECT_EQ(BodyMask("_Layer1"), nullptr);
}

TEST_F(Wardrobe, WithoutACatalogueTheBuiltInOutfitCanStillBeWorn) {
    sandbox.Fail("/clothes/list");
    Open();
    EXPECT_THAT(Worn(), IsEmpty());
    // The built-in outfit answers to a model name that differs from the name of its object.
    Wear("outfitEvents", "default_0");
    EXPECT_THAT(Worn(), ElementsAre("BuiltInOutfit"));
    EXPECT_EQ(SkinOf("BuiltInOutfit")->Bones().front(), Body()->Bones().front().Get());
    EXPECT_NE(BodyMask("_Layer0"), nullptr);
}

TEST_F(Wardrobe, AFailedGarmentBlocksNoOtherAndIsLoadedAgainAtTheNextRequest) {
    Open();
    sandbox.Fail("sailor-top/model.bin", 500, 1);
    Pick("Tops", 2);
    EXPECT_EQ(app.TakeErrors().size(), 1u);
    EXPECT_THAT(Worn(), ElementsAre("blue-jeans", "coral-tee"));
    EXPECT_TRUE(ui.Sees("TopLoader/Spinner"));
    EXPECT_FALSE(ui.Sees("OutfitLoader/Spinner"));

    Pick("Tops", 0);
    EXPECT_THAT(Worn(), ElementsAre("blue-jeans"));
    // Going to the empty cell and back makes a new request, which succeeds because the failure was
    // set for one time only. Until then the spinner stayed up, as nothing had loaded the garment
    // again.
    Pick("Tops", 2);
    EXPECT_THAT(Worn(), ElementsAre("blue-jeans", "sailor-top"));
    EXPECT_FALSE(ui.Sees("TopLoader/Spinner"));
}

TEST_F(Wardrobe, OfQuickChoicesOnlyTheNewestIsPutOn) {
    Open();
    Ids putOn;
    // Added after the opening, so the garments put on at the start aren't recorded.
    app.Asset<PropertiesChannel>("topEvents/properties")->OnPrimaryEvent.Add(nullptr, [&](const GarmentRecord& record) {
        putOn.push_back(record->id);
    });
    AskFor("topEvents", "sailor-top");
    // Two frames let the first request get under way, so its result has to be dropped later. The
    // second choice is replaced before another frame runs, and its model is never even downloaded.
    app.Step(2);
    AskFor("topEvents", "check-shirt");
    Wear("topEvents", "yellow-tee");

    EXPECT_THAT(putOn, ElementsAre("yellow-tee"));
    EXPECT_THAT(sandbox.Requests("check-shirt/model"), IsEmpty());
}

TEST_F(Wardrobe, AGarmentChosenAgainWhileItsListJumpsBackIsPutOnAgain) {
    Open();
    Pick("Outfits", 2);
    AskFor("topEvents", "coral-tee");
    // Putting on a top sends the outfit list back to its empty cell. Three frames into that, the
    // press on cell 2 has to win, although the suit there was also the list's last choice.
    app.Step(3);
    app.Asset<PressScrollButtonEvent>("garmentEvents/garmentPressed")->Invoke(2);
    Settle();
    EXPECT_EQ(CentredCell("Outfits"), 2);
    EXPECT_THAT(Worn(), ElementsAre("business-suit"));
}

TEST_F(Wardrobe, AModelAskedForBeforeTheOpeningWinsUntilAnotherIsPicked) {
    OpenMainScreen();
    // The try-on isn't open yet, so the request has to be kept until it is, and then go before the
    // usual starting garments.
    AskFor("outfitEvents", "dungarees");
    OpenTryOn();
    EXPECT_THAT(Worn(), ElementsAre("dungarees"));

    Pick("Tops", 2);
    ui.Tap("Avatars");
    WaitForAvatar();
    // A second opening must not bring back the old request for the dungarees.
    OpenTryOn();
    EXPECT_THAT(Worn(), ElementsAre("sailor-top"));
}

TEST_F(Wardrobe, MasksReachTheBodyAndLowerGarmentsAndGoWithTheirGarment) {
    Open();
    // Without this, a garment that had no mask would let the comparisons below pass as null
    // against null.
    ASSERT_NE(MaskOf("coral-tee"), nullptr);
    EXPECT_EQ(BodyMask("_Layer0"), MaskOf("blue-jeans"));
    EXPECT_EQ(BodyMask("_Layer1"), MaskOf("coral-tee"));
    EXPECT_EQ(SkinOf("blue-jeans")->SharedMaterial()->GetTexture("_Layer1"), MaskOf("coral-tee"));
    EXPECT_EQ(SkinOf("coral-tee")->SharedMaterial()->GetFloat("_Layer"), 1);

    // The empty garment of the head is on the layer of the bottoms.
    Wear("glassesEvents", "3");
    // Swapping the empty garment out must not clear the mask that the jeans hold on the same
    // layer.
    Wear("glassesEvents", "sunglasses");
    EXPECT_EQ(BodyMask("_Layer0"), MaskOf("blue-jeans"));
    Wear("glassesEvents", "3");

    Wear("topEvents", "1");
    EXPECT_EQ(BodyMask("_Layer1"), nullptr);
    // The layer itself is emptied, and the mask of the garment that leaves moves to a slot of its
    // own.
    EXPECT_EQ(BodyMask("_Layer1Out"), MaskOf("coral-tee"));

    // Taken off at any moment after it was put on, a garment leaves neither itself nor its mask behind.
    for (int frames = 0; frames < 4; ++frames) {
        // With 0 frames the request is replaced before a frame has handled it; 1 to 3 frames
        // interrupt it at later moments.
        AskFor("topEvents", "coral-tee");
        app.Step(frames);
        Wear("topEvents", "1");
        EXPECT_THAT(Worn(), ElementsAre("blue-jeans")) << frames;
        EXPECT_EQ(BodyMask("_Layer1"), nullptr) << frames;
    }
}

TEST_F(Wardrobe, BrokenTieFilesAreLoggedAndLeaveTheGarmentAsAuthored) {
    sandbox.Fail("sailor-top/offsets.dat");
    // Seventeen bytes, one more than a whole row.
    sandbox.Answer("check-shirt/idx.dat", {200, "not sixteen bytes"});
    Open();
    for (const auto& [model, error] : {std::pair{"sailor-top", "Can't get data for retargeting from server"},
                                       {"check-shirt", "no whole number of 16-byte rows"}}) {
        Wear("topEvents", model);
        EXPECT_THAT(app.TakeErrors(), Contains(HasSubstr(error)));
        // A mesh still at its first revision was not edited at all, which says more than equal
        // positions would.
        EXPECT_EQ(SkinOf(model)->SharedMesh()->Revision(), 1u) << model;
    }
}

TEST_F(Wardrobe, GlassesThatCantBeFittedOrBoundAreTakenOffAndFetchedAgainAtTheNextTry) {
    Open();
    constexpr const char* kOnTheHead = "sunglasses in cell 1, drawn on the head";
    constexpr const char* kTakenOff = "3 in cell 0, not drawn";
    // Sums up in one string what was chosen, where the list stands and how the model is drawn. To
    // be on the head takes an active skinned renderer with exactly the body's bones; an active
    // plain renderer means that the glasses were left unbound. The model must have been loaded
    // before, since its renderers are looked up.
    const auto state = [&] {
        const GarmentRecord& record = app.Asset<PropertiesChannel>("glassesEvents/properties")->LastPrimary();
        const Ref<SceneObject> glasses = app.Find("sunglasses");
        const Ref<SkinnedMeshRenderer> skin = glasses->GetComponentInChildren<SkinnedMeshRenderer>();
        const Ref<MeshRenderer> alone = glasses->GetComponentInChildren<MeshRenderer>();
        const bool onHead = skin && skin->IsActiveAndEnabled() && skin->Bones() == Body()->Bones();
        const char* drawn = alone->IsActiveAndEnabled() ? "drawn alone" : onHead ? "drawn on the head" : "not drawn";
        return fmt::format("{} in cell {}, {}", record ? record->id : "nothing", CentredCell("Glasses"), drawn);
    };
    const auto shape = [&] {
        return app.Find("sunglasses")->GetComponentInChildren<MeshFilter>()->SharedMesh()->Data().positions;
    };
    // Each try that starts afresh asks for the annotations once, so this counts such tries.
    const auto fetches = [&] { return sandbox.Requests("sunglasses/annotation.json").size(); };
    const auto putOnAgain = [&] {
        Wear("glassesEvents", "3");
        Wear("glassesEvents", "sunglasses");
    };

    sandbox.Fail("sunglasses/annotation.json", 500, 1);
    Wear("glassesEvents", "sunglasses");
    EXPECT_EQ(state(), kTakenOff);
    EXPECT_THAT(Worn(), ElementsAre("blue-jeans", "coral-tee"));
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("Can't get the annotations of the glasses sunglasses")));
    // No fit has succeeded yet, so this is the shape that the model came with.
    const std::vector<Vec3> authored = shape();

    // This time the annotations arrive and the second file is broken JSON. The annotations aren't
    // kept either: the try after this one fetches them a third time.
    sandbox.Answer("sunglasses/support_displacements.json", {200, "{"}, 1);
    putOnAgain();
    EXPECT_EQ(state(), kTakenOff);
    EXPECT_EQ(fetches(), 2u);
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("support_displacements.json")));

    putOnAgain();
    EXPECT_EQ(state(), kOnTheHead);
    EXPECT_EQ(fetches(), 3u);
    EXPECT_FALSE(shape() == authored);

    // A body that the fit can't use takes the glasses off, and the next try starts again from their authored shape.
    FittingBody& body = AppState<FittingBody>();
    // A copy, because the body's data is about to be overwritten with 8 rows where the template
    // has 10475.
    const auto sound = body.AvatarParam;
    const std::vector<Vec3> fitted = shape();
    body.AvatarParam = Bytes(8 * sizeof(Vec3));
    app.Component<ClothRetargetingSystem>()->onBodyChanged();
    Settle();
    EXPECT_EQ(state(), kTakenOff);
    EXPECT_TRUE(shape() == authored);
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("has 8 rows")));
    body.AvatarParam = sound;
    putOnAgain();
    EXPECT_EQ(state(), kOnTheHead);
    EXPECT_EQ(fetches(), 4u);
    // Exactly equal, since this fit began at the authored shape and not at an earlier result.
    EXPECT_TRUE(shape() == fitted);

    const auto& bones = Body()->Bones();
    const auto head = std::ranges::find_if(bones, [](const auto& bone) { return bone->Name() == "mixamorig:Head"; });
    // The bone found is renamed next. The body's data is sound again by then, so it is the binding
    // to the head that fails.
    ASSERT_NE(head, bones.end());
    (*head)->SetName("Head");
    app.Component<ClothRetargetingSystem>()->onBodyChanged();
    Settle();
    EXPECT_EQ(state(), kTakenOff);
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("has no bone mixamorig:Head")));
}

TEST_F(Wardrobe, AnAvatarsParametricFileGivesTheSameFitAsItsMesh) {
    Open();
    // Copied, because the loop below overwrites the live positions.
    const std::vector<Vec3> byMesh = SkinOf("coral-tee")->SharedMesh()->Data().positions;
    const Ref<AvatarConfiguration> avatar =
        app.Asset<AvatarConfigurationSelectEvent>("avatarEvents/configurationSelect")->LastPrimary();
    const auto avatars = Account().avatars;
    const std::string sample = std::ranges::find(avatars, avatar->id, &Sandbox::Avatar::id)->sample;
    sandbox.ServeFile("/model_vto_parametric.dat",
                      ReadText(InstallFolder() + "/served/people/" + sample + "/model_vto_parametric.dat"));
    app.Asset<AvatarsServer>("avatarsServer")
        ->UserAvatar()
        .FindAvatar(avatar->UserId, avatar->id)
        ->UrlsOf(ModelFormat::Vto) =
        std::make_shared<AvatarData>("model.glb", "", sandbox.Url("/model_vto_parametric.dat"));

    for (int time = 0; time < 2; ++time) {
        // Spoils a vertex, so that only a new fit can make the positions equal again. The second
        // round has to manage with what the first one downloaded, as a single request is expected
        // at the end.
        SkinOf("coral-tee")->SharedMesh()->Edit().positions.front() = Vec3(0);
        app.Await(app.Component<ClothRetargetingSystem>()->GetAvatarParam(avatar));
        EXPECT_TRUE(AppState<FittingBody>().AvatarParam);
        EXPECT_TRUE(SkinOf("coral-tee")->SharedMesh()->Data().positions == byMesh);
    }
    EXPECT_EQ(sandbox.Requests("/model_vto_parametric.dat").size(), 1u);
}

TEST_F(Wardrobe, RecycledCellsShowTheirOwnPreviews) {
    constexpr int kGarments = 500;
    std::string records;
    for (int index = 0; index < kGarments; ++index) {
        records +=
            fmt::format(R"({0}{{"id": "g{1}", "model": "g{1}", "placement": "torso"}})", index ? "," : "", index);
    }
    ServeCatalogue(records);
    // A preview is as many pixels wide as the number of its cell.
    for (int cell : {1, 2, 3, 297, 298, 299, 300, 301, 302, 303}) {
        // Cell 0 is the empty garment, so cell n shows garment n - 1: cell 300 gets the preview of
        // g299, 300 pixels wide. The cells served reach one past those checked below.
        sandbox.ServeFile(fmt::format("/clothes/g{}/preview.png", cell - 1),
                          std::string(AsText(EncodePng(Bitmap(cell, 1)))));
    }
    Open();
    const Ref<ScrollList> list = app.Component<ScrollList>("Tops list");
    const auto widthShownBy = [&](int cell) {
        const Texture* preview = list->CellAt(cell)->GetComponent<Image>()->GetMaterial()->GetTexture("_Preview");
        return preview ? preview->Width() : 0;
    };

    list->JumpTo(300);
    // Right after the jump the cells must be blank and not show the preview of the garment they
    // held before.
    for (int cell = 298; cell <= 302; ++cell) EXPECT_EQ(widthShownBy(cell), 0);
    Settle();
    for (int cell = 298; cell <= 302; ++cell) EXPECT_EQ(widthShownBy(cell), cell);
    list->JumpTo(0);
    // There is no Settle before this: these previews were loaded at the opening and must show at
    // once. Cell 0 has none, which also reads as 0.
    for (int cell = 0; cell <= 2; ++cell) EXPECT_EQ(widthShownBy(cell), cell);
    // Of the 500 garments, only those near the two places visited may be asked for.
    EXPECT_LT(sandbox.Requests("/clothes/g").size(), 15u);
    // Garments without a served preview log a failed download; no other error may be among them.
    EXPECT_THAT(app.TakeErrors(), Each(HasSubstr("Failed to download image [")));
}

}  // namespace
}  // namespace Vorn::VTO
