#pragma once

namespace Mirrorling {

struct AppOptions;

/// Picks a driver for each outside thing, by the options and the settings, and starts the engine's systems.
void InstallDrivers(const AppOptions& options);

}  // namespace Mirrorling
