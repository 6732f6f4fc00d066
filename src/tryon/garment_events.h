#pragma once

#include "avatars/avatar_events.h"
#include "backend/channels.h"
#include "framework/events/channels.h"

namespace Vorn::VTO {

class ClothGltfImport;
class GltfCustomAsset;

using AssetsSDK::AssetsServer;
using AssetsSDK::Properties;

/// Records are told apart by identity.
using GarmentRecord = std::shared_ptr<Properties>;

/// A garment is known by three things that travel on parallel channels, always in the same order and back to back: its
/// record, the transform of its object, and its model asset.
using PropertiesChannel = TwoStateEvents<GarmentRecord>;
using TransformChannel = TwoStateEvents<Ref<Transform>>;
using GltfChannel = TwoStateEvents<Ref<GltfCustomAsset>>;

namespace Events {

class ClothPropertiesCreatedEvent : public ObjectEvent<GarmentRecord> {};
class ClothTransformCreatedEvent : public TransformComponentEvent {};

/// Also keeps the importers of the announced assets by URL for the app run, so that a garment is imported once.
class ClothGltfCreatedEvent : public ComponentEvent<GltfCustomAsset> {
public:
    static void Describe(Type<ClothGltfCreatedEvent>&) {}

    ClothGltfCreatedEvent();

    /// The first importer that was announced for the URL, or none.
    static Ref<ClothGltfImport> GetFromCache(const std::string& url);
};

/// Carries the number of entries in the item table, placeholders included.
class FactoryFinishedEvent : public IntObjectEvent {};

/// Primary: shown on the avatar. Secondary: hidden.
class ClothTransformApplyEvent : public TransformChannel {};
/// Primary: a load is asked for. Secondary: the garment has loaded.
class ClothTransformLoadEvent : public TransformChannel {};
class ClothGltfLoadEvent : public GltfChannel {};
class TypeMenuChangedEvent : public IntTwoStateEvent {};

using AvatarServerObjectEvent = Avatars::Events::ServerObjectEvent;
using AssetsSDK::AssetsServerObjectEvent;
using Avatars::Events::AvatarConfigurationSelectEvent;
using Avatars::Events::PoolCreateTransformEvent;
using Avatars::Events::ServerUserConfigurationObjectEvent;

/// The channels of each placement. On the select channels, primary means put on and secondary taken off.
namespace ClothEvents {

/// Its `LastPrimary` is the record that is worn now, and none once that was taken off.
class PropertiesSelectEvent : public PropertiesChannel {
public:
    PropertiesSelectEvent();
};

class AllPropertiesSelectEvent : public PropertiesSelectEvent {};
class TorsoPropertiesSelectEvent : public PropertiesSelectEvent {};
class LegsPropertiesSelectEvent : public PropertiesSelectEvent {};
class HeadPropertiesSelectEvent : public PropertiesSelectEvent {};
class FeetPropertiesSelectEvent : public PropertiesSelectEvent {};

class AllTransformSelectEvent : public TransformChannel {};
class TorsoTransformSelectEvent : public TransformChannel {};
class LegsTransformSelectEvent : public TransformChannel {};
class HeadTransformSelectEvent : public TransformChannel {};
class FeetTransformSelectEvent : public TransformChannel {};

class AllGltfSelectEvent : public GltfChannel {};
class TorsoGltfSelectEvent : public GltfChannel {};
class LegsGltfSelectEvent : public GltfChannel {};
class HeadGltfSelectEvent : public GltfChannel {};
class FeetGltfSelectEvent : public GltfChannel {};

class AllTransformLoadEvent : public ClothTransformLoadEvent {};
class TorsoTransformLoadEvent : public ClothTransformLoadEvent {};
class LegsTransformLoadEvent : public ClothTransformLoadEvent {};
class HeadTransformLoadEvent : public ClothTransformLoadEvent {};

}  // namespace ClothEvents
}  // namespace Events

using namespace Events;
using namespace Events::ClothEvents;

/// The three select channels of one placement.
struct SelectChannels {
    /// Raises the three primaries.
    void PutOn(const GarmentRecord& record, const Ref<GltfCustomAsset>& asset) const;

    Ref<PropertiesChannel> properties;
    Ref<TransformChannel> transform;
    Ref<GltfChannel> gltf;
};

}  // namespace Vorn::VTO
