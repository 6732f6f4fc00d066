/*
 * Draws the enabled cameras in the render phase and turns the window's events into focus, pause
 * and quit calls on the runtime. Cameras are sorted by depth; one with a texture draws into it at
 * once, and the rest go together into `_screen`, which is then copied to the window. Scenes are
 * drawn larger than their target where a pixel budget allows, and resolved afterwards. Drawing
 * needs the GL context, which the constructor makes only when there is a window.
 */
#include "engine/render/render_system.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "core/text.h"
#include "engine/render/camera.h"
#include "engine/render/camera_pass.h"
#include "engine/render/gl/gpu_target.h"
#include "engine/render/render_scene.h"
#include "engine/scene/runtime.h"
#include "platform/input/input.h"
#include "platform/window/window.h"

namespace Mirrorling {
namespace {

constexpr glm::ivec2 kPhoneSize{375, 812};
constexpr Color kEmptyScreen{0.965f, 0.961f, 0.988f, 1};

// Scenes are drawn at up to twice their target's size, as far as these numbers of pixels allow.
constexpr float kGpuPixelBudget = 6e6f;
constexpr float kSoftwareLivePixelBudget = 0.7e6f;
constexpr float kSoftwareStillPixelBudget = 1.3e6f;
constexpr float kLargestScale = 2;
constexpr float kSmallestUsefulScale = 1.25f;
constexpr float kVideoScale = 1.5f;

bool IsSoftwareRasteriser() {
    const std::string name = ToLower(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return Contains(name, "llvmpipe") || Contains(name, "soft");
}

// The scale is the square root of budget over area, so the scene's pixel count stays within the
// budget. A 375 by 812 target with 6e6 pixels could grow 4.4 times and is held to 2, giving 750 by
// 1624. At 1920 by 1080 with 0.7e6 the scale is 0.58, so the target's own size is used, even
// though that exceeds the budget.
glm::ivec2 SceneSize(glm::ivec2 targetSize, float pixelBudget) {
    const float scale = std::min(kLargestScale, std::sqrt(pixelBudget / targetSize.x / targetSize.y));
    return scale < kSmallestUsefulScale ? targetSize : glm::ivec2(Vec2(targetSize) * scale);
}

bool FillsItsTarget(const Camera* camera) {
    return camera->clearsColor || camera->backdrop;
}

/// By depth, and at one depth in the order in which they were enabled.
std::vector<const Camera*> CamerasInOrder() {
    std::vector<const Camera*> cameras;
    for (const Camera* camera : RenderScene::Current().cameras) {
        cameras.insert(std::ranges::upper_bound(cameras, camera->depth, {}, &Camera::depth), camera);
    }
    return cameras;
}

}  // namespace

glm::ivec2 ScreenSize() {
    const Window* window = FindService<Window>();
    // At least one pixel each way, because `SceneSize` divides by both sides.
    return window ? glm::max(window->Size(), 1) : kPhoneSize;
}

RenderSystem::RenderSystem() : _window(FindService<Window>()) {
    Runtime::Current().On(Phase::Input).Add(this, &RenderSystem::ReadInput);
    if (!_window) return;
    Runtime::Current().On(Phase::Render).Add(this, &RenderSystem::DrawFrame);
    // The context comes before the check for a software rasteriser, which asks GL for its name.
    _context.emplace();
    const bool isSoftware = IsSoftwareRasteriser();
    _livePixelBudget = isSoftware ? kSoftwareLivePixelBudget : kGpuPixelBudget;
    _stillPixelBudget = isSoftware ? kSoftwareStillPixelBudget : kGpuPixelBudget;
}

// Defined here, where `GpuTarget` is complete. Members are destroyed in reverse order, so
// `_screen` goes while `_context` still exists.
RenderSystem::~RenderSystem() = default;

Bitmap RenderSystem::CaptureScreen() {
    DrawScreen(_stillPixelBudget);
    Bitmap pixels = _screen->Read();
    for (std::size_t alpha = 3; alpha < pixels.pixels.size(); alpha += Bitmap::kChannels) pixels.pixels[alpha] = 255;
    return pixels;
}

void RenderSystem::Render(const Camera& camera, RenderTexture& target) {
    DrawCameras(std::array{&camera}, target.Target(), _stillPixelBudget);
}

void RenderSystem::RenderSmoothed(const Camera& camera, RenderTexture& target) {
    // Raises the budget to at least 1.5 × 1.5 = 2.25 times the target's pixels. `SceneSize` then
    // gets a scale of about 1.5 or more, above the 1.25 under which it gives up smoothing.
    const Vec2 leastSize = Vec2(target.Size()) * kVideoScale;
    DrawCameras(std::array{&camera}, target.Target(), std::max(_stillPixelBudget, leastSize.x * leastSize.y));
    glFlush();
}

void RenderSystem::Blit(const Material& material, RenderTexture& target) {
    target.Target().BindFlat();
    FillTarget(material, target.Size());
}

void RenderSystem::Blit(Texture& source, RenderTexture& target, Vec2 scale, Vec2 offset) {
    const Ref<Material> material = Create<Material>(Shader::Find("Screen/Picture"));
    material->SetTexture("_MainTex", &source);
    material->SetVector("_MainTex_ST", Vec4(scale, offset));
    Blit(*material, target);
}

void RenderSystem::ReadInput() {
    Input& input = AppState<Input>();
    Runtime& runtime = Runtime::Current();
    for (WindowEvent event : _window ? _window->Poll(input) : std::vector<WindowEvent>()) {
        switch (event) {
            case WindowEvent::FocusGained: runtime.SetFocused(true); break;
            case WindowEvent::FocusLost: runtime.SetFocused(false); break;
            case WindowEvent::Paused: runtime.SetPaused(true); break;
            case WindowEvent::Resumed: runtime.SetPaused(false); break;
            case WindowEvent::Quit: runtime.RequestQuit(); break;
        }
    }
    input.BeginFrame();
}

void RenderSystem::DrawFrame() {
    if (_window->IsVisible()) {
        DrawScreen(_livePixelBudget);
        _screen->CopyToWindow();
        _window->Present();
    } else if (_drawsUnseenFrames) {
        DrawScreen(_livePixelBudget);
        // Nothing is presented on this path, so this waits until GL has carried out the frame.
        glFinish();
    }
}

void RenderSystem::DrawScreen(float pixelBudget) {
    std::vector<const Camera*> onScreen;
    for (const Camera* camera : CamerasInOrder()) {
        if (camera->targetTexture) {
            Render(*camera, *camera->targetTexture);
            continue;
        }
        // A camera that fills the screen hides what earlier ones drew, so those are dropped
        // unrendered. Cameras with a texture have already drawn by then.
        if (FillsItsTarget(camera)) onScreen.clear();
        onScreen.push_back(camera);
    }

    if (!_screen || _screen->Size() != ScreenSize()) _screen = std::make_unique<GpuTarget>(ScreenSize());
    DrawCameras(onScreen, *_screen, pixelBudget);
    _screen->BindFlat();
    onOverlay(_screen->Size());
}

void RenderSystem::DrawCameras(std::span<const Camera* const> cameras, GpuTarget& target, float pixelBudget) const {
    const glm::ivec2 sceneSize = SceneSize(target.Size(), pixelBudget);
    cameras.empty() ? target.BindFlat() : target.BindScene(sceneSize);
    // Without a first camera that fills the target, old pixels would show through. The screen gets
    // its own background colour, other targets the default one.
    if (cameras.empty() || !FillsItsTarget(cameras.front())) {
        ClearTarget(&target == _screen.get() ? kEmptyScreen : Color());
    }
    for (const Camera* camera : cameras) DrawCameraView(*camera, sceneSize);
    if (!cameras.empty()) target.ResolveScene();
}

}  // namespace Mirrorling
