#pragma once

#include <optional>

#include "engine/render/light.h"
#include "engine/render/material.h"

namespace Mirrorling {

/// Looks along its z axis and, while it is enabled, draws into the screen or into its target texture.
class Camera final : public SceneComponent {
public:
    static void Describe(Type<Camera>& type);

    /// Of the enabled cameras that are marked as main, the one enabled last; null when there is none.
    static Camera* Main();

    /// Of the target texture or the screen.
    glm::ivec2 PixelSize() const;
    float Aspect() const;
    bool Sees(int layer) const;

    /// Into OpenGL's view space, in which the camera looks along -z.
    Mat4 ViewMatrix() const;
    /// Indexed [column][row].
    Mat4 ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }
    Mat4 ProjectionMatrix(float aspect) const;
    /// Takes the place of the field of view and the clipping planes. It is widened or narrowed when the aspect changes.
    void SetProjectionMatrix(const Mat4& projection);
    void ResetProjectionMatrix() { _customProjection.reset(); }

    /// x and y run from 0 to 1, or over the pixels; z is the distance in front of the camera.
    Vec3 WorldToViewportPoint(Vec3 point) const;
    Vec3 WorldToScreenPoint(Vec3 point) const;
    Ray ViewportPointToRay(Vec2 point) const;
    Ray ScreenPointToRay(Vec2 point) const { return ViewportPointToRay(point / Vec2(PixelSize())); }

    /// Draws this camera's view now, without the UI, whether or not the camera is enabled. Needs a window.
    void RenderTo(RenderTexture& target);

    bool isMain = false;
    float fieldOfView = 60;  ///< Vertical.
    float nearClip = 0.1f;
    float farClip = 100;
    bool orthographic = false;
    float orthographicSize = 1;  ///< Half the height.
    float depth = 0;             ///< Cameras draw in the order of rising depth.
    std::vector<int> layers;     ///< Those it sees; all when empty.
    std::vector<int> hiddenLayers;

    bool clearsColor = true;  ///< Off, it draws over what earlier cameras drew.
    Color backgroundColor = Color::Black();
    Ref<Material> backdrop;          ///< Of a "Screen/..." shader; takes the place of the background colour.
    std::optional<Ambient> ambient;  ///< Takes the place of the scenes' ambient light.
    Ref<RenderTexture> targetTexture;

private:
    void OnEnable() override;
    void OnDisable() override;

    std::optional<Mat4> _customProjection;  // for an aspect of 1
};

}  // namespace Mirrorling
