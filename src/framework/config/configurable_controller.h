#pragma once

#include "core/json.h"
#include "engine/scene/engine_event.h"
#include "engine/scene/scene_component.h"
#include "framework/config/configuration_reader.h"
#include "framework/events/object_event.h"

namespace Tessaro::Patterns::DataAssets {

using ConfigEvent = EngineEvent<Ref<DataAsset>>;

/// Has a reader overwrite its configuration asset, and then announces the asset.
template <class T>
class ConfigurableController : public SceneComponent {
public:
    static void Describe(Type<ConfigurableController>& type) {
        using Self = ConfigurableController;
        type.Field("initOnStart", &Self::initOnStart).Field("reader", &Self::reader);
        type.Field("configuration", &Self::configuration).Field("scriptableEvent", &Self::scriptableEvent);
        type.Field("configurationReady", &Self::configurationReady);
        type.Method("ReadConfiguration", &Self::ReadConfiguration);
        type.Method("RewriteConfiguration", &Self::RewriteConfiguration);
    }

    const Ref<T>& Configuration() const { return configuration; }

    /// Calls made while a read is in flight share it, and each announces the asset. A failed read announces nothing,
    /// and the next call reads afresh.
    Routine<> ReadConfiguration() {
        if (!configuration) co_return;
        if (reader) {
            if (!_reading.IsRunning()) _reading = reader->ReadConfigFile(configuration);
            co_await _reading;
        }
        OnConfigurationRead();
        configurationReady.Invoke(configuration);
        if (scriptableEvent) scriptableEvent->Invoke(configuration);
    }

    void SetConfiguration(Ref<T> asset, bool read) {
        configuration = std::move(asset);
        if (read) ReadConfiguration();
    }

    /// Unless `rewrite` is set, the controller goes on with a private copy and the shared asset stays as it is.
    void SetConfiguration(std::string_view json, bool rewrite, bool read) {
        Ref<T> asset = rewrite ? configuration : Clone(*configuration);
        Json::Overwrite(*asset, json);
        SetConfiguration(std::move(asset), read);
    }

    void RewriteConfiguration(std::string_view json) { SetConfiguration(json, true, true); }

protected:
    /// An override calls this one first.
    void OnStart() override {
        if (initOnStart) ReadConfiguration();
    }
    /// Runs after every read, before the announcement.
    virtual void OnConfigurationRead() {}

    bool initOnStart = false;
    Ref<ConfigurationReader> reader;
    Ref<T> configuration;
    Ref<ObjectEvent<Ref<T>>> scriptableEvent;
    ConfigEvent configurationReady;

private:
    Task<> _reading;
};

}  // namespace Tessaro::Patterns::DataAssets
