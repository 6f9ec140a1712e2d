/*
 * Opens the module, asks its exported function for the device table and refuses a missing table or
 * one of another version.
 */
#include "host/frontends/desktop/desktop_loader.h"

#include <dlfcn.h>

namespace molven {

const DesktopDevice* loadDesktopDevice(const std::filesystem::path& module, std::string& error) {
    void* library = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        error = why ? why : "cannot load " + module.string();
        return nullptr;
    }
    const auto entry = reinterpret_cast<DesktopDeviceEntry>(dlsym(library, kDesktopDeviceEntryName));
    const DesktopDevice* device = entry ? entry() : nullptr;
    if (!device || device->version != kDesktopDeviceVersion) {
        error = module.string() + " is not a window module of this version of the program";
        dlclose(library);
        return nullptr;
    }
    // The library stays open on success, since the table's functions live in it and must remain
    // callable.
    return device;
}

}  // namespace molven
