/*
 * Plays one evening through scenes, channels, configuration and downloads together. A local server
 * supplies the packed party content, the door's switches and the replies, and a director loads the
 * hall and then the party, whose guest binds its own registry to the bus. Ringing the bell starts
 * two kinds of work in the guest, and the last part destroys it while both are under way. What it
 * notes afterwards shows which kind lives on.
 */
#include <gmock/gmock.h>

#include "core/worker.h"
#include "engine/remote/content_reference.h"
#include "framework/editions/vendor_content_settings_registry.h"
#include "framework/events/channels.h"
#include "framework/events/scriptable_events_registry.h"
#include "framework/sceneflow/screenplay_director.h"
#include "framework/web/requests.h"
#include "support/packed_content.h"
#include "support/test_app.h"
#include "support/test_server.h"

namespace Mirrorling {
namespace {

/// Binds a downloadable registry, and on every bell starts work that outlasts a few frames.
class Guest final : public SceneComponent {
public:
    static void Describe(Type<Guest>& type) {
        type.Field("registry", &Guest::registry).Field("bell", &Guest::bell).Field("notes", &Guest::notes);
    }

private:
    void OnStart() override { Join(); }

    Routine<> Join() {
        // Binding comes first: it copies the bus's last value into the downloaded bell, which is
        // why Last() can give a ring from before the guest existed.
        ScriptableEventsRegistryBuss::Instance()->UpdateEvents(co_await registry.Load<ScriptableEventsRegistry>());
        bell->OnEvent.Add(this, &Guest::Fetch);
        bell->OnEvent.Add(this, &Guest::Linger);
        notes->Invoke("joined after " + bell->Last().value_or("nothing"));
    }

    // As a Routine this ends with its object, so a guest destroyed during the request never notes
    // "fetched". The url is a copy because the work outlasts the raise that passed it.
    Routine<> Fetch(std::string url) {
        co_await Requests::Get(url, {}, [this](float, float download) { _progress = download; });
        notes->Invoke("fetched");
    }

    // As a Task this runs on after the object is destroyed, so it has to ask IsDestroyed() when it
    // wakes.
    Task<> Linger() {
        co_await Delay(1);
        notes->Invoke(IsDestroyed() ? "gone" : "still here");
    }

    ContentReference registry;
    Ref<StringObjectEvent> bell, notes;
    float _progress = 0;
};
MIRRORLING_REGISTER(Guest);

TEST(Foundation, ScenesChannelsAndConfigurationMeetOverHttpAndObjectsMayDieMidTask) {
    const PackedContent content({
        {"party/party.assets", "ScriptableEventsRegistry partyEvents { StringObjectEvent bell }"},
        {"party/party.scene",
         R"(object Guest { Guest { registry: "partyEvents", bell: @partyEvents/bell, notes: @notes } })"},
    });
    TestServer server(content.Folder());
    // Switches the door off for vorn. The path follows from the asset's name, house, which the web
    // reader turns into house.json.
    server.Serve("/house.json", {R"({"UI": [{"id": "door", "vendors": [{"vendorId": "vorn", "isActive": false}]}]})"});
    TestApp app({.content = {{"house.assets", "let houseServer = \"" + server.Url() + "\"" + R"(
        StringObjectEvent notes
        ScriptableEventsRegistry houseEvents { StringObjectEvent bell }
        ScriptableEventsRegistryBuss houseBus { registries: [@houseEvents], StringObjectEvent bell }
        VendorContentSettingsRegistry house
        Screenplay evening { SceneGroupWithPreAndPostActions hall; SceneGroupWithPreAndPostActions party }
        ScreenplayDirector host { screenplays: [@evening] }
    )"},
                             {"hall.scene", R"(object Door {
        VendorCustomizationConfigurator {
            initOnStart: true, configuration: @house, reader: WebConfigurationReader { urlToHost: $houseServer }
        }
        VendorContent { id: "door", contentVendorSettings: @house, vendorChangedEvent: @editionEvents/vendorChanged }
    })"}}});
    Provide(std::make_unique<RemoteContentSystem>(server.Url(PackedContent::kCatalog)));
    std::vector<std::string> notes;
    app.Asset<StringObjectEvent>("notes")->OnEvent.Add(nullptr,
                                                       [&](const std::string& note) { notes.push_back(note); });
    // The result is not needed, but the bus must be loaded before the first ring so that it can
    // carry the value to registries bound later.
    app.Asset<ScriptableEventsRegistryBuss>("houseBus");
    const auto bell = app.Asset<StringObjectEvent>("houseEvents/bell");
    const auto host = app.Asset<ScreenplayDirector>("host");

    bell->Invoke("an early ring");
    host->Execute("evening");
    // The guest's note and the hiding of the door come from separate downloads in no fixed order,
    // so both are awaited.
    ASSERT_TRUE(app.StepUntil([&] { return !notes.empty() && !app.Find("Door")->IsActiveSelf(); }));
    EXPECT_THAT(std::exchange(notes, {}), testing::ElementsAre("joined after an early ring"));

    bell->Invoke(server.Url("/first"));
    ASSERT_TRUE(app.StepUntil([&] { return notes.size() == 2; }));
    EXPECT_THAT(std::exchange(notes, {}), testing::UnorderedElementsAre("fetched", "still here"));

    server.Hold();  // else a reply on loopback may come before the guest dies
    bell->Invoke(server.Url("/second"));
    // The guest dies with the request held and the delay running. Its handlers were added with the
    // guest as owner, so the ring below reaches nobody and /unheard is never requested.
    app.Find("Guest")->DestroyNow();
    host->CancelAll();
    bell->Invoke(server.Url("/unheard"));
    server.Release();
    // Waiting for outside work as well lets the released reply finish first; otherwise a wrong
    // "fetched" could come after the check.
    ASSERT_TRUE(app.StepUntil([&] { return !notes.empty() && !OutsideWork::Any(); }));
    EXPECT_THAT(notes, testing::ElementsAre("gone"));
    EXPECT_TRUE(server.Requests("/unheard").empty());
    // CancelAll has also unloaded the scenes that the evening brought in.
    EXPECT_TRUE(SceneManager::Current().Loaded().empty());
}

}  // namespace
}  // namespace Mirrorling
