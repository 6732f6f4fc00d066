#pragma once

#include "framework/events/root_data_asset.h"

namespace Tessaro::Patterns::DataAssets {

/// What every channel offers the registry bus. Channels are for the main thread only; handlers run at once, in the
/// order in which they subscribed.
class ISubscribableEvent : public NestedDataAsset {
public:
    const std::string& AssetName() const { return Name(); }

    /// The same family and payload, and the same name ignoring case. The concrete class doesn't matter.
    bool Equals(const ISubscribableEvent* other) const;

    /// Bridges this channel towards the other one. These two throw `std::bad_cast` for another family or payload.
    virtual void SubscribeTo(ISubscribableEvent& other) = 0;
    /// Takes over the other's last values without raising anything.
    virtual void CopyFrom(const ISubscribableEvent& other) = 0;

private:
    virtual const std::type_info& Family() const = 0;
};

}  // namespace Tessaro::Patterns::DataAssets
