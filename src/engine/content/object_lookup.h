#pragma once

#include <span>

#include "engine/scene/scene_object.h"

namespace Mirrorling {

/// What a reference such as `Panel/Title.Label` means when it is written on `from`, in a file whose top objects are
/// `roots`: the nearest object of that path, or the first of its components, that `accepts` takes. Throws a `DataError`
/// when there is none or two are equally near.
Object& LookUpInScene(const Value& reference, SceneObject& from, std::span<const Ref<SceneObject>> roots,
                      const Reader::Accepts& accepts, std::string_view wanted);

}  // namespace Mirrorling
