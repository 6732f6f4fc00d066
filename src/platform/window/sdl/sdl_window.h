#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/input/mouse_fingers.h"
#include "platform/window/window.h"

struct SDL_Window;
union SDL_Event;

namespace Mirrorling {

/// A phone-shaped, resizable desktop window.
class SdlWindow final : public Window {
public:
    struct Options {
        std::string title = "Mirrorling";
        glm::ivec2 size{375, 812};  ///< In portrait. A window on a display is shrunk to fit it.
        bool offscreen = false;     ///< Also chosen when there is no display.
    };

    /// Throws when no OpenGL ES 3 context can be had.
    explicit SdlWindow(const Options& options);
    ~SdlWindow() override;

    glm::ivec2 Size() const override { return _size; }
    ScreenOrientation Orientation() const override { return _orientation; }
    void SetOrientation(ScreenOrientation orientation) override;
    bool KeepsAwake() const override;
    void SetKeepAwake(bool keepAwake) override;
    void SetTextInput(bool active) override;
    std::vector<WindowEvent> Poll(Input& input) override;
    bool IsVisible() const override { return !_offscreen && !_minimized; }
    void Present() override;

private:
    struct Native;

    void HandlePointer(const SDL_Event& event, Input& input);
    void HandleFinger(const SDL_Event& event, Input& input);
    void HandleWindowChange(const SDL_Event& event, Input& input, std::vector<WindowEvent>& events);
    Vec2 ToScreen(int x, int y) const;

    std::unique_ptr<Native> _native;
    glm::ivec2 _size;
    ScreenOrientation _orientation = ScreenOrientation::Portrait;
    bool _offscreen = false;
    bool _minimized = false;
    std::uint16_t _modifiers = 0;  // as of the event in hand, which may be older than the keyboard's state
    MouseFingers _mouse;
    std::vector<std::int64_t> _fingers;  // the system's finger ids, by slot
};

}  // namespace Mirrorling
