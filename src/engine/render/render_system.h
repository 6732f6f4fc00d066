#pragma once

#include <memory>
#include <optional>
#include <span>

#include "core/app_run.h"
#include "core/callback_list.h"
#include "engine/render/gl/gl_object.h"
#include "platform/image/bitmap.h"

namespace Mirrorling {

class Camera;
class GpuTarget;
class Material;
class RenderTexture;
class Texture;
class Window;

/// In pixels: the window's size, or that of a phone when the run has no window.
glm::ivec2 ScreenSize();

/// Ties the window to the frame loop: reads its input as a frame begins, and draws the cameras and the overlay as it
/// ends. The app makes it with `AppState<RenderSystem>()` once the `Window` is provided. Without a window only the
/// input works, and whatever draws throws.
class RenderSystem final : public Owner {
public:
    RenderSystem();
    ~RenderSystem() override;

    bool CanDraw() const { return _window; }
    /// Frames that nobody can see are not drawn, unless this asks for it.
    void SetDrawsUnseenFrames(bool draws) { _drawsUnseenFrames = draws; }

    /// Draws the screen as it is now and returns its pixels.
    Bitmap CaptureScreen();
    void Render(const Camera& camera, RenderTexture& target);
    /// For the frames of a video: smooths the edges however large the target is, and starts the drawing at once.
    void RenderSmoothed(const Camera& camera, RenderTexture& target);
    /// Fills the target with a material of a "Screen/..." shader.
    void Blit(const Material& material, RenderTexture& target);
    /// Stretches the part of `source` that spans `scale` from `offset` over the target.
    void Blit(Texture& source, RenderTexture& target, Vec2 scale = Vec2(1), Vec2 offset = Vec2(0));

    /// Raised with the screen's size after the cameras have drawn. The screen is bound and has no depth buffer.
    CallbackList<glm::ivec2> onOverlay;

private:
    void ReadInput();
    void DrawFrame();
    void DrawScreen(float pixelBudget);
    void DrawCameras(std::span<const Camera* const> cameras, GpuTarget& target, float pixelBudget) const;

    Window* _window;
    std::optional<GlContext> _context;
    float _livePixelBudget = 0;
    float _stillPixelBudget = 0;
    bool _drawsUnseenFrames = false;
    std::unique_ptr<GpuTarget> _screen;
};

}  // namespace Mirrorling
