#pragma once

#include <filesystem>

#include "platform/image/bitmap.h"
#include "platform/input/input.h"
#include "support/test_app.h"

namespace Mirrorling {

/// Uses a `TestApp` as a person would, through touches and keys alone. Points are UI units from the bottom left.
///
/// A target is a visible text (the whole of a label's; failing that a part), the name of a visible object, or the end
/// of its path ("Export/Close"). Of several, the frontmost that a finger can reach counts. Actions wait for their
/// target to show and stand still, and throw when it never does, naming what is on the screen.
class UiDriver {
public:
    static constexpr double kPatience = 10;  // virtual seconds

    explicit UiDriver(TestApp& app) : _app(app) {}

    /// Whether it is on the screen now, covered or not.
    bool Sees(std::string_view target) const;
    /// Whether a finger would reach it now.
    bool CanTap(std::string_view target) const;
    [[nodiscard]] bool WaitFor(std::string_view target, double seconds = kPatience);
    [[nodiscard]] bool WaitUntilGone(std::string_view target, double seconds = kPatience);
    /// From back to front.
    std::vector<std::string> VisibleTexts() const;
    Vec2 Locate(std::string_view target);

    void Tap(std::string_view target) { TapAt(Locate(target)); }
    void TapAt(Vec2 point);
    void Drag(std::string_view target, Vec2 by, double seconds = 0.25) { DragFrom(Locate(target), by, seconds); }
    void DragFrom(Vec2 point, Vec2 by, double seconds = 0.25);
    /// Two fingers, side by side around a point.
    void Pinch(Vec2 center, float fromDistance, float toDistance, double seconds = 0.25);

    /// The parts of a gesture; each runs frames.
    void FingerDown(Vec2 point, int finger = 0);
    void FingerMove(Vec2 by, double seconds, int finger = 0);
    void FingerUp(int finger = 0);

    /// Into the field that has the focus.
    void Type(const std::string& text);
    /// Taps a text field and replaces its text.
    void Fill(std::string_view target, const std::string& text);
    void Press(Key key);
    void Back() { Press(Key::Back); }

    /// Draws the screen and saves it as build/screens/NAME.png.
    Bitmap Screenshot(const std::string& name);

private:
    void Slide(const OrderedMap<int, Vec2>& ways, double seconds);

    TestApp& _app;
    OrderedMap<int, Vec2> _fingers;
};

/// The colour of a screenshot at a point in UI units.
Color ColorAt(const Bitmap& screenshot, Vec2 point);

/// build/screens, where screenshots and what goes with them are saved.
std::filesystem::path ScreensFolder();

}  // namespace Mirrorling
