#pragma once

#include "body_template.h"

namespace People {

/// The two texts that let the app seat glasses on a face.
struct EyewearNotes {
    std::string annotation;            // groups of the glasses' vertices
    std::string supportDisplacements;  // where each support lies from a template vertex
};

/// Scales glasses that sit on the template to the nominal eye distance, and describes their supports.
EyewearNotes PrepareEyewear(const BodyTemplate& bodyTemplate, Surface& glasses);

/// The notes of a garment that is not eyewear: every group is empty.
EyewearNotes NoEyewear();

}  // namespace People
