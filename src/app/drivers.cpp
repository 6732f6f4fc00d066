#include "app/drivers.h"

#include "app/app.h"
#include "core/settings.h"

namespace Mirrorling {
namespace {

void InstallDevices([[maybe_unused]] const AppOptions& options) {}

void InstallServices() {}

void StartSystems() {}

}  // namespace

void InstallDrivers(const AppOptions& options) {
    InstallDevices(options);
    InstallServices();
    StartSystems();
}

}  // namespace Mirrorling
