#include <gmock/gmock.h>

#include "core/text.h"
#include "engine/remote/remote_content_system.h"
#include "framework/events/channels.h"
#include "framework/sceneflow/screenplay_director.h"
#include "support/packed_content.h"
#include "support/test_app.h"

namespace Mirrorling {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* kFlow = R"(
    StringTwoStateEvent stageActions
    StringObjectEvent stageReplaced
    let Reported = SceneGroupWithPreAndPostActions {
        preActions: @stageActions.InvokePrimary
        preReplaceActions: @stageReplaced.Invoke
        postActions: @stageActions.InvokeSecondary
    }
    Screenplay playA { SceneGroupWithPreAndPostActions a : Reported { active: true } }
    Screenplay playB { SceneGroupWithPreAndPostActions b : Reported }
    Screenplay playC { executeAgain: true, SceneGroupWithPreAndPostActions c : Reported { operation: Reload } }
    Screenplay alone { SceneGroupWithPreAndPostActions c : Reported { operation: Load } }
    Screenplay away { SceneGroupWithPreAndPostActions far : Reported }
    Screenplay faulty {
        SceneGroupWithPreAndPostActions b : Reported {
            preActions: [@playB.ReplaceScene("b"), @stageActions.InvokePrimary]
        }
    }
    ScreenplayDirector stageDirector { screenplays: [@playA, @playB, @playC, @alone, @away, @faulty] }
)";

class SceneFlow : public testing::Test {
protected:
    SceneFlow() {
        const auto note = [this](const char* kind) {
            return [this, kind](const std::string& scene) { actions.push_back(kind + scene); };
        };
        app.Asset<StringTwoStateEvent>("stageActions")->OnPrimaryEvent.Add(nullptr, note("pre "));
        app.Asset<StringTwoStateEvent>("stageActions")->OnSecondaryEvent.Add(nullptr, note("post "));
        app.Asset<StringObjectEvent>("stageReplaced")->OnEvent.Add(nullptr, note("replace "));
    }

    /// The loaded scenes, once every load has had time to end.
    std::string Settled() {
        app.Step(12);
        std::vector<std::string> names;
        for (const auto& scene : SceneManager::Current().Loaded()) names.push_back(scene->Name());
        std::ranges::sort(names);
        return Join(names, " ");
    }
    std::vector<std::string> TakeActions() { return std::exchange(actions, {}); }

    TestApp app{
        {.content = {
             {"stage.assets", kFlow}, {"a.scene", "object A"}, {"b.scene", "object B"}, {"c.scene", "object C"}}}};
    ScreenplayDirector& director = *app.Asset<ScreenplayDirector>("stageDirector");
    std::vector<std::string> actions;
};

TEST_F(SceneFlow, ScreenplaysRunOnceAndAreCancelledByName) {
    for (const char* name : {"playB", "playA", "playA", "unknown"}) director.Execute(name);
    EXPECT_EQ(Settled(), "a b");
    EXPECT_THAT(actions, ElementsAre("pre b", "pre a", "post b", "post a"));
    EXPECT_EQ(SceneManager::Current().ActiveScene().Name(), "a");

    director.CancelAllExcept("playA&playC");
    EXPECT_EQ(Settled(), "a");
    director.Cancel("unknown&playA");
    EXPECT_EQ(Settled(), "");
}

TEST_F(SceneFlow, ACancelDuringALoadUnloadsItAndSkipsThePostActions) {
    director.Execute("playA");
    director.CancelAll();
    EXPECT_EQ(Settled(), "");
    EXPECT_THAT(actions, ElementsAre("pre a"));
}

TEST_F(SceneFlow, AReloadBuildsTheSceneAnewAndOutlastsItsCancel) {
    director.Execute("playC");
    Settled();
    const Ref<SceneObject> first = app.Find("C");
    director.Execute("playC");
    EXPECT_EQ(Settled(), "c");
    EXPECT_FALSE(first);
    director.CancelAll();
    EXPECT_EQ(Settled(), "c");
}

TEST_F(SceneFlow, ScenesThatASingleLoadClosedCanComeBack) {
    director.Execute("playA");
    Settled();
    director.Execute("alone");
    EXPECT_EQ(Settled(), "c");
    director.Cancel("playA");
    director.Execute("playA");
    EXPECT_EQ(Settled(), "a c");
}

TEST_F(SceneFlow, AReplacementSwapsTheSceneAndOutlastsACancel) {
    director.Execute("playA");
    Settled();
    TakeActions();
    director.ReplaceScene("playA/a=b");
    EXPECT_EQ(Settled(), "b");
    EXPECT_THAT(TakeActions(), ElementsAre("replace b", "post b"));

    director.CancelAll();
    director.Execute("playA");
    EXPECT_EQ(Settled(), "b");
    EXPECT_THAT(TakeActions(), ElementsAre("pre b", "post b"));

    for (const char* malformed : {"unknown/a=b", "playA", "playA/a"}) {
        EXPECT_THROW(director.ReplaceScene(malformed), std::invalid_argument) << malformed;
    }
}

TEST_F(SceneFlow, TheLastOfQuickReplacementsWinsWhateverTheirTiming) {
    for (const std::string order : {"bc", "ba", "bab", "bca", "bcb"}) {
        for (int frames = 0; frames < 4; ++frames) {
            director.CancelAll();
            director.ReplaceScene("playA/a=a");
            ASSERT_EQ(Settled(), "");
            director.Execute("playA");
            for (const char scene : order) {
                app.Step(frames);
                director.ReplaceScene(std::string("playA/a=") + scene);
            }
            EXPECT_EQ(Settled(), order.substr(order.size() - 1)) << order << ", " << frames << " frames apart";
            EXPECT_EQ(actions.back(), std::string("post ") + order.back());
        }
    }
}

TEST_F(SceneFlow, SavedStatesAreRestoredNewestFirstOrAllAtOnce) {
    const auto goTo = [&](const char* screenplay) {
        director.SaveState("main");
        director.CancelAll();
        director.Execute(screenplay);
        Settled();
    };
    director.Execute("playA");
    for (const char* screenplay : {"playB", "playA", "playB"}) goTo(screenplay);

    director.Restore("main");
    EXPECT_EQ(Settled(), "a");
    EXPECT_EQ(director.SavedCount("main"), 2);
    goTo("playB");
    director.RestoreFirstState("main");
    EXPECT_EQ(Settled(), "a");
    EXPECT_EQ(director.SavedCount("main"), 0);
    director.Restore("main");
    EXPECT_EQ(Settled(), "a");
}

TEST_F(SceneFlow, APreActionThatThrowsIsLoggedAndTheSceneStillLoads) {
    director.Execute("faulty");
    EXPECT_EQ(Settled(), "b");
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("names no new scene")));
    EXPECT_THAT(TakeActions(), ElementsAre("pre b", "post b"));
}

TEST_F(SceneFlow, AFailedLoadIsLoggedEndsAsUsualAndCanBeTriedAgain) {
    float progress = 0;
    app.Asset<ISceneActionGroup>("away/far")->OnLoadingProgress.Add(nullptr, [&](float value) { progress = value; });
    director.Execute("away");
    EXPECT_EQ(Settled(), "");
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("Can't load the scene far")));
    EXPECT_THAT(TakeActions(), ElementsAre("pre far", "post far"));
    EXPECT_EQ(progress, 1);

    const PackedContent content({{"far.scene", "object Far"}});
    Provide(std::make_unique<RemoteContentSystem>(content.Folder() + PackedContent::kCatalog));
    director.CancelAll();
    app.Await(app.Asset<Screenplay>("away")->ExecuteTask());
    EXPECT_EQ(Settled(), "far");
}

}  // namespace
}  // namespace Mirrorling
