#pragma once

#include <vector>

#include "framework/events/subscribable_event.h"

namespace Tessaro::Patterns::DataAssets {

/// The channels of one part of the app.
class ScriptableEventsRegistry : public RootDataAsset {};

/// Its nested list holds the hub copy of every shared channel. It bridges the registries' channels both ways to their
/// hub copies, so that a value raised on any copy reaches the handlers of all copies once. A channel is bound once at
/// most, however often it is offered.
class ScriptableEventsRegistryBuss : public RootDataAsset {
public:
    static void Describe(Type<ScriptableEventsRegistryBuss>& type);

    /// The bus that was enabled last. Logs a warning when there is none.
    static Ref<ScriptableEventsRegistryBuss> Instance();

    /// Binds a registry that arrived late. Its channels first take over their hub copies' last values.
    void UpdateEvents(Ref<ScriptableEventsRegistry> registry);

    void OnEnable() override;

private:
    enum class LastValues { Keep, TakeFromHub };

    void Bind(const ScriptableEventsRegistry& registry, LastValues lastValues);

    std::vector<Ref<ScriptableEventsRegistry>> registries;
    std::vector<Ref<ISubscribableEvent>> _bound;
};

}  // namespace Tessaro::Patterns::DataAssets
