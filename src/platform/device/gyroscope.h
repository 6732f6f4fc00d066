#pragma once

#include "core/maths.h"

namespace Mirrorling {

class Gyroscope {
public:
    virtual ~Gyroscope() = default;

    virtual bool IsAvailable() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    /// The phone's rotation in space; the identity while the sensor is off.
    virtual Quat Attitude() const = 0;
};

}  // namespace Mirrorling
