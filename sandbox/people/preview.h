#pragma once

#include "model.h"

namespace People {

/// What a preview shows: a square of `extent` metres about `centre`, with the model turned by `yaw` degrees.
struct Framing {
    glm::vec3 centre;
    float extent;
    float yaw = 0;
};

/// The framing that holds the whole of a surface.
Framing FramingOf(const Surface& surface, float yaw = 0);

/// Draws a lit model on a clear background.
Image RenderPreview(const Model& model, const Framing& framing, int size);

}  // namespace People
