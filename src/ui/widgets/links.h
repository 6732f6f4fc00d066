#pragma once

#include <optional>

#include "engine/scene/scene_object.h"
#include "engine/ui/pointer.h"

namespace Mirrorling {

class Label;

/// The id of the link at a point, as an index below `count`. A link with any other id is logged as a warning.
std::optional<size_t> LinkIndexAt(Label& label, Vec2 point, size_t count);

class OpenURL final : public SceneComponent {
public:
    static void Describe(Type<OpenURL>& type);

    void Open();

private:
    std::string _url;
};

class ExternalLinks final : public SceneComponent {
public:
    static void Describe(Type<ExternalLinks>& type);

    void OpenLink(const std::string& url);
};

/// On a rich label: opens the id of a tapped link as a URL.
class OpenHyperlinks final : public SceneComponent, public PressHandler {
public:
    void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace Mirrorling
