// Somebody who taps, drags and goes back at random, on a network that comes and goes. For a long run:
//   MIRRORLING_RANDOM_ACTIONS=100000 MIRRORLING_RANDOM_SEED=7 build/asan/bin/journeys_tests
//   --gtest_filter='RandomUse.*'

#include <random>

#include "core/text.h"
#include "core/worker.h"
#include "engine/ui/control.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_screen.h"
#include "engine/ui/ui_system.h"
#include "support/journey.h"
#include "support/scripted_devices.h"

namespace Mirrorling {
namespace {

constexpr double kFrameSeconds = 0.05;
constexpr int kActionsPerNetworkChange = 60;

std::int64_t FromEnvironment(const char* name, std::int64_t fallback) {
    const char* text = std::getenv(name);
    return ParseInteger(text ? text : "").value_or(fallback);
}

class RandomUse : public Journey {
protected:
    int Below(int limit) { return static_cast<int>(_random() % limit); }
    Vec2 AnyPoint() { return UiScreen::Size() * Vec2(Below(1000), Below(1000)) / 1000.0f; }

    /// The middle of a control that a finger would reach, since most of the screen holds none.
    Vec2 AnyControl() {
        const UiTree tree = AppState<UiSystem>().Tree();
        std::vector<Vec2> points;
        for (const UiNode& node : tree.Nodes()) {
            if (!node.object->GetComponent<Control>()) continue;
            const Vec2 middle = UiRect::Of(*node.object).WorldRect().Center();
            const UiNode* hit = tree.Hit(middle);
            if (hit && hit->object->GetTransform().IsChildOf(node.object->GetTransform())) points.push_back(middle);
        }
        return points.empty() ? AnyPoint() : points[Below(points.size())];
    }

    void Act() {
        constexpr const char* kTexts[] = {"ada@example.org", "secret1", "שלום \"&|"};
        const int roll = Below(100);
        if (roll < 58) return ui.TapAt(AnyControl());
        if (roll < 66) return ui.TapAt(AnyPoint());
        if (roll < 80) return ui.DragFrom(AnyControl(), AnyPoint() - AnyPoint(), 0.15);
        if (roll < 83) return ui.Pinch(AnyPoint(), 20 + Below(150), 20 + Below(150), 0.15);
        if (roll < 89) return ui.Back();
        if (roll < 92) return ui.Type(kTexts[Below(std::size(kTexts))]);
        app.Step(1 + Below(20));
    }

    void ChangeNetwork() {
        sandbox.ClearFaults();
        const int roll = Below(10);
        if (roll < 4) sandbox.FailAtRandom(0.3, _random());
        if (roll == 4) sandbox.Stall("", 1 + Below(4));
    }

    /// Failed requests are logged, but a throw from the app's own logic is a fault.
    void CheckLog(std::int64_t action) {
        for (const std::string& error : app.TakeErrors()) {
            for (const char* fault : {"empty or destroyed", "out of range", "range_check", "bad_", "bad optional"}) {
                EXPECT_FALSE(Contains(error, fault)) << "At action " << action << ": " << error;
            }
        }
    }

    /// Lets what is under way end, and closes whatever is open then, as a person would.
    void TapWhenFree(const char* tab) {
        constexpr int kMostAttempts = 100;
        for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
            EXPECT_TRUE(app.StepUntil([] { return !OutsideWork::Any(); }));
            app.StepSeconds(1);
            if (ui.CanTap(tab)) return ui.TapAt(ui.Locate(tab));
            attempt % 4 == 3 ? ui.TapAt(AnyControl()) : ui.Back();
        }
        FAIL() << "No way back. The screen says: " << Join(ui.VisibleTexts(), " | ");
    }

private:
    std::mt19937 _random{static_cast<unsigned>(FromEnvironment("MIRRORLING_RANDOM_SEED", 1))};
};

TEST_F(RandomUse, NeverBreaksTheAppWhichWorksAgainOnceTheNetworkDoes) {
    Provide<UrlOpener>(std::make_unique<Testing::ScriptedUrlOpener>());
    OpenMainScreen();
    app.SetFrameSeconds(kFrameSeconds);

    const std::int64_t actions = FromEnvironment("MIRRORLING_RANDOM_ACTIONS", 600);
    for (std::int64_t action = 0; action < actions; ++action) {
        if (action % kActionsPerNetworkChange == 0) ChangeNetwork();
        Act();
        CheckLog(action);
    }

    sandbox.ClearFaults();
    // By way of a tab that has its own stage, so that a list which failed to load is asked for again.
    for (const char* tab : {"TryOnTab", "AvatarsTab"}) TapWhenFree(tab);
    WaitForAvatar();
    CheckLog(actions);
    ui.Screenshot("after-random-use");
}

}  // namespace
}  // namespace Mirrorling
