#pragma once

#include "body_template.h"
#include "cast.h"

namespace People {

/// One sample person, from whom the model of each format is put together.
class Person {
public:
    Person(const SourceData& data, const BodyTemplate& bodyTemplate, const PersonRecipe& recipe, Points shape);

    const Points& Shape() const { return _body.surface.points; }

    /// In their own clothes, without the skin that these hide.
    Model Dressed() const;

    /// In their own clothes, with the template's vertices and triangles; hidden triangles have no area.
    Model DressedForTryOn() const;

    /// In the base layer and shoes, with the template's vertices and triangles.
    Model Undressed() const;

    /// Head and shoulders.
    Image Portrait() const;

private:
    Model Assemble(Part body, bool clothed) const;

    const SourceData& _data;
    const BodyTemplate& _template;
    Part _body;
    std::vector<Part> _head;
    std::vector<Part> _clothes;
    Part _shoes;
    std::vector<bool> _hidden;  // per body point
};

}  // namespace People
