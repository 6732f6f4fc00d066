#pragma once

#include <optional>
#include <unordered_map>

#include "surface.h"

namespace People {

/// Finds where short rays meet a surface. The surface must outlive the caster.
class RayCaster {
public:
    struct Hit {
        Spot spot;
        float distance;
        bool fromBehind;  // the ray travels along the triangle's normal
    };

    explicit RayCaster(const Surface& surface);

    /// The nearest hit within `reach` metres. `direction` has unit length.
    std::optional<Hit> Cast(glm::vec3 origin, glm::vec3 direction, float reach) const;

private:
    std::optional<Hit> Intersect(const Triangle& triangle, glm::vec3 origin, glm::vec3 direction) const;

    const Surface& _surface;
    std::unordered_map<uint32_t, std::vector<const Triangle*>> _cells;
};

}  // namespace People
