/*
 * Exercises event channels that a bus ties together by name, so that a value raised on one is
 * heard and remembered by its namesakes in other registries. The fixture loads a bus with two
 * registries bound from the start and a third, late, that stays apart until UpdateEvents is
 * called. Handlers on the text channels write into one shared list, which tests drain between
 * raises. The closing tests leave the bus aside and cover the main camera channel and the recorder
 * hub.
 */
#include "framework/events/channels.h"

#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "framework/events/main_camera_component_event.h"
#include "framework/events/rec_events_base.h"
#include "framework/events/scriptable_events_registry.h"
#include "support/test_app.h"

namespace Mirrorling {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Channels pair up by name without regard to case, as text and TEXT do. The menu entries differ in
// class but still match, while number and place have entries of the same name that do not count as
// twins.
constexpr const char* kChannels = R"(
    ScriptableEventsRegistryBuss bus {
        registries: [@one, @two]
        StringObjectEvent text
        StringTwoStateEvent menu
        FloatObjectEvent number
        TransformComponentEvent place
    }
    ScriptableEventsRegistry one {
        StringObjectEvent text
        SceneLoadingTwoStateEvent menu
        IntObjectEvent number
        TransformObjectEvent place
    }
    ScriptableEventsRegistry two { StringObjectEvent TEXT }
    ScriptableEventsRegistry late {
        StringObjectEvent text
        StringTwoStateEvent menu
    }
    Events.CameraComponentEvent cameraCopy
    MainCameraComponentEvent mainCameraChannel { events: [@cameraCopy] }
)";

class Channels : public testing::Test {
protected:
    Channels() {
        for (const char* address : {"bus/text", "one/text", "two/TEXT", "late/text"}) {
            // Each entry starts with the first three letters of its address, so late/text is heard
            // as "lat:". The address is captured as a pointer, which stays valid because it points
            // at a string literal.
            Text(address)->OnEvent.Add(
                nullptr, [=, this](const std::string& text) { heard.push_back(std::string(address, 3) + ':' + text); });
        }
    }

    Ref<StringObjectEvent> Text(const char* address) { return app.Asset<StringObjectEvent>(address); }
    // Hands over the list and leaves it empty, so the next check sees only what was raised after
    // this call.
    std::vector<std::string> TakeHeard() { return std::exchange(heard, {}); }

    TestApp app{{.content = {{"channels.assets", kChannels}}}};
    std::vector<std::string> heard;
};

TEST_F(Channels, ARaiseOnAnyCopyReachesEveryCopyOnceEachTime) {
    // two/TEXT is raised twice in a row with the same text, so a bridge that dropped repeated
    // values to stop echoes would fail here.
    for (const char* address : {"bus/text", "one/text", "two/TEXT", "two/TEXT"}) {
        Text(address)->Invoke("x");
        EXPECT_THAT(TakeHeard(), UnorderedElementsAre("bus:x", "one:x", "two:x")) << address;
    }
}

TEST_F(Channels, EmptyTextIsBridgedButAbsentTextIsNot) {
    EXPECT_EQ(Text("two/TEXT")->Last(), std::nullopt);
    // Calling the handler list directly counts as a raise too: the value is remembered and crosses
    // the bridge, even though it is empty.
    Text("one/text")->OnEvent("");
    EXPECT_EQ(Text("two/TEXT")->Last(), "");

    TakeHeard();
    // An absent text reaches the channel's own handlers as an empty string and clears its last
    // value, but does not cross: the twin still holds the "" from before.
    Text("one/text")->OnEvent.RaiseAbsent();
    EXPECT_THAT(TakeHeard(), ElementsAre("one:"));
    EXPECT_EQ(Text("one/text")->Last(), std::nullopt);
    EXPECT_EQ(Text("two/TEXT")->Last(), "");
}

TEST_F(Channels, ARaiseFromInsideAHandlerEchoesNeitherValue) {
    // The nested raise starts while "link" is still being passed round. Both values must reach
    // three channels once each, which makes six entries; their order is left open. The last value
    // is already set when a handler runs.
    Text("one/text")->OnEvent.Add(nullptr, [this](const std::string& text) {
        EXPECT_EQ(Text("one/text")->Last(), text);
        if (text == "link") Text("one/text")->Invoke("reset");
    });
    Text("two/TEXT")->Invoke("link");
    EXPECT_THAT(heard, UnorderedElementsAre("bus:link", "one:link", "two:link", "bus:reset", "one:reset", "two:reset"));
}

TEST_F(Channels, ASnapshotReachesTheHandlersOfItsMomentAndIsRememberedAsARaiseOfTheList) {
    // The snapshot fixes who will be called, so the handler added next hears nothing. Calling it
    // still updates the last value and crosses the bridge like an ordinary raise.
    const auto snapshot = Text("one/text")->OnEvent.TakeSnapshot();
    Text("one/text")->OnEvent.Add(nullptr, [this](const std::string& text) { heard.push_back("late:" + text); });
    snapshot("x");
    EXPECT_EQ(Text("one/text")->Last(), "x");
    EXPECT_EQ(Text("two/TEXT")->Last(), "x");
    EXPECT_THAT(TakeHeard(), UnorderedElementsAre("bus:x", "one:x", "two:x"));
}

TEST_F(Channels, AFailingHandlerSilencesNoOtherAndLeavesTheBridgeWorking) {
    bool fails = true;
    Text("two/TEXT")->OnEvent.Add(nullptr, [&] {
        // Throws on the first call only, so the second raise shows whether the failure left the
        // bridge stuck. The exception does not leave Invoke; it is collected among the app's
        // errors.
        if (std::exchange(fails, false)) throw std::runtime_error("handler");
    });
    EXPECT_NO_THROW(Text("one/text")->Invoke("x"));
    EXPECT_THAT(TakeHeard(), UnorderedElementsAre("bus:x", "one:x", "two:x"));
    EXPECT_THAT(app.TakeErrors(), ElementsAre(testing::HasSubstr("handler")));
    Text("bus/text")->Invoke("x");
    EXPECT_THAT(TakeHeard(), UnorderedElementsAre("bus:x", "one:x", "two:x"));
}

TEST_F(Channels, TwinsShareFamilyAndPayloadButNotNecessarilyTheirClass) {
    const auto channel = [&](const char* address) { return app.Asset<ISubscribableEvent>(address); };
    EXPECT_TRUE(channel("bus/menu")->Equals(channel("one/menu")));
    EXPECT_FALSE(channel("bus/number")->Equals(channel("one/number")));
    EXPECT_FALSE(channel("bus/place")->Equals(channel("one/place")));
    EXPECT_FALSE(channel("bus/text")->Equals(nullptr));
    // Both channels carry strings, but one has two states and the other has one, so subscribing
    // across the two families throws.
    EXPECT_THROW(channel("bus/menu")->SubscribeTo(*channel("one/text")), std::bad_cast);
}

TEST_F(Channels, ALateRegistrySilentlyTakesTheLastValuesAndIsBoundOnce) {
    const auto menu = app.Asset<StringTwoStateEvent>("one/menu");
    const auto lateMenu = app.Asset<StringTwoStateEvent>("late/menu");
    menu->InvokePrimary("shown");
    menu->InvokeSecondary("hidden");
    Text("one/text")->Invoke("early");
    TakeHeard();

    // The second pass must change nothing: a registry bound twice would hear the later "x" twice.
    for (int i = 0; i < 2; ++i) {
        ScriptableEventsRegistryBuss::Instance()->UpdateEvents(app.Asset<ScriptableEventsRegistry>("late"));
    }
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_EQ(Text("late/text")->Last(), "early");
    EXPECT_EQ(lateMenu->LastPrimary(), "shown");
    EXPECT_EQ(lateMenu->LastSecondary(), "hidden");
    // The last values are copied without telling which side was raised last, so the state stays
    // unknown although both texts are there.
    EXPECT_EQ(lateMenu->IsSecondary(), std::nullopt);

    Text("late/text")->Invoke("x");
    EXPECT_THAT(heard, UnorderedElementsAre("bus:x", "one:x", "two:x", "lat:x"));
    lateMenu->InvokePrimary("again");
    EXPECT_EQ(menu->LastPrimary(), "again");
    EXPECT_EQ(menu->LastSecondary(), "hidden");
    // The bridged raise updates the primary text, yet the receiving channel keeps its own side:
    // its last direct raise was InvokeSecondary.
    EXPECT_EQ(menu->IsSecondary(), true);
}

TEST_F(Channels, TheMainCameraIsRaisedTwoFramesLaterAndFannedOut) {
    const auto object = SceneObject::Create("Camera");
    const Ref<Camera> camera = object->AddComponent<Camera>([](Camera& made) { made.isMain = true; });
    const auto copy = app.Asset<CameraComponentEvent>("cameraCopy");

    app.Asset<MainCameraComponentEvent>("mainCameraChannel")->Invoke();
    app.Step();
    // One frame is not enough: the copy is still empty after the first step and holds the camera
    // after the second.
    EXPECT_FALSE(copy->Last());
    app.Step();
    EXPECT_EQ(copy->Last(), camera);

    // An object without a camera empties the last value instead of leaving the earlier camera in
    // place.
    copy->GetComponent(SceneObject::Create("No camera"));
    EXPECT_FALSE(copy->Last());
}

TEST(RecordingHub, GivesTheRecordersAnswerWhateverItsObserversReturn) {
    struct Recorder : Owner {
        std::string Shoot() { return "shot.png"; }
        std::string Count() { return std::to_string(++count); }
        int count = 0;
    };
    TestApp app;
    Recorder recorder;
    const auto hub = Create<Vorn::Recorder::RecEventsBase>();
    // With nobody to answer, a screenshot gives no value, whereas stopping a recording throws.
    EXPECT_EQ(hub->Screenshot(), std::nullopt);
    EXPECT_THROW(app.Await(hub->StopRecord()), std::logic_error);

    hub->OnScreenshot.Answer(&recorder, &Recorder::Shoot);
    // Count would return "1", but an observer's result is dropped; the counter proves that it ran
    // all the same.
    hub->OnScreenshot.Observe(&recorder, &Recorder::Count);
    EXPECT_EQ(hub->Screenshot(), "shot.png");
    EXPECT_EQ(recorder.count, 1);
}

}  // namespace
}  // namespace Mirrorling
