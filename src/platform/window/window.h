#pragma once

#include <vector>

#include "core/maths.h"

namespace Mirrorling {

class Input;

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

constexpr bool IsLandscape(ScreenOrientation orientation) {
    return orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
}

enum class WindowEvent { FocusGained, FocusLost, Paused, Resumed, Quit };

/// The phone's screen. An OpenGL ES 3 context is current on the main thread for as long as the window lives.
class Window {
public:
    virtual ~Window() = default;

    /// In pixels.
    virtual glm::ivec2 Size() const = 0;
    virtual ScreenOrientation Orientation() const = 0;
    virtual void SetOrientation(ScreenOrientation orientation) = 0;
    virtual bool KeepsAwake() const = 0;
    virtual void SetKeepAwake(bool keepAwake) = 0;
    /// On while a text field has the focus.
    virtual void SetTextInput(bool active) = 0;

    /// Feeds `input` with what happened since the last call and returns the rest.
    virtual std::vector<WindowEvent> Poll(Input& input) = 0;
    /// False when nobody can see the window: it is minimised, or there is no display.
    virtual bool IsVisible() const = 0;
    /// Shows the default framebuffer.
    virtual void Present() = 0;
};

}  // namespace Mirrorling
