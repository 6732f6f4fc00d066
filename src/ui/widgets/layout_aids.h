#pragma once

#include "engine/ui/label.h"
#include "framework/assets/screen_rotator.h"

namespace Mirrorling {

/// Shows and places its rectangle by the screen's orientation. The lists are indexed by `ScreenOrientation`; one that
/// hasn't six entries is ignored.
class ContentScreenOrientation final : public UiComponent {
public:
    static void Describe(Type<ContentScreenOrientation>& type);

    void Rotate(ScreenOrientation orientation);

private:
    static constexpr size_t kOrientations = 6;

    void OnStart() override;

    Ref<ScreenRotator> rotator;
    std::vector<bool> active = std::vector<bool>(kOrientations);
    std::vector<Vec2> anchoredPosition = std::vector<Vec2>(kOrientations);
    bool HideOnStart = false;
};

enum class AspectUpdateMode { Always, OnCall };

/// Passes the size of its image to the material, as "_Width" and "_Height".
class RectAspect final : public UiComponent {
public:
    static void Describe(Type<RectAspect>& type);

    void UpdateAspect();

private:
    void OnStart() override;
    void OnLateUpdate() override;

    AspectUpdateMode updateMode = AspectUpdateMode::OnCall;
    Ref<Material> sharedMaterialForCopy;
    Vec2 _size;
};

/// Gives its rectangle a fixed width for each character of a label. The row around it follows in the same frame.
class UpdateWidthFromText final : public UiComponent {
public:
    static void Describe(Type<UpdateWidthFromText>& type);

private:
    void OnLateUpdate() override;

    Ref<Label> textBlock;
};

}  // namespace Mirrorling
