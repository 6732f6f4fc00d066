#pragma once

#include "person.h"

namespace People {

/// The dressed person split into the parts that a face rig expects ("Body.001" to "Body.005", "Eye", "Teeth" and so
/// on). "Body.001" is the head, with the same vertices on every person.
Model FaceRigModel(const SourceData& data, const Person& person);

/// Gives the head of a `FaceRigModel` a blend shape for each facial expression.
Model WithExpressions(const SourceData& data, Model model);

}  // namespace People
