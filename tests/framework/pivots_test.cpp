#include <gmock/gmock.h>

#include "engine/render/skinned_mesh_renderer.h"
#include "framework/events/channels.h"
#include "support/test_app.h"

namespace Mirrorling {
namespace {

class Pivots : public testing::Test {
protected:
    static Ref<Transform> Model(Vec3 size) {
        MeshData data;
        data.positions = {Vec3(0), size};
        const auto model = SceneObject::Create("Model");
        const auto body = SceneObject::Create("Body", &model->GetTransform());
        body->SetActive(false);
        body->AddComponent<SkinnedMeshRenderer>()->SetSharedMesh(Create<Mesh>(data));
        return &model->GetTransform();
    }

    TestApp app{{.content = {{"pins.assets", R"(ScriptableEventsRegistry pins {
                         Vector3ObjectEvent position; QuaternionObjectEvent rotation; Vector3ObjectEvent lookAt
                         Vector3ObjectEvent scale; FloatObjectEvent factor; TransformTwoStateEvent model
                     })"},
                             {"anchor.scene", R"(object Anchor {
                         position: [1, 2, 3], rotation: [0, 180, 0], scale: [1, 2, 1]
                         Tessaro.Patterns.Components.Pivot { positionEvent: @pins/position, rotationEvent: @pins/rotation }
                         Tessaro.Patterns.Components.PivotLossyScaler { scaleEvent: @pins/scale }
                     })"},
                             {"follower.scene", R"(object Follower {
                         PivotFollower {
                             _positionEvent: @pins/position, _rotationEvent: @pins/rotation, _lookAtEvent: @pins/lookAt
                             _scaleEvent: @pins/scale, _localScaleEvent: @pins/factor
                         }
                         Tessaro.Patterns.Components.PivotLocalScaler {
                             transformEvents: [@pins/position, @pins/model], localScaleEvent: @pins/factor
                         }
                     })"}}}};
};

TEST_F(Pivots, ALateFollowerCatchesUpAndStaysUpright) {
    int published = 0;
    app.Asset<Vector3ObjectEvent>("pins/position")->OnEvent.Add(nullptr, [&] { ++published; });
    app.AddScene("anchor");
    app.Step(5);
    EXPECT_EQ(published, 2);

    app.Asset<Vector3ObjectEvent>("pins/lookAt")->Invoke({9, 50, 3});
    app.AddScene("follower");
    const Transform& follower = app.Find("Follower")->GetTransform();
    EXPECT_EQ(follower.Position(), Vec3(1, 2, 3));
    EXPECT_LT(glm::distance(follower.Forward(), kRight), 1e-5f);

    app.Asset<FloatObjectEvent>("pins/factor")->Invoke(3);
    EXPECT_LT(glm::distance(follower.LocalScale(), Vec3(3, 6, 3)), 1e-5f);
}

TEST_F(Pivots, AModelIsFittedOnceAndOneOfNoSizeNotAtAll) {
    std::vector<float> factors;
    app.Asset<FloatObjectEvent>("pins/factor")->OnEvent.Add(nullptr, [&](float factor) { factors.push_back(factor); });
    const auto models = app.Asset<TransformTwoStateEvent>("pins/model");
    models->InvokePrimary(Model({0.2f, 0.9f, 0.1f}));
    app.AddScene("follower");

    models->InvokePrimary(models->LastPrimary());
    models->InvokePrimary(Model(Vec3(0)));
    models->InvokePrimary(&SceneObject::Create("Empty")->GetTransform());
    EXPECT_THAT(factors, testing::ElementsAre(2));
    EXPECT_EQ(app.Find("Follower")->GetTransform().LocalScale(), Vec3(2));
}

}  // namespace
}  // namespace Mirrorling
