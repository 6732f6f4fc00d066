/*
 * Loads scenes from short texts and checks which objects, references, calls and errors come out.
 * The Witness component writes each of its life steps and wired calls to the Journal, and tests
 * compare those lines in order. Journal::Take empties the list, so a test calls it once after
 * loading to drop the opening steps and then sees only what it causes itself. Shelf stands for
 * shared assets that refer to each other. The last test checks the arithmetic of transforms
 * without a scene text.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "core/json.h"
#include "engine/scene/engine_event.h"
#include "engine/scene/object_template.h"
#include "support/test_app.h"

namespace Mirrorling {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The gap before 3 shows whether values are matched by name rather than by position. Scene text
// spells the second one very-loud.
enum class Mood { Calm, VeryLoud = 3 };

struct Journal {
    std::vector<std::string> lines;
    // Returns the lines and leaves an empty list behind, so two checks in a row never see the same
    // line.
    static std::vector<std::string> Take() { return std::exchange(AppState<Journal>().lines, {}); }
};

// An asset written inside another one lands in `nested`, while `other` holds a reference that may
// point back at its owner.
class Shelf final : public DataAsset {
public:
    static void Describe(Type<Shelf>& type) {
        type.Field("nested", &Shelf::nested).Field("other", &Shelf::other).Field("size", &Shelf::size);
    }

    std::vector<Ref<Shelf>> nested;
    Ref<Shelf> other;
    int size = 0;
};
// Scene and asset texts can name the type once it is registered.
MIRRORLING_REGISTER(Shelf);

// Its fields cover the kinds of value a scene text can set: references to components, assets and
// templates, an enum, a colour and an event with wired calls.
class Witness final : public SceneComponent {
public:
    static void Describe(Type<Witness>& type) {
        type.Field("peer", &Witness::peer).Field("shelf", &Witness::shelf).Field("stored", &Witness::stored);
        type.Field("mood", &Witness::mood).Field("tint", &Witness::tint).Field("said", &Witness::said);
        type.Method("Note", &Witness::Note).Method("Fail", &Witness::Fail);
    }

    // Uses the name the object has at the time of the call, so a rename shows in later lines.
    void Note(const std::string& what) { AppState<Journal>().lines.push_back(Name() + " " + what); }
    // Throws on purpose, to test what a failing wired call does to the others.
    void Fail(const std::string& what) { throw std::runtime_error(Name() + " failed to " + what); }

    Ref<Witness> peer;
    Ref<Shelf> shelf;
    Ref<ObjectTemplate> stored;
    Mood mood = Mood::Calm;
    Color tint;
    EngineEvent<std::string> said;

private:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};
MIRRORLING_REGISTER(Witness);

// The two shelves refer to each other, so a reference has to work before its target has been read.
// In Pair, `Twin` and `self` mean the parts of each instance. Twin.Note takes the event's own
// value, while self.Note has a fixed one.
constexpr const char* kAssets = R"(
    let loud = { mood: very-loud }
    Shelf top { other: @top/inner
        Shelf inner { other: @top, size: 2 }
    }
    template Pair(word = "hello", extra = []) {
        Witness { peer: Twin, said: [Twin.Note, self.Note($word), $extra] }
        object Twin { Witness { $loud, peer: parent, shelf: @top/inner } }
    }
)";

// B starts inactive, so it takes no step at all until it is switched on. Create and enable then
// run at once, but start waits for the next step of the app.
TEST(Scene, ComponentsTakeTheirStepsInOrderAndOnlyOnceActive) {
    TestApp app({.content = {{"a.scene", "object A { Witness; object B { active: false; Witness } }"}}});
    app.AddScene("a");
    EXPECT_THAT(Journal::Take(), ElementsAre("A create", "A enable", "A start"));

    const Ref<SceneObject> child = app.Find("B");
    child->SetActive(true);
    EXPECT_THAT(Journal::Take(), ElementsAre("B create", "B enable"));

    // Destroy only marks the object. The child is still there until the step, in which B gets its
    // start first and then both objects go, parent before child.
    Destroy(app.Find("A"));
    EXPECT_TRUE(child);
    app.Step();
    EXPECT_THAT(Journal::Take(), ElementsAre("B start", "A disable", "A destroy", "B disable", "B destroy"));
    // A Ref to a destroyed object turns false, and using it throws instead of reaching freed
    // memory.
    EXPECT_FALSE(child);
    EXPECT_THROW(child->Name(), std::logic_error);
}

// Two overrides only the tint of its Twin, so mood, peer and shelf must still come from the
// template.
TEST(Scene, TemplatesTakeArgumentsAndOverridesAndFindTheirOwnObjects) {
    TestApp app({.content = {{"t.assets", kAssets}, {"a.scene", R"(
        object One : Pair
        object Two : Pair("bye", extra: One.Note("extra")) { object Twin { Witness { tint: #FF000080 } } }
    )"}}});
    app.AddScene("a");
    Journal::Take();

    const auto two = app.Component<Witness>("Two");
    EXPECT_EQ(two->peer->peer, two);
    EXPECT_EQ(two->peer->mood, Mood::VeryLoud);
    // The alpha 0x80 is 128 of 255.
    EXPECT_EQ(two->peer->tint, (Color{1, 0, 0, 128 / 255.0f}));
    // From the inner shelf, `other` leads to the top one, whose first nested shelf is the inner
    // one again.
    EXPECT_EQ(two->peer->shelf->other->nested.at(0), two->peer->shelf);
    two->said("given");
    // One has a Twin as well, yet the call must reach the Twin of Two. The single call passed as
    // `extra` is added to the end of the list.
    EXPECT_THAT(Journal::Take(), ElementsAre("Twin given", "Two bye", "One extra"));
}

// No step of the app follows Instantiate, so the journal holds create and enable but no start. The
// parent finishes both before its child begins.
TEST(Scene, AnInstanceRefersToItsOwnPartsAndSharesAssets) {
    TestApp app({.content = {{"t.assets", kAssets}, {"a.scene", "object Maker { Witness { stored: @Pair } }"}}});
    app.AddScene("a");
    Journal::Take();

    const auto copy = Instantiate(*app.Component<Witness>()->stored)->GetComponent<Witness>();
    EXPECT_THAT(Journal::Take(), ElementsAre("Pair create", "Pair enable", "Twin create", "Twin enable"));
    EXPECT_EQ(copy->peer->GetTransform().Parent(), &copy->GetTransform());
    // References inside the template are pointed at the new copy, but assets stay shared: this is
    // the same shelf that a lookup by name gives.
    EXPECT_EQ(copy->peer->shelf, app.Asset<Shelf>("top/inner"));

    // Wired calls hold the object itself and not its name, so they survive a rename. Without
    // arguments the template uses its default word, hello.
    copy->peer->SetName("Renamed");
    copy->said("x");
    EXPECT_THAT(Journal::Take(), ElementsAre("Renamed x", "Pair hello"));
}

// Two of the four wired calls throw. Each failure becomes one logged error, the calls between and
// after them still run, and the caller of the event sees no exception.
TEST(Scene, AWiredCallThatThrowsIsLoggedAndTheOtherCallsAndListenersStillRun) {
    TestApp app({.content = {{"a.scene", R"(
        object A { Witness { said: [self.Fail("start"), B.Note, self.Fail("end"), self.Note("last")] } }
        object B { Witness }
    )"}}});
    app.AddScene("a");
    Journal::Take();
    const auto witness = app.Component<Witness>("A");
    std::string heard;
    witness->said.Add(nullptr, [&](const std::string& what) { heard = what; });

    EXPECT_NO_THROW(witness->said("told"));
    EXPECT_THAT(Journal::Take(), ElementsAre("B told", "A last"));
    EXPECT_EQ(heard, "told");
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("A failed to start"), HasSubstr("A failed to end")));
}

TEST(Scene, AMalformedSceneNamesThePlaceAndChangesNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"object A {\n  Witness {", "bad.scene:2:12: expected '}'"},
        {"object A { Nope }", "bad.scene:1:12: there is no type 'Nope'"},
        {"object A { Witness { size: 1 } }", "bad.scene:1:28: Witness has no field 'size'"},
        {"object A { Witness { mood: sad } }", "expected one of Calm, VeryLoud"},
        {"object A { Witness { peer: B } }", "there is no object 'B'"},
        {"object A { Witness { peer: B }; object B }", "'B' has no Witness"},
        {"object A { Witness { peer: B }; object B { Witness }; object B { Witness } }", "two objects answer"},
        {"object A { Witness { shelf: @top/none } }", "there is no asset 'top/none'"},
        {"object A { Witness { said: self.Shout() } }", "has no method Shout"},
        {"object A { Witness { said: self.Note(1) } }", "expected a text"},
        {"object A { Shelf }", "cannot be added"},
        {"object A { layer: 99 }", "bad.scene:1:1: a layer"},
        {"template T { object A : T }\nobject B : T", "refers to itself"},
    };
    for (const auto& [text, message] : cases) {
        TestApp app({.content = {{"t.assets", kAssets}, {"good.scene", "object Good"}, {"bad.scene", text}}});
        app.AddScene("good");
        // A single load would close the good scene, so a failing one must find its mistake before
        // it closes or creates anything. Good is still there and no Witness has noted a step.
        const auto load = SceneManager::Current().Load("bad", LoadMode::Single);
        // The load finishes during later steps and stores its error instead of throwing it, so the
        // text may be read only once `done` is set.
        ASSERT_TRUE(app.StepUntil([&] { return load->done; }));
        EXPECT_THAT(load->error, HasSubstr(message)) << text;
        EXPECT_TRUE(app.Find("Good"));
        EXPECT_THAT(Journal::Take(), testing::IsEmpty());
    }
}

TEST(Scene, ASingleLoadClosesTheOthersButForKeptObjects) {
    TestApp app({.content = {{"a.scene", "object A\nobject Kept"}, {"b.scene", "object B"}}});
    app.AddScene("a");
    SceneManager::Current().KeepAcrossScenes(*app.Find("Kept"));
    SceneManager::Current().LoadNow("b", LoadMode::Single);
    EXPECT_FALSE(app.Find("A"));
    EXPECT_TRUE(app.Find("Kept"));
    // After the load, new objects belong to the scene that was just opened, even though a kept
    // object from the old one lives on.
    EXPECT_EQ(SceneObject::Create("New")->GetScene()->Name(), "b");
}

TEST(Transform, KeepsItsWorldPoseUnderANewParentAndRefusesACycle) {
    TestApp app;
    Transform& parent = SceneObject::Create("Parent")->GetTransform();
    Transform& child = SceneObject::Create("Child")->GetTransform();
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale(Vec3(2));
    child.SetPosition({4, 0, 0});
    child.SetParent(&parent, true);
    // The parent's turn by 90 degrees takes +z to +x and its scale doubles lengths, so local (0,
    // 0, 2) is world (4, 0, 0). The local scale has to halve to keep the world scale at 1.
    EXPECT_LT(glm::distance(child.LocalPosition(), Vec3(0, 0, 2)), 1e-5f);
    EXPECT_LT(glm::distance(child.LossyScale(), Vec3(1)), 1e-5f);

    parent.SetLocalPosition({0, 1, 0});
    EXPECT_LT(glm::distance(child.Position(), Vec3(4, 1, 0)), 1e-5f);
    child.SetEulerAngles({20, 250, 40});
    // Angles come back as they were set, with 250 and not -110, although the parent is turned too.
    EXPECT_LT(glm::distance(child.EulerAngles(), Vec3(20, 250, 40)), 1e-3f);
    // The child already hangs below the parent, so this would close a loop that walks up the
    // hierarchy could never leave.
    EXPECT_THROW(parent.SetParent(&child), std::invalid_argument);
}

}  // namespace
}  // namespace Mirrorling
