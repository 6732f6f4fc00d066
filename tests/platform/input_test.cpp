/*
 * Feeds touches, keys and wheel turns to Input and checks what the following frames show. Events
 * gather until BeginFrame, which decides how much of them the new frame reveals.
 */
#include "platform/input/input.h"

#include <gmock/gmock.h>

#include "platform/input/mouse_fingers.h"

namespace Mirrorling {
namespace {

using enum TouchPhase;

TEST(Input, GesturesQuickerThanAFrameShowEveryPhase) {
    Input input;
    // All five events come before the first frame. The two moves join into one Moved of (15, 14) -
    // (10, 10) = (5, 4), while each down and up gets a frame of its own. The second finger waits
    // for the first to end, then stays Stationary as nothing more happens to it.
    input.TouchDown(0, {10, 10});
    input.TouchMove(0, {12, 10});
    input.TouchMove(0, {15, 14});
    input.TouchUp(0, {15, 14});
    input.TouchDown(0, {50, 50});

    std::vector<TouchPhase> phases;
    for (int frame = 0; frame < 5; ++frame) {
        input.BeginFrame();
        ASSERT_EQ(input.Touches().size(), 1u);
        const Touch& touch = input.Touches()[0];
        phases.push_back(touch.phase);
        EXPECT_EQ(touch.delta, touch.phase == Moved ? Vec2(5, 4) : Vec2(0));
    }
    EXPECT_THAT(phases, testing::ElementsAre(Began, Moved, Ended, Began, Stationary));
}

TEST(Input, KeysLastOneFrameAndTextIsNoKey) {
    Input input;
    input.TypeText("a");
    input.Press(Key::Back);
    input.BeginFrame();
    EXPECT_TRUE(input.WasPressed(Key::Back));
    EXPECT_FALSE(input.WasPressed(Key::Enter));
    input.BeginFrame();
    // The key was shown in the frame before, and must not last into this one.
    EXPECT_TRUE(input.Keystrokes().empty());
}

TEST(MouseFingers, TheWheelPinchesAndNeverTaps) {
    Input input;
    MouseFingers mouse;
    mouse.Wheel(input, 2, {200, 400}, {400, 800});
    std::vector<Touch> last;
    std::vector<float> distances;
    // The limit of 100 ends the loop should the two fingers never lift.
    for (input.BeginFrame(); !input.Touches().empty() && distances.size() < 100; input.BeginFrame()) {
        last = input.Touches();
        ASSERT_EQ(last.size(), 2u);
        distances.push_back(glm::distance(last[0].position, last[1].position));
        mouse.Step(input);
    }
    EXPECT_GT(distances.back(), distances.front() * 1.25f);
    // Canceled, where a lifted finger would give Ended, is what keeps the pinch from counting as a
    // tap.
    EXPECT_EQ(last[0].phase, Canceled);
}

}  // namespace
}  // namespace Mirrorling
