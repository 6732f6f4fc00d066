/*
 * Builds a panel of sliders from the template mesh, where moving a slider sets the weight of one
 * blend shape on a skin. PrepareElements makes the rows and ChangeSkinMesh hands them the current
 * skin. A new row has no skin and ignores its slider until that call, so it has to follow each
 * rebuilding of the rows.
 */
#include "avatars/face/blend_shapes_check.h"

#include "engine/ui/label.h"
#include "engine/ui/slider.h"

namespace Mirrorling {

MIRRORLING_REGISTER(BodyElement);
MIRRORLING_REGISTER(BlendShapesCheck);

void BodyElement::Describe(Type<BodyElement>& type) {
    type.Field("_name", &BodyElement::_name).Field("_slider", &BodyElement::_slider);
}

void BodyElement::Init(const std::string& name, int id) {
    _name->SetText(name);
    _id = id;
    _slider->onValueChanged.Add(this, &BodyElement::ChangeWeight);
}

void BodyElement::ChangeWeight(float value) {
    if (_skin) _skin->SetBlendShapeWeight(_id, value);
}

void BlendShapesCheck::Describe(Type<BlendShapesCheck>& type) {
    type.Extends<BlendShapeReceiver>();
    type.Field("_content", &BlendShapesCheck::_content).Field("_uiTemplate", &BlendShapesCheck::_uiTemplate);
    type.Method("PrepareElements", &BlendShapesCheck::PrepareElements);
    type.Method("ChangeSkinMesh", &BlendShapesCheck::ChangeSkinMesh);
    type.Method("SelectAvatar", +[](BlendShapesCheck&) {});
}

void BlendShapesCheck::PrepareElements() {
    _elements.clear();
    for (const BlendShape& shape : _copyMesh->Data().blendShapes) {
        const Ref<BodyElement> row = Instantiate(*_uiTemplate, _content)->GetComponent<BodyElement>();
        // The id is the list's size before the push, so the first shape gets 0 and the second 1,
        // as in the template's own order. A skin whose mesh orders its shapes differently would
        // move another shape than the row names.
        row->Init(shape.name, static_cast<int>(_elements.size()));
        _elements.push_back(row);
    }
}

void BlendShapesCheck::ChangeSkinMesh() {
    for (const Ref<BodyElement>& row : _elements) row->ChangeSkinMesh(_curSkin);
}

}  // namespace Mirrorling
