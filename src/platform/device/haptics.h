#pragma once

namespace Mirrorling {

class Haptics {
public:
    virtual ~Haptics() = default;

    virtual bool IsAvailable() const = 0;
    /// The light tick of a changed selection.
    virtual void SelectionTick() = 0;
};

}  // namespace Mirrorling
