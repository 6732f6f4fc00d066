/*
 * On a press, draws one random colour and spreads it over the camera background, the floor
 * material, the button's image and, inverted, the button's label.
 */
#include "avatars/views/random_color_test.h"

#include <glm/gtc/random.hpp>

#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace Vorn::OrbitView {

MIRRORLING_REGISTER(RandomColorTest);

void RandomColorTest::Describe(Type<RandomColorTest>& type) {
    type.Field("button", &RandomColorTest::button).Field("camera", &RandomColorTest::camera);
    type.Field("floorMaterial", &RandomColorTest::floorMaterial).Field("equatorColor", &RandomColorTest::equatorColor);
}

void RandomColorTest::OnStart() {
    button->onClick.Add(this, &RandomColorTest::Repaint);
}

void RandomColorTest::Repaint() {
    const Vec3 rgb = glm::linearRand(Vec3(0), Vec3(1));
    const Color color{rgb.r, rgb.g, rgb.b, 1};
    camera->backgroundColor = color;
    // Tints channel by channel: 0.5 in `equatorColor` and 0.8 in the random colour give 0.4. White
    // passes the random colour unchanged, and alpha stays that of `equatorColor`.
    floorMaterial->SetColor("_Light",
                            {equatorColor.r * rgb.r, equatorColor.g * rgb.g, equatorColor.b * rgb.b, equatorColor.a});
    button->GetComponent<Image>()->SetColor(color);
    // The label takes the complement to stand out from the button: 0.2 becomes 0.8.
    button->GetObject().GetComponentInChildren<Label>()->SetColor({1 - rgb.r, 1 - rgb.g, 1 - rgb.b, 1});
}

}  // namespace Vorn::OrbitView
