/*
 * Opens an SDL window with an OpenGL ES 3 context, or an offscreen one when there is no display,
 * and turns SDL's events into input. `Native` owns the SDL objects and starts the video system
 * before anything else uses it. `Poll` drains the event queue: mouse events pass through `_mouse`,
 * fingers through the slots in `_fingers`, and changes of the window become `WindowEvent`s.
 * Positions are in the pixels of `_size`, counted from the bottom left, so on a display `_size` is
 * read anew after each round of events.
 */
#include "platform/window/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace Mirrorling {
namespace {

constexpr int kMinimumSide = 240;
constexpr float kLargestShareOfDisplay = 0.92f;
constexpr int kFirstTouchId = 2;  // after the two fingers of the mouse
constexpr std::int64_t kFreeSlot = INT64_MIN;

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

// A Ctrl combination that is not listed falls through to the second switch, so Ctrl+Left is still
// Left. Plain letters give nothing here; they arrive as text events.
std::optional<Key> ToKey(const SDL_Keysym& symbol) {
    if (symbol.mod & KMOD_CTRL) {
        switch (symbol.sym) {
            case SDLK_a: return Key::SelectAll;
            case SDLK_c: return Key::Copy;
            case SDLK_v: return Key::Paste;
            case SDLK_x: return Key::Cut;
        }
    }
    switch (symbol.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        default: return std::nullopt;
    }
}

MouseFingers::SecondFinger SecondFingerFor(std::uint16_t modifiers) {
    if (modifiers & KMOD_CTRL) return MouseFingers::SecondFinger::Mirrored;
    if (modifiers & KMOD_SHIFT) return MouseFingers::SecondFinger::Alongside;
    return MouseFingers::SecondFinger::None;
}

glm::ivec2 FitToDisplay(glm::ivec2 size) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return size;
    // Only the height decides, and the window does not grow. 375x812 stays as it is with 1000
    // usable points, since 920 / 812 is above 1; with 800 the factor is about 0.906, giving
    // roughly 340x736.
    return Vec2(size) * std::min(1.0f, usable.h * kLargestShareOfDisplay / size.y);
}

}  // namespace

struct SdlWindow::Native {
    explicit Native(bool offscreen) {
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        // Otherwise a finger would also arrive as a made-up mouse and press twice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        // With a window, an interrupt arrives as a request to quit. Without one it should end the program.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, offscreen ? "1" : "0");
        if (!offscreen && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return;
        // Reached on request or when the normal start failed. The override priority lets it win
        // over a driver named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("Cannot start the video system");
    }

    ~Native() {
        // The context goes before its window. Either may be null, as the window's constructor can
        // throw between the steps.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

SdlWindow::SdlWindow(const Options& options) : _native(std::make_unique<Native>(options.offscreen)) {
    // Asks SDL and not the options, since `Native` may have fallen back to offscreen.
    _offscreen = std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
    _size = _offscreen ? options.size : FitToDisplay(options.size);

    // SDL applies these when the window and the context are created, so they come first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    _native->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _size.x,
                                       _size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_native->window) Fail("Cannot open the window");
    _native->context = SDL_GL_CreateContext(_native->window);
    if (!_native->context) Fail("Cannot create an OpenGL ES 3 context");

    // SDL may switch text input on by itself at the start; here it waits for `SetTextInput`.
    SDL_StopTextInput();
    if (_offscreen) return;
    SDL_SetWindowMinimumSize(_native->window, kMinimumSide, kMinimumSide);
    SDL_GL_SetSwapInterval(1);
    // The window is asked for in points, but on a dense display it has more pixels, and `_size`
    // counts pixels.
    SDL_GL_GetDrawableSize(_native->window, &_size.x, &_size.y);
}

SdlWindow::~SdlWindow() = default;

void SdlWindow::SetOrientation(ScreenOrientation orientation) {
    const bool turns = IsLandscape(orientation) != IsLandscape(_orientation);
    _orientation = orientation;
    if (!turns) return;
    _size = {_size.y, _size.x};
    if (_offscreen) return;
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(_native->window, &x, &y);
    SDL_GetWindowSize(_native->window, &width, &height);
    SDL_SetWindowSize(_native->window, height, width);
    // Keeps the centre in place: 400x800 at x = 100 moves to x = -100 when it becomes 800 wide,
    // and the centre stays at 300.
    SDL_SetWindowPosition(_native->window, x + (width - height) / 2, y + (height - width) / 2);
}

bool SdlWindow::KeepsAwake() const {
    return !SDL_IsScreenSaverEnabled();
}

void SdlWindow::SetKeepAwake(bool keepAwake) {
    keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

void SdlWindow::SetTextInput(bool active) {
    active ? SDL_StartTextInput() : SDL_StopTextInput();
}

std::vector<WindowEvent> SdlWindow::Poll(Input& input) {
    std::vector<WindowEvent> events;
    _mouse.Step(input);
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
            case SDL_QUIT: events.push_back(WindowEvent::Quit); break;
            case SDL_WINDOWEVENT: HandleWindowChange(event, input, events); break;
            case SDL_TEXTINPUT: input.TypeText(event.text.text); break;
            case SDL_KEYUP: _modifiers = event.key.keysym.mod; break;
            case SDL_KEYDOWN:
                _modifiers = event.key.keysym.mod;
                // A held key presses again with each repeat, except Back, which counts once per
                // press.
                if (const auto key = ToKey(event.key.keysym); key && !(event.key.repeat && key == Key::Back)) {
                    input.Press(*key);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: HandleFinger(event, input); break;
            default: HandlePointer(event, input);
        }
    }
    if (!_offscreen) SDL_GL_GetDrawableSize(_native->window, &_size.x, &_size.y);
    return events;
}

void SdlWindow::Present() {
    SDL_GL_SwapWindow(_native->window);
}

void SdlWindow::HandlePointer(const SDL_Event& event, Input& input) {
    if (event.type == SDL_MOUSEMOTION) {
        _mouse.Move(input, ToScreen(event.motion.x, event.motion.y));
    } else if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
        _mouse.ButtonDown(input, ToScreen(event.button.x, event.button.y), SecondFingerFor(_modifiers), _size);
    } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) {
        _mouse.ButtonUp(input, ToScreen(event.button.x, event.button.y));
    } else if (event.type == SDL_MOUSEWHEEL) {
        _mouse.Wheel(input, event.wheel.preciseY, ToScreen(event.wheel.mouseX, event.wheel.mouseY), _size);
    }
}

void SdlWindow::HandleFinger(const SDL_Event& event, Input& input) {
    if (SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;

    // A new finger looks for a free slot, a known one for the slot with its id. The slot gives the
    // touch id: when the first of two fingers lifts, the other keeps 3 and the next to land gets
    // 2.
    auto slot = std::ranges::find(_fingers, event.type == SDL_FINGERDOWN ? kFreeSlot : event.tfinger.fingerId);
    if (slot == _fingers.end()) {
        if (event.type != SDL_FINGERDOWN) return;
        slot = _fingers.insert(slot, kFreeSlot);
    }
    const int id = kFirstTouchId + static_cast<int>(slot - _fingers.begin());
    // SDL gives 0 to 1 from the top left. In a window 800 high, y = 0.25 becomes 600 from the
    // bottom.
    const Vec2 position = Vec2(event.tfinger.x, 1 - event.tfinger.y) * Vec2(_size);
    if (event.type == SDL_FINGERDOWN) {
        *slot = event.tfinger.fingerId;
        input.TouchDown(id, position);
    } else if (event.type == SDL_FINGERMOTION) {
        input.TouchMove(id, position);
    } else {
        *slot = kFreeSlot;
        input.TouchUp(id, position);
    }
}

void SdlWindow::HandleWindowChange(const SDL_Event& event, Input& input, std::vector<WindowEvent>& events) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: events.push_back(WindowEvent::FocusGained); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            _mouse.Cancel(input);
            events.push_back(WindowEvent::FocusLost);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            _minimized = true;
            events.push_back(WindowEvent::Paused);
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            // A restore can also follow a maximized window, so only one that was minimized reports
            // `Resumed`.
            if (_minimized) events.push_back(WindowEvent::Resumed);
            _minimized = false;
            break;
    }
}

Vec2 SdlWindow::ToScreen(int x, int y) const {
    glm::ivec2 points;
    SDL_GetWindowSize(_native->window, &points.x, &points.y);
    // Takes the middle of the pixel, turns y upwards and scales points to pixels: in 400x800
    // points with 800x1600 pixels, (0, 0) becomes (1, 1599).
    return Vec2(x + 0.5f, points.y - y - 0.5f) * Vec2(_size) / Vec2(points);
}

}  // namespace Mirrorling
