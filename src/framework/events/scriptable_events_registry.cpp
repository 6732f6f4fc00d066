/*
 * Joins the channels of separate registries through the hub copies in the bus's nested list.
 * Enabling the bus binds its listed registries, and later ones come in through `UpdateEvents`.
 * Both paths end in `Bind`, which finds a channel's hub copy with `Equals` and bridges the pair.
 */
#include "framework/events/scriptable_events_registry.h"

#include <algorithm>

#include "core/app_run.h"
#include "core/log.h"

namespace Tessaro::Patterns::DataAssets {
namespace {

struct EnabledBus {
    Ref<ScriptableEventsRegistryBuss> instance;
};

}  // namespace

MIRRORLING_REGISTER(ScriptableEventsRegistry);
MIRRORLING_REGISTER(ScriptableEventsRegistryBuss);

void ScriptableEventsRegistryBuss::Describe(Type<ScriptableEventsRegistryBuss>& type) {
    type.Extends<RootDataAsset>().Field("registries", &ScriptableEventsRegistryBuss::registries);
}

Ref<ScriptableEventsRegistryBuss> ScriptableEventsRegistryBuss::Instance() {
    const auto& instance = AppState<EnabledBus>().instance;
    if (!instance) Log::Warning("Scriptable Events Registry Buss asset not initialized or doesn't exists in project");
    return instance;
}

void ScriptableEventsRegistryBuss::OnEnable() {
    RootDataAsset::OnEnable();
    AppState<EnabledBus>().instance = this;
    for (const auto& registry : registries) {
        if (registry) Bind(*registry, LastValues::Keep);
    }
}

void ScriptableEventsRegistryBuss::UpdateEvents(Ref<ScriptableEventsRegistry> registry) {
    Bind(*registry, LastValues::TakeFromHub);
}

void ScriptableEventsRegistryBuss::Bind(const ScriptableEventsRegistry& registry, LastValues lastValues) {
    const auto hubs = NestedOf<ISubscribableEvent>();
    for (const auto& channel : registry.NestedOf<ISubscribableEvent>()) {
        const auto isChannel = [&](const ISubscribableEvent* other) { return other == channel; };
        // Hub copies need no bridge to themselves. A second pair of bridges on a bound channel
        // would deliver each raise twice.
        if (std::ranges::any_of(hubs, isChannel) || std::ranges::any_of(_bound, isChannel)) continue;
        const auto twin = std::ranges::find_if(hubs, [&](const auto& hub) { return hub->Equals(channel); });
        // A channel without a hub copy isn't recorded as bound, so it can be offered again later.
        if (twin == hubs.end()) continue;

        ISubscribableEvent& hub = **twin;
        if (lastValues == LastValues::TakeFromHub) channel->CopyFrom(hub);
        // Each call bridges from its receiver to its argument. A raise on one registry's channel
        // thus goes to the hub copy, and from there to the other bound copies.
        hub.SubscribeTo(*channel);
        channel->SubscribeTo(hub);
        _bound.push_back(channel);
    }
}

}  // namespace Tessaro::Patterns::DataAssets
