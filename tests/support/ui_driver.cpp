/*
 * Works the app's interface as a finger and keyboard would, finding its targets by label text or
 * object path. A search walks the current UI tree, keeps what is visible and, for touches, asks
 * the tree what a touch at that point would hit. Points are in UI units and become pixels only on
 * their way to the input. Each touch, key press or typed text is followed by a frame, so the app
 * has seen it before the next one.
 */
#include "support/ui_driver.h"

#include <fmt/format.h>

#include <filesystem>

#include "core/files.h"
#include "engine/render/render_system.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "engine/ui/text/utf8.h"
#include "engine/ui/ui_screen.h"
#include "engine/ui/ui_system.h"

namespace Mirrorling {
namespace {

constexpr float kFaintestVisible = 0.05f;
// In UI units, between two checks a frame apart.
constexpr float kStillDistance = 0.25f;

struct Match {
    const SceneObject* object;
    Vec2 point;
};

// What is left of the node after clipping and the screen's edges; empty for a node that is too
// faint.
Rect VisibleArea(const UiNode& node) {
    if (node.state.alpha < kFaintestVisible) return {};
    const Rect screen{0, 0, UiScreen::Size().x, UiScreen::Size().y};
    return Intersection(Intersection(UiRect::Of(*node.object).WorldRect(), node.state.clip.area), screen);
}

bool IsVisible(const UiNode& node) {
    const Rect area = VisibleArea(node);
    return area.width > 0.5f && area.height > 0.5f;
}

// The label's own colour can hide it too, apart from the node's alpha.
Label* VisibleLabel(const UiNode& node) {
    Label* label = node.object->GetComponent<Label>();
    return label && label->IsEnabled() && label->GetColor().a >= kFaintestVisible && IsVisible(node) ? label : nullptr;
}

// Compares from the end: "Menu/Play" fits an object "Play" whose direct parent is "Menu", wherever
// that parent lies.
bool HasPath(const Transform* transform, std::string_view path) {
    const size_t slash = path.rfind('/');
    if (!transform || transform->Name() != path.substr(slash + 1)) return false;
    return slash == path.npos || HasPath(transform->Parent(), path.substr(0, slash));
}

/// The best kind of match first, and each kind from front to back.
std::vector<Match> FindMatches(const UiTree& tree, std::string_view target) {
    // Whole texts come first, then paths. Partial texts count only when there are neither, so
    // "Play" doesn't land on "Play again" while a "Play" is showing.
    std::vector<Match> whole, named, partial;
    for (auto node = tree.Nodes().rbegin(); node != tree.Nodes().rend(); ++node) {
        if (!IsVisible(*node)) continue;
        const Match middle{node->object, VisibleArea(*node).Center()};
        if (HasPath(&node->object->GetTransform(), target)) named.push_back(middle);

        Label* label = VisibleLabel(*node);
        const std::string text = label ? label->PlainText() : "";
        if (text == target) {
            whole.push_back(middle);
        } else if (const size_t start = text.find(target); start != text.npos) {
            // The search counts bytes but the label counts characters: in "é: Start", "Start" is
            // at byte 4 and character 3. The point is where the target begins, so that a link
            // inside a longer text can be hit. There is a label here, since without one the text
            // is empty and can't contain a target that it doesn't equal.
            const size_t character = DecodeUtf8(text.substr(0, start)).size();
            const std::optional<Vec2> point = label->CharacterPosition(static_cast<int>(character));
            partial.push_back({node->object, point.value_or(middle.point)});
        }
    }
    whole.insert(whole.end(), named.begin(), named.end());
    return whole.empty() ? partial : whole;
}

/// A touch reaches an object when it lands on it, on a part of it, or on the control or graphic around it.
std::optional<Vec2> FindReachable(std::string_view target) {
    const UiTree tree = AppState<UiSystem>().Tree();
    for (const Match& match : FindMatches(tree, target)) {
        const UiNode* hit = tree.Hit(match.point);
        // Something that takes no touches is in front here; a later match may still be reachable.
        if (!hit || !hit->state.interactable) continue;
        const Transform &touched = hit->object->GetTransform(), &wanted = match.object->GetTransform();
        const Control* control = hit->object->GetComponentInParent<Control>();
        // A label in a button passes because the touch lands on the button around it. A panel
        // lying over both fails, being neither part of the target nor around it.
        if (touched.IsChildOf(wanted) || wanted.IsChildOf(control ? control->GetTransform() : touched))
            return match.point;
    }
    return std::nullopt;
}

Vec2 ToPixels(Vec2 point) {
    return point * UiScreen::PixelsPerUnit();
}

}  // namespace

// Being covered by something else doesn't count here, unlike in `CanTap`.
bool UiDriver::Sees(std::string_view target) const {
    return !FindMatches(AppState<UiSystem>().Tree(), target).empty();
}

bool UiDriver::CanTap(std::string_view target) const {
    return FindReachable(target).has_value();
}

bool UiDriver::WaitFor(std::string_view target, double seconds) {
    return _app.StepUntil([&] { return Sees(target); }, seconds);
}

bool UiDriver::WaitUntilGone(std::string_view target, double seconds) {
    return _app.StepUntil([&] { return !Sees(target); }, seconds);
}

std::vector<std::string> UiDriver::VisibleTexts() const {
    std::vector<std::string> texts;
    const UiTree tree = AppState<UiSystem>().Tree();
    for (const UiNode& node : tree.Nodes()) {
        if (Label* label = VisibleLabel(node); label && !label->Text().empty()) texts.push_back(label->PlainText());
    }
    return texts;
}

// Waits until the target can be touched and has stopped moving, so that a tap during an animation
// doesn't miss.
Vec2 UiDriver::Locate(std::string_view target) {
    std::optional<Vec2> point;
    const auto standsStill = [&] {
        // Keeps the new point and compares it with the last check's. The first check has nothing
        // to compare with, so at least one frame runs, and losing the target starts the comparison
        // over.
        const std::optional<Vec2> before = std::exchange(point, FindReachable(target));
        return before && point && glm::distance(*before, *point) < kStillDistance;
    };
    if (_app.StepUntil(standsStill, kPatience)) return *point;
    // `point` is from the last check: if set, the target was reachable but never still.
    const char* problem = point ? "keeps moving" : (Sees(target) ? "is covered or takes no touches" : "is not shown");
    throw std::runtime_error(
        fmt::format("\"{}\" {}. The screen says: {}", target, problem, fmt::join(VisibleTexts(), " | ")));
}

void UiDriver::TapAt(Vec2 point) {
    FingerDown(point);
    FingerUp();
}

void UiDriver::DragFrom(Vec2 point, Vec2 by, double seconds) {
    FingerDown(point);
    FingerMove(by, seconds);
    FingerUp();
}

void UiDriver::Pinch(Vec2 center, float fromDistance, float toDistance, double seconds) {
    // Each finger goes half the way: from 100 to 200 apart, they start 50 from the centre and move
    // 50 outwards.
    const Vec2 start(fromDistance / 2, 0), way((toDistance - fromDistance) / 2, 0);
    FingerDown(center - start, 0);
    FingerDown(center + start, 1);
    OrderedMap<int, Vec2> ways;
    ways[0] = -way;
    ways[1] = way;
    Slide(ways, seconds);
    FingerUp(0);
    FingerUp(1);
}

void UiDriver::FingerDown(Vec2 point, int finger) {
    // Remembered so that later moves can be relative and the finger lifts where it last was.
    _fingers[finger] = point;
    AppState<Input>().TouchDown(finger, ToPixels(point));
    _app.Step();
}

void UiDriver::FingerMove(Vec2 by, double seconds, int finger) {
    OrderedMap<int, Vec2> ways;
    ways[finger] = by;
    Slide(ways, seconds);
}

void UiDriver::Slide(const OrderedMap<int, Vec2>& ways, double seconds) {
    // At least one frame, so a drag of 0 seconds is a single jump; 0.3 s gives 18. The count rests
    // on the standard frame length, so longer frames make the same drag take more virtual time.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / TestApp::kFrameSeconds)));
    for (int frame = 0; frame < frames; ++frame) {
        for (const auto& [finger, way] : ways) {
            _fingers[finger] += way / static_cast<float>(frames);
            AppState<Input>().TouchMove(finger, ToPixels(_fingers[finger]));
        }
        // One frame for all the fingers together, so that the app sees a pinch move on both sides
        // at once.
        _app.Step();
    }
}

void UiDriver::FingerUp(int finger) {
    AppState<Input>().TouchUp(finger, ToPixels(_fingers[finger]));
    _app.Step();
}

void UiDriver::Type(const std::string& text) {
    AppState<Input>().TypeText(text);
    _app.Step();
}

void UiDriver::Fill(std::string_view target, const std::string& text) {
    Tap(target);
    // Clears the old text, which the new one would otherwise be added to.
    Press(Key::SelectAll);
    Press(Key::Backspace);
    Type(text);
}

void UiDriver::Press(Key key) {
    AppState<Input>().Press(key);
    _app.Step();
}

Bitmap UiDriver::Screenshot(const std::string& name) {
    // Runs no frame of its own, so it shows the state that the last step left.
    const Bitmap screen = AppState<RenderSystem>().CaptureScreen();
    WriteFile(ScreensFolder() / (name + ".png"), EncodePng(screen, false));
    return screen;
}

Color ColorAt(const Bitmap& screenshot, Vec2 point) {
    // Takes the scale in force now, so the screenshot must come from a screen of the same scale.
    // Fractions are cut off: at 2 pixels per unit, 10.3 falls on pixel 20.
    const glm::ivec2 pixel(ToPixels(point));
    return screenshot.Pixel(pixel.x, pixel.y);
}

std::filesystem::path ScreensFolder() {
    // Starting from the program itself makes the result independent of the working directory.
    // Three steps up from build/PRESET/bin/NAME is build, so all presets share build/screens.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");  // build/PRESET/bin/NAME
    return program.parent_path().parent_path().parent_path() / "screens";
}

}  // namespace Mirrorling
