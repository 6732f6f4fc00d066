#pragma once

#include "avatars/face/blend_shape_receiver.h"
#include "engine/scene/object_template.h"

namespace Mirrorling {

class Label;
class Slider;

/// A row of the panel: the name of a blend shape and a slider for its weight.
class BodyElement final : public SceneComponent {
public:
    static void Describe(Type<BodyElement>& type);

    void Init(const std::string& name, int id);
    void ChangeWeight(float value);
    void ChangeSkinMesh(Ref<SkinnedMeshRenderer> skin) { _skin = std::move(skin); }

private:
    Ref<Label> _name;
    Ref<Slider> _slider;
    int _id = 0;
    Ref<SkinnedMeshRenderer> _skin;
};

/// A panel with a row for each blend shape of the template. Of the meshes that it is given it only checks the size.
class BlendShapesCheck final : public BlendShapeReceiver {
public:
    static void Describe(Type<BlendShapesCheck>& type);

    void PrepareElements();
    /// Points every row at the current skin.
    void ChangeSkinMesh();

private:
    Ref<Transform> _content;
    Ref<ObjectTemplate> _uiTemplate;
    std::vector<Ref<BodyElement>> _elements;
};

}  // namespace Mirrorling
