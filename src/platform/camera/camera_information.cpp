/*
 * Names the machine by the first firmware file that yields text, and otherwise by the kernel's
 * system name and architecture, as in "Linux x86_64".
 */
#include "platform/camera/camera_information.h"

#include <sys/utsname.h>

#include <fstream>

namespace Mirrorling {

std::string DeviceModel() {
    for (const char* source : {"/sys/devices/virtual/dmi/id/product_name", "/sys/firmware/devicetree/base/model"}) {
        std::string name;
        std::getline(std::ifstream(source), name);
        // The device tree's text ends in a NUL.
        if (name.c_str()[0]) return name.c_str();
    }
    utsname system{};
    uname(&system);
    return std::string(system.sysname) + " " + system.machine;
}

}  // namespace Mirrorling
